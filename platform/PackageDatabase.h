#pragma once

#include <QString>

#include <optional>

// The system's package manager, as far as app removal names it: which installed package owns a
// file, and the command that removes a package. Nothing here installs or removes anything.
class PackageDatabase {
public:
    virtual ~PackageDatabase() = default;

    // The package that installed the file at `path`; nothing when no package owns it.
    virtual std::optional<QString> owner(const QString& path) const = 0;
    // The command the user can run to remove `package` ("sudo apt remove firefox-esr").
    virtual QString removeCommand(const QString& package) const = 0;
};
