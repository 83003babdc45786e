#pragma once

#include <QString>

// Where a desktop application comes from, which decides what app removal may take away with it.
enum class AppOrigin {
    userEntry, // the user's own entry in ~/.local/share/applications: the entry goes too
    flatpak,   // a Flatpak application: Flatpak removes it, we remove the user's leftovers
    package,   // a system package: its package manager removes it, we remove the user's leftovers
    byHand,    // a system file no package owns: only the user's leftovers
};

enum class FlatpakInstallation { user, system };

// What a desktop entry tells about its application, kept with the listed application.
struct DesktopApp {
    // The desktop-file id ("org.example.Editor.desktop").
    QString id;
    // Exec's program as written and as found through PATH (empty when not found).
    QString executable;
    QString program;
    QString startupWMClass;
    // A theme icon name or an absolute path; empty when none.
    QString icon;
    AppOrigin origin = AppOrigin::byHand;
    // For a Flatpak application: its validated application id and installation.
    QString flatpakId;
    FlatpakInstallation installation = FlatpakInstallation::system;
    // For a system package: its name.
    QString package;
    // For a Flatpak application or a system package: the command that removes the application
    // itself, which the user runs (app removal never acts outside the home folder).
    QString removeCommand;

    friend bool operator==(const DesktopApp&, const DesktopApp&) = default;
};
