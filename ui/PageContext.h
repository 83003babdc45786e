#pragma once

#include "ui/Page.h"

#include <functional>

class AppStatus;

// What the settings window hands to every page it shows: the shared status object and the way
// to change the selected page.
struct PageContext {
    AppStatus& status;
    std::function<void(Page)> select;
};
