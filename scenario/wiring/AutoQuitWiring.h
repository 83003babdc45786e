#pragma once

#include "scenario/Modules.h"

// Quitting on the last window in scenarios: the real module; it has no lines of its own.
namespace scenario {
ModuleEntry autoQuitEntry();
}
