#pragma once

#include <QString>

#include <optional>

// An application the user may remove, as found in an application folder.
struct InstalledApp {
    // The bundle as found in its folder, not resolved through links.
    QString url;
    // The display name with every ".app" removed.
    QString name;
    // Absent when the bundle has none or cannot be read.
    std::optional<QString> bundleID;

    friend bool operator==(const InstalledApp&, const InstalledApp&) = default;
};
