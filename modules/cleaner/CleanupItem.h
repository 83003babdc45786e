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
    xdgName,               // ~/.config/<name>, ~/.cache/<name>, ~/.local/share/<name>, ~/.local/state/<name>
    flatpakData,           // ~/.var/app/<Flatpak application id>
    autostartEntry,        // ~/.config/autostart/<name>.desktop
    userEntry,             // ~/.local/share/applications/<name>.desktop
    userIcon,              // ~/.local/share/icons/hicolor/<size>/apps/<name>.<png|svg|svgz|xpm>
};

// What a desktop application's leftover name was taken from.
enum class NameSource {
    none,
    entryId,     // the desktop-file id without ".desktop"
    idLastPart,  // the last component of a reverse-DNS id ("Editor" of "org.example.Editor")
    windowClass, // StartupWMClass
    program,     // the base name of Exec's program
    icon,        // the entry's Icon name
};

struct CleanupReason {
    FoundBy rule = FoundBy::application;
    // The folder the rule looked in: a Library folder ("Caches", "Preferences/ByHost"), or an
    // XDG folder written from the home folder ("~/.config"); empty for the bundle.
    QString folder;
    NameSource source = NameSource::none;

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
