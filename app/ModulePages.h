#pragma once

#include "ui/PageRegistry.h"

struct Platform;

// The settings page of every module the application links, each with the setting that switches
// its module on, read through `platform`'s store. The pages get their services from the context
// the settings window hands them.
PageRegistry modulePages(const Platform& platform);
