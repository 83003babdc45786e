#include "modules/cleaner/Cleaner.h"

#include "core/AppInfo.h"
#include "platform/FileSystem.h"

#include <QCollator>

#include <algorithm>
#include <optional>
#include <set>

namespace Cleaner {

namespace {

const QString appExtension = QStringLiteral(".app");

// The candidate list of one search: each location once, only when something exists there.
class Candidates {
public:
    Candidates(const FileSystem& files, QString library, const QString& bundle)
        : files_(files)
        , library_(std::move(library))
        , realLibrary_(files_.resolvingSymlinks(library_)) {
        found_.push_back({bundle, {FoundBy::application, {}}});
    }

    // library / folder / name, found by `rule`.
    void add(const QString& folder, const QString& name, FoundBy rule) {
        const QString path = library_ + u'/' + folder + u'/' + name;
        // A last guard: whatever the names were, nothing outside a Library folder is offered.
        if (!isInsideLibraryFolder(path, library_) || !files_.exists(path))
            return;
        // The same for where the candidate really is: a folder such as "Caches" that is a link to
        // the home folder would otherwise offer "Caches/Documents". The candidate itself may be a
        // link; it is moved as one.
        const QString realFolder = files_.resolvingSymlinks(library_ + u'/' + folder);
        if (realFolder != realLibrary_ && !realFolder.startsWith(realLibrary_ + u'/'))
            return;
        const bool known = std::any_of(found_.begin(), found_.end(),
                                       [&path](const Found& found) { return found.path == path; });
        if (!known)
            found_.push_back({path, {rule, folder}});
    }

    // Every listed name of library / folder for which `ruleFor` names a rule, in listing order.
    template <class RuleFor> void addListed(const QString& folder, RuleFor ruleFor) {
        const auto names = files_.entryNames(library_ + u'/' + folder);
        if (!names)
            return;
        for (const QString& name : *names) {
            if (!isSafeComponent(name))
                continue;
            if (const std::optional<FoundBy> rule = ruleFor(name))
                add(folder, name, *rule);
        }
    }

    struct Found {
        QString path;
        CleanupReason reason;
    };
    const std::vector<Found>& found() const { return found_; }

private:
    const FileSystem& files_;
    const QString library_;
    const QString realLibrary_;
    std::vector<Found> found_;
};

void addIdentifierCandidates(Candidates& candidates, const QString& bid) {
    static const QStringList identifierFolders{
        QStringLiteral("Application Support"), QStringLiteral("Caches"),
        QStringLiteral("Containers"),          QStringLiteral("Logs"),
        QStringLiteral("HTTPStorages"),        QStringLiteral("WebKit"),
        QStringLiteral("Application Scripts")};
    for (const QString& folder : identifierFolders)
        candidates.add(folder, bid, FoundBy::identifierFolder);
    candidates.add(QStringLiteral("Saved Application State"), bid + QStringLiteral(".savedState"),
                   FoundBy::savedState);
    candidates.add(QStringLiteral("Cookies"), bid + QStringLiteral(".binarycookies"), FoundBy::cookies);
    candidates.add(QStringLiteral("HTTPStorages"), bid + QStringLiteral(".binarycookies"), FoundBy::cookies);

    const QString exactPreferences = bid + QStringLiteral(".plist");
    const QString dotted = bid + u'.';
    // A one-word identifier such as "com" is a prefix of every other vendor's names: only the
    // rules that compare whole names apply to it.
    const bool prefixes = hasVendorAndName(bid);
    const auto when = [](bool matches, FoundBy rule) { return matches ? std::optional(rule) : std::nullopt; };
    candidates.addListed(QStringLiteral("Preferences"), [&](const QString& name) -> std::optional<FoundBy> {
        if (name == exactPreferences)
            return FoundBy::preferences;
        return when(prefixes && name.startsWith(dotted) && name.endsWith(QStringLiteral(".plist")),
                    FoundBy::preferencesWithPrefix);
    });
    candidates.addListed(QStringLiteral("Preferences/ByHost"), [&](const QString& name) {
        return when(prefixes && name.startsWith(dotted), FoundBy::byHost);
    });
    // Launch agents need only the bare prefix: "com.example.appHelper.plist" belongs to them too.
    candidates.addListed(QStringLiteral("LaunchAgents"), [&](const QString& name) {
        return when(prefixes ? name.startsWith(bid) : name == exactPreferences, FoundBy::launchAgent);
    });
    const QString teamSuffix = u'.' + bid;
    candidates.addListed(QStringLiteral("Group Containers"), [&](const QString& name) {
        return when(name == bid || (prefixes && name.endsWith(teamSuffix)), FoundBy::groupContainer);
    });
}

} // namespace

QString home(const FileSystem& files) {
    return files.homeFolder();
}

QString library(const FileSystem& files) {
    return home(files) + QStringLiteral("/Library");
}

QStringList applicationFolders(const FileSystem& files) {
    return {QStringLiteral("/Applications"), QStringLiteral("/Applications/Utilities"),
            home(files) + QStringLiteral("/Applications")};
}

bool isSafeComponent(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

bool hasVendorAndName(const QString& bundleID) {
    const QStringList parts = bundleID.split(u'.');
    return parts.size() >= 2 &&
           std::none_of(parts.begin(), parts.end(), [](const QString& part) { return part.isEmpty(); });
}

bool isInsideLibraryFolder(const QString& path, const QString& library) {
    const QString prefix = library + u'/';
    if (!path.startsWith(prefix))
        return false;
    const QStringList parts = path.mid(prefix.size()).split(u'/');
    if (parts.size() < 2)
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const QString& part) { return isSafeComponent(part); });
}

