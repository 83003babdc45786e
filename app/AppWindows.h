#pragma once

class QWidget;
class Scheduler;
class CurrentApplication;

// Which of the application's own windows are open, and the activation policy that follows: a
// regular application (Dock icon, menu bar) only while a titled window of its own is visible.
class AppWindows {
public:
    // Both outlive this object.
    AppWindows(Scheduler& scheduler, CurrentApplication& application)
        : scheduler_(scheduler)
        , application_(application) {}

    // True when a visible window with a title bar, other than `except`, is open.
    static bool hasTitledWindows(const QWidget* except);
    // On the next turn of the main queue: regular when another titled window remains, else accessory.
    void updateActivationPolicy(const QWidget* closing) const;

private:
    Scheduler& scheduler_;
    CurrentApplication& application_;
};
