#pragma once

class MonitorModel;
class ScreenshotModule;
class WindowSnapModule;

// The running modules' objects that their settings pages show, handed to every page through
// PageContext. The delegate owns the modules for the whole run.
struct ModuleServices {
    ScreenshotModule* screenshots = nullptr;
    MonitorModel* monitor = nullptr;
    WindowSnapModule* windows = nullptr;
};
