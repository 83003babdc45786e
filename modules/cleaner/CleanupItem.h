#pragma once

#include <QString>
#include <QtGlobal>

// Which rule of the leftover search found a candidate, so the user can see why a file is offered.
enum class FoundBy {
    application,           // the bundle itself
    identifierFolder,      // <folder>/<identifier>
    savedState,            // Saved Application State/<identifier>.savedState
    cookies,               // <folder>/<identifier>.binarycookies
    preferences,           // Preferences/<identifier>.plist
    preferencesWithPrefix, // Preferences/<identifier>.….plist
    byHost,                // Preferences/ByHost/<identifier>.…
    launchAgent,           // LaunchAgents/<identifier>…
    groupContainer,        // Group Containers/….<identifier>
    nameFolder,            // <folder>/<application name>
};

struct CleanupReason {
    FoundBy rule = FoundBy::application;
    // The Library folder the rule looked in ("Caches", "Preferences/ByHost"); empty for the bundle.
    QString folder;

    friend bool operator==(const CleanupReason&, const CleanupReason&) = default;
};

// A file or folder offered for removal with an application.
struct CleanupItem {
    QString url;
    // Bytes allocated on disk.
    qint64 size = 0;
    // True only for the application bundle itself.
    bool isApp = false;
    // Whether it will be removed; the only field that changes after creation.
    bool selected = true;
    CleanupReason reason;

    friend bool operator==(const CleanupItem&, const CleanupItem&) = default;
};

// The hover help of a candidate: the rule that found it, in the interface language.
QString reasonText(const CleanupReason& reason);
