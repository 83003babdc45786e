#pragma once

#include "scenario/Modules.h"

// Mouse scrolling in scenarios: the real module, and `expect scroll-timer running|stopped`.
namespace scenario {
ModuleEntry scrollEntry();
}
