#pragma once

#include "sim/runner/Modules.h"

// The Dock click in scenarios: the real module; it has no lines of its own.
namespace scenario {
ModuleEntry dockEntry();
}
