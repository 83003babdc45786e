#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The applications' desktop entries (freedesktop .desktop files) found under the XDG data folders,
// read once on first use. They give running programs a name, an icon and an identifier.
class DesktopEntries {
public:
    struct Entry {
        QString id;   // the file name without ".desktop", e.g. "org.gnome.Nautilus"
        QString path; // the file
        QString name;
        QString icon; // an icon name or an absolute path
        QString startupWMClass;
        QString exec;
    };

    // Folders searched, most important first; by default $XDG_DATA_HOME and $XDG_DATA_DIRS, each
    // with "applications".
    explicit DesktopEntries(QStringList folders = defaultFolders());
    static QStringList defaultFolders();

    // The entry of a window's WM_CLASS: by StartupWMClass, then by an id equal to the class or the
    // instance (case-insensitively, also as the last part of a reverse-domain id).
    std::optional<Entry> forWindowClass(const QString& instance, const QString& className) const;
    std::optional<Entry> byId(const QString& id) const;
    const std::vector<Entry>& all() const;

    // One entry's contents; nothing when the file is not an application entry to show.
    static std::optional<Entry> parse(const QString& path, const QString& id);

private:
    QStringList folders_;
    mutable std::optional<std::vector<Entry>> entries_;
};
