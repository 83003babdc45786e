#pragma once

#include "scenario/Modules.h"

// The Dock click in scenarios: the real module; it has no lines of its own.
namespace scenario {
ModuleEntry dockEntry();
}
