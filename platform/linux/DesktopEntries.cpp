/*
 * Turns folders of .desktop files into a searchable list. The first call to all(), made directly
 * or through byId or forWindowClass, walks folders_ in order, gives each file an id, hands it to
 * parse and keeps the accepted results in entries_. Later calls search that same list, so files
 * changed on disk afterwards go unnoticed. The order of the folders decides between files that
 * share an id.
 */
#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

DesktopEntries::DesktopEntries(QStringList folders) : folders_(std::move(folders)) {}

QStringList DesktopEntries::defaultFolders() {
    QStringList folders;
    // An empty variable counts as unset. The user's folder goes in first because all() keeps the
    // first file found for an id.
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty())
        home = QDir::homePath() + QStringLiteral("/.local/share");
    folders << home + QStringLiteral("/applications");
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

std::optional<DesktopEntries::Entry> DesktopEntries::parse(const QString& path, const QString& id) {
    QFile file(path);
    // Entries are small; anything large is not one.
    if (file.size() > 256 * 1024 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Entry entry;
    entry.id = id;
    entry.path = path;
    bool inMain = false;
    bool application = false;
    bool hidden = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A new group header ends the previous group, so keys of other groups, such as the Name of
        // a desktop action, can't overwrite those of the main one.
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inMain)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Without "=" the index is -1, and with a leading "=" it is 0; neither line has a key.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Keys are compared whole, so a translated "Name[pl]" is ignored and the plain Name is
        // kept. A repeated key overwrites the earlier value.
        if (key == QStringLiteral("Type"))
            application = value == QStringLiteral("Application");
        else if (key == QStringLiteral("Name"))
            entry.name = value;
        else if (key == QStringLiteral("Icon"))
            entry.icon = value;
        else if (key == QStringLiteral("StartupWMClass"))
            entry.startupWMClass = value;
        else if (key == QStringLiteral("Exec"))
            entry.exec = value;
        else if (key == QStringLiteral("Hidden"))
            hidden = value == QStringLiteral("true");
    }
    if (!application || hidden || entry.name.isEmpty())
        return std::nullopt;
    return entry;
}

const std::vector<DesktopEntries::Entry>& DesktopEntries::all() const {
    if (entries_)
        return *entries_;
    entries_.emplace();
    QSet<QString> seen;
    for (const QString& folder : folders_) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Entries in subfolders have ids joined with dashes; the first folder that has an id wins.
            QString id = QDir(folder).relativeFilePath(path);
            // Cuts the 8 characters of ".desktop": "kde/foo.desktop" becomes "kde/foo", then
            // "kde-foo".
            id.chop(8);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            if (seen.contains(id))
                continue;
            // Marked before parsing, so a file that parse rejects still claims its id: a user's
            // entry with Hidden=true also keeps out the system entry of the same id.
            seen.insert(id);
            if (auto entry = parse(path, id))
                entries_->push_back(std::move(*entry));
        }
    }
    return *entries_;
}

std::optional<DesktopEntries::Entry> DesktopEntries::byId(const QString& id) const {
    for (const Entry& entry : all()) {
        if (entry.id == id)
            return entry;
    }
    return std::nullopt;
}

std::optional<DesktopEntries::Entry> DesktopEntries::forWindowClass(const QString& instance,
                                                                    const QString& className) const {
    if (instance.isEmpty() && className.isEmpty())
        return std::nullopt;
    // A StartupWMClass match in any entry beats an id match, so it gets a full pass of its own.
    for (const Entry& entry : all()) {
        if (!entry.startupWMClass.isEmpty() &&
            (entry.startupWMClass == className || entry.startupWMClass == instance))
            return entry;
    }
    for (const QString& name : {className, instance}) {
        if (name.isEmpty())
            continue;
        for (const Entry& entry : all()) {
            // For "org.gnome.Nautilus" this is "Nautilus", which lets the class "nautilus" match;
            // an id without dots is its own last part.
            const QString last = entry.id.section(QLatin1Char('.'), -1);
            if (entry.id.compare(name, Qt::CaseInsensitive) == 0 ||
                last.compare(name, Qt::CaseInsensitive) == 0)
                return entry;
        }
    }
    return std::nullopt;
}
