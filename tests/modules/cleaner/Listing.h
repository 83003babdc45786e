#pragma once

#include "modules/cleaner/CleanupItem.h"
#include "modules/cleaner/InstalledApp.h"

#include <QStringList>

#include <vector>

// Whole results as one list, so a test compares them in one line and a failure shows them all.
namespace Listing {

inline const QString library = QStringLiteral("/Users/me/Library");

inline QStringList names(const std::vector<InstalledApp>& apps) {
    QStringList result;
    for (const InstalledApp& app : apps)
        result.append(app.name);
    return result;
}

inline QStringList urls(const std::vector<InstalledApp>& apps) {
    QStringList result;
    for (const InstalledApp& app : apps)
        result.append(app.url);
    return result;
}

inline QStringList urls(const std::vector<CleanupItem>& items) {
    QStringList result;
    for (const CleanupItem& item : items)
        result.append(item.url);
    return result;
}

} // namespace Listing
