#pragma once

#include "ui/Page.h"

#include <functional>

class AppStatus;
class PageRegistry;
struct Platform;
// The running modules' objects their pages show; defined by the application
// (app/ModuleServices.h). The window hands it on without looking inside.
struct ModuleServices;

// What the settings window gets from the application delegate for its pages: the delegate's
// platform, the pages it registered and its running modules' objects (none where no module runs).
struct PageServices {
    const Platform& platform;
    const PageRegistry& pages;
    const ModuleServices* modules = nullptr;
};

// What the settings window hands to every page it shows: the delegate's services, the shared
// status object and the way to change the selected page.
struct PageContext {
    PageServices services;
    AppStatus& status;
    std::function<void(Page)> select;
};
