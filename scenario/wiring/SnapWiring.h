#pragma once

#include "scenario/Modules.h"

// Window management in scenarios: the real module with a snap overlay that records its frames.
namespace scenario {
ModuleEntry snapEntry();
}
