#pragma once

#include "scenario/Modules.h"

// App removal in scenarios: the real model over the scenario's file tree and its Trash, with the
// file, folder and bundle lines, the cleaner input lines and their expectations. It has no
// module object, so nothing starts with the delegate.
namespace scenario {
ModuleEntry cleanerEntry();
}
