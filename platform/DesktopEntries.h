#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One application as the desktop's menus know it: a freedesktop desktop entry of type
// Application, after the user's entries have hidden the system's of the same id.
struct DesktopEntry {
    // The desktop-file id ("org.example.Editor.desktop"; "kde-konsole.desktop" for kde/konsole.desktop).
    QString id;
    // The entry's file as found in its applications folder, links not resolved.
    QString path;
    // Name in the language asked for, else the untranslated Name.
    QString name;
    // Icon: a theme icon name or an absolute file path; empty when the entry names none.
    QString icon;
    // The program of Exec as written (its first argument: "firefox-esr", "/usr/bin/flatpak").
    QString executable;
    // That program as found through PATH, absolute; empty when it is not found.
    QString program;
    QString startupWMClass;
    // X-Flatpak: the Flatpak application id of an entry Flatpak exported; empty otherwise.
    QString flatpakId;
    bool noDisplay = false;
    // For an entry of the user's own applications folder: the system entry of the same id that
    // it hides, when there is one.
    std::optional<QString> shadowedPath;

    friend bool operator==(const DesktopEntry&, const DesktopEntry&) = default;
};

// The XDG base folders of the current user, as the desktop resolves them (the environment,
// else the defaults below the home folder).
struct XdgBaseFolders {
    QString dataHome;   // ~/.local/share
    QString configHome; // ~/.config
    QString cacheHome;  // ~/.cache
    QString stateHome;  // ~/.local/state

    // The folders of a user whose environment names none of them.
    static XdgBaseFolders defaultsBelow(const QString& home) {
        return {home + QStringLiteral("/.local/share"), home + QStringLiteral("/.config"),
                home + QStringLiteral("/.cache"), home + QStringLiteral("/.local/state")};
    }

    friend bool operator==(const XdgBaseFolders&, const XdgBaseFolders&) = default;
};

// The installed desktop applications (Launch Services on macOS; desktop entries on Linux). Both
// operations block while they read and may run on any thread.
class DesktopEntries {
public:
    virtual ~DesktopEntries() = default;

    // Every application entry of $XDG_DATA_HOME/applications and $XDG_DATA_DIRS/*/applications,
    // the user's first; Hidden entries, entries of other types and entries whose program is
    // missing are not there. Names are in `language` ("pl", "ru", "en").
    virtual std::vector<DesktopEntry> applications(const QString& language) const = 0;
    virtual XdgBaseFolders userFolders() const = 0;
    // The desktop-file id of the application the user's desktop opens `mimeType` with
    // ("inode/directory": the file manager); nothing when none is set or known.
    virtual std::optional<QString> defaultApplicationId(const QString& mimeType) const {
        Q_UNUSED(mimeType)
        return std::nullopt;
    }
};
