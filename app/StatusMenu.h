#pragma once

#include <QString>

#include <vector>

struct Platform;

// The rows of the status menu, built from the platform's settings store each time the menu opens.
namespace StatusMenu {

enum class Action {
    none,
    openAccess,
    toggleDock,
    toggleSnap,
    toggleScroll,
    toggleAutoQuit,
    toggleMonitor,
    takeShot,
    openSettings,
    toggleLogin,
    quit
};

struct Row {
    bool separator = false;
    QString title;
    Action action = Action::none;
    QString keyEquivalent; // "," or "q": Command plus that key
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    QString representedObject; // the capture mode's raw value
    QString symbol;            // system symbol name of the row's image
};

// `trusted`: accessibility trust now; `loginEnabled`: the login item's status is "enabled".
std::vector<Row> build(const Platform& platform, bool trusted, bool loginEnabled);

// Writes the negation of the setting a toggle row stands for; false for other actions.
bool applyToggle(const Platform& platform, Action action);

} // namespace StatusMenu