std::vector<InstalledApp> installedApps(const FileSystem& files) {
    std::vector<InstalledApp> apps;
    std::set<QString> seen;
    const QString& own = AppInfo::bundleID();
    for (const QString& folder : applicationFolders(files)) {
        const auto names = files.entryNames(folder);
        if (!names)
            continue;
        for (const QString& entry : *names) {
            // The path extension, exactly "app": "Tool.APP" and "Tool" are not applications.
            if (!entry.endsWith(appExtension) || entry.size() == appExtension.size())
                continue;
            const QString url = folder + u'/' + entry;
            const QString resolved = files.resolvingSymlinks(url);
            if (seen.count(resolved) != 0)
                continue;
            if (resolved.startsWith(QStringLiteral("/System/")))
                continue;
            if (!files.isDeletable(url))
                continue;
            const std::optional<QString> bid = files.bundleIdentifier(url);
            if (bid && *bid == own)
                continue;
            seen.insert(resolved);
            QString name = files.displayName(url);
            name.remove(appExtension);
            apps.push_back({url, name, bid});
        }
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp& a, const InstalledApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return apps;
}

std::vector<CleanupItem> items(const FileSystem& files, const InstalledApp& app) {
    Candidates candidates(files, library(files), app.url);
    if (app.bundleID && isSafeComponent(*app.bundleID))
        addIdentifierCandidates(candidates, *app.bundleID);
    // An empty name would offer "Caches" itself; a name with "/" could lead anywhere.
    if (isSafeComponent(app.name)) {
        for (const char* folder : {"Application Support", "Caches", "Logs"})
            candidates.add(QString::fromLatin1(folder), app.name, FoundBy::nameFolder);
    }
    std::vector<CleanupItem> result;
    result.reserve(candidates.found().size());
    for (const auto& found : candidates.found())
        result.push_back({found.path, size(files, found.path), found.path == app.url, true, found.reason});
    return result;
}

qint64 size(const FileSystem& files, const QString& path) {
    const std::optional<FileStat> item = files.stat(path);
    if (!item)
        return 0;
    if (!item->isDirectory)
        return item->allocatedSize.value_or(0);
    qint64 total = 0;
    files.enumerateDescendants(
        path, [&total](const FileStat& descendant) { total += descendant.allocatedSize.value_or(0); });
    return total;
}

} // namespace Cleaner
