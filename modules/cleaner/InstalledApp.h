#pragma once

#include "modules/cleaner/DesktopApp.h"

#include <QString>

#include <optional>

// An application the user may remove: a bundle found in an application folder, or a desktop
// application found through its desktop entry.
struct InstalledApp {
    // The bundle as found in its folder, not resolved through links; for a desktop application,
    // its desktop entry's file.
    QString url;
    // The display name with every ".app" removed; for a desktop application, its Name in the
    // interface language.
    QString name;
    // Absent when the bundle has none or cannot be read; for a desktop application, the
    // desktop-file id without ".desktop".
    std::optional<QString> bundleID;
    // Present only for a desktop application.
    std::optional<DesktopApp> desktop;

    friend bool operator==(const InstalledApp&, const InstalledApp&) = default;
};
