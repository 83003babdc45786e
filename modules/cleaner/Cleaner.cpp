/*
 * Finds what app removal may offer: first the removable applications, then the files one of them
 * leaves behind. The bundle scan walks the application folders, filters each entry and sorts the
 * result; the overload with desktop services appends the desktop entries and sorts again. For a
 * chosen application, a desktop one is handed to desktopItems, while a bundle goes through
 * whole-name and prefix rules that all feed one LeftoverCandidates. Names read from a bundle must
 * pass isSafeComponent before they become part of a path.
 */
#include "modules/cleaner/Cleaner.h"

#include "core/AppInfo.h"
#include "core/Localization.h"
#include "modules/cleaner/DesktopApps.h"
#include "modules/cleaner/LeftoverCandidates.h"
#include "modules/cleaner/XdgLeftovers.h"
#include "platform/DesktopEntries.h"
#include "platform/FileSystem.h"

#include <QCollator>

#include <algorithm>
#include <optional>
#include <set>

namespace Cleaner {

namespace {

const QString appExtension = QStringLiteral(".app");

// The Library rules name the rule and the Library folder it looked in.
void addIn(LeftoverCandidates& candidates, const QString& folder, const QString& name, FoundBy rule) {
    candidates.add(folder, name, {rule, folder});
}

// Turns a rule that only judges names into the callback the candidates expect: `ruleFor` returns
// the matching rule or nothing, and the folder is added here so that each reason records where the
// name was found.
template <class RuleFor>
void addListed(LeftoverCandidates& candidates, const QString& folder, RuleFor ruleFor) {
    candidates.addListed(folder, [&](const QString& name) -> std::optional<CleanupReason> {
        if (const std::optional<FoundBy> rule = ruleFor(name))
            return CleanupReason{*rule, folder};
        return std::nullopt;
    });
}

// `bid` is joined into file names as it stands, so the caller must have checked it with
// isSafeComponent. Fixed names are added directly; folders where the name may carry a suffix or a
// prefix are listed and matched entry by entry.
void addIdentifierCandidates(LeftoverCandidates& candidates, const QString& bid) {
    static const QStringList identifierFolders{
        QStringLiteral("Application Support"), QStringLiteral("Caches"),
        QStringLiteral("Containers"),          QStringLiteral("Logs"),
        QStringLiteral("HTTPStorages"),        QStringLiteral("WebKit"),
        QStringLiteral("Application Scripts")};
    for (const QString& folder : identifierFolders)
        addIn(candidates, folder, bid, FoundBy::identifierFolder);
    addIn(candidates, QStringLiteral("Saved Application State"), bid + QStringLiteral(".savedState"),
          FoundBy::savedState);
    addIn(candidates, QStringLiteral("Cookies"), bid + QStringLiteral(".binarycookies"), FoundBy::cookies);
    addIn(candidates, QStringLiteral("HTTPStorages"), bid + QStringLiteral(".binarycookies"),
          FoundBy::cookies);

    const QString exactPreferences = bid + QStringLiteral(".plist");
    // The closing dot keeps neighbours apart: for "com.example.app", the name
    // "com.example.app.helper.plist" matches and "com.example.apple.plist" does not.
    const QString dotted = bid + u'.';
    // A one-word identifier such as "com" is a prefix of every other vendor's names: only the
    // rules that compare whole names apply to it.
    const bool prefixes = hasVendorAndName(bid);
    const auto when = [](bool matches, FoundBy rule) { return matches ? std::optional(rule) : std::nullopt; };
    // The exact name has to be tested first: "com.example.app.plist" also starts with the dotted
    // prefix and ends in ".plist", so the prefix rule would otherwise claim it and give the user
    // the wrong reason.
    addListed(candidates, QStringLiteral("Preferences"), [&](const QString& name) -> std::optional<FoundBy> {
        if (name == exactPreferences)
            return FoundBy::preferences;
        return when(prefixes && name.startsWith(dotted) && name.endsWith(QStringLiteral(".plist")),
                    FoundBy::preferencesWithPrefix);
    });
    addListed(candidates, QStringLiteral("Preferences/ByHost"), [&](const QString& name) {
        return when(prefixes && name.startsWith(dotted), FoundBy::byHost);
    });
    // Launch agents need only the bare prefix: "com.example.appHelper.plist" belongs to them too.
    addListed(candidates, QStringLiteral("LaunchAgents"), [&](const QString& name) {
        // A one-word identifier falls back to the whole name here: "Tool" matches "Tool.plist" and
        // nothing longer.
        return when(prefixes ? name.startsWith(bid) : name == exactPreferences, FoundBy::launchAgent);
    });
    // The leading dot makes the identifier match as whole trailing parts: "TEAM.com.example.app"
    // belongs to "com.example.app", while "TEAM.xcom.example.app" does not.
    const QString teamSuffix = u'.' + bid;
    addListed(candidates, QStringLiteral("Group Containers"), [&](const QString& name) {
        return when(name == bid || (prefixes && name.endsWith(teamSuffix)), FoundBy::groupContainer);
    });
}

// By name, ignoring case; equal names keep their discovery order.
void sortByName(std::vector<InstalledApp>& apps) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(), [&collator](const InstalledApp& a, const InstalledApp& b) {
        return collator.compare(a.name, b.name) < 0;
    });
}

} // namespace

QString home(const FileSystem& files) {
    return files.homeFolder();
}

QString library(const FileSystem& files) {
    return home(files) + QStringLiteral("/Library");
}

// The order matters to installedApps: when two paths lead to the same bundle, the one met first is
// kept.
QStringList applicationFolders(const FileSystem& files) {
    return {QStringLiteral("/Applications"), QStringLiteral("/Applications/Utilities"),
            home(files) + QStringLiteral("/Applications")};
}

// An empty name or "." would stand for the containing folder itself, ".." for its parent, and "/"
// would add further components. A null character would end the path early in system calls that
// take C strings.
bool isSafeComponent(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// split keeps empty parts, which is what rejects a stray dot: "com." becomes "com" and "", so it
// has two parts but fails the second test.
bool hasVendorAndName(const QString& bundleID) {
    const QStringList parts = bundleID.split(u'.');
    return parts.size() >= 2 &&
           std::none_of(parts.begin(), parts.end(), [](const QString& part) { return part.isEmpty(); });
}

// Works on the text of the path alone and resolves no links. The slash in the prefix keeps a
// sibling such as "Library2" out, and "Caches/x" passes with two parts where "Caches" has one.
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
        // A folder that cannot be listed, such as a missing ~/Applications, is skipped and the
        // others still count.
        const auto names = files.entryNames(folder);
        if (!names)
            continue;
        for (const QString& entry : *names) {
            // The path extension, exactly "app": "Tool.APP" and "Tool" are not applications.
            if (!entry.endsWith(appExtension) || entry.size() == appExtension.size())
                continue;
            const QString url = folder + u'/' + entry;
            // Duplicates and the /System/ test use the resolved path, so a link is judged by its
            // target; the listed url stays the path under which the entry was found.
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
            // Recorded only once every check has passed, so a path rejected here does not hide a
            // later path to the same bundle.
            seen.insert(resolved);
            QString name = files.displayName(url);
            name.remove(appExtension);
            apps.push_back({url, name, bid});
        }
    }
    sortByName(apps);
    return apps;
}

std::vector<InstalledApp> installedApps(const FileSystem& files, const DesktopServices& desktop) {
    std::vector<InstalledApp> apps = installedApps(files);
    std::vector<InstalledApp> entries = desktopApps(files, desktop, Lang::current());
    apps.insert(apps.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
    // The joined list needs a second sort because the entries were appended at the end. The sort
    // is stable, so a bundle stays ahead of a desktop application of the same name.
    sortByName(apps);
    return apps;
}

std::vector<CleanupItem> items(const FileSystem& files, const InstalledApp& app) {
    LeftoverCandidates candidates(files, library(files), LeftoverCandidates::RealFolder::atOrBelowBase);
    // The bundle is added before any rule runs, which puts it at the head of the candidates.
    candidates.addApplication(app.url);
    // A bundle without an identifier, or with one that cannot be a path component, is still
    // searched for by name below.
    if (app.bundleID && isSafeComponent(*app.bundleID))
        addIdentifierCandidates(candidates, *app.bundleID);
    // An empty name would offer "Caches" itself; a name with "/" could lead anywhere.
    if (isSafeComponent(app.name)) {
        for (const char* folder : {"Application Support", "Caches", "Logs"})
            addIn(candidates, QString::fromLatin1(folder), app.name, FoundBy::nameFolder);
    }
    return candidates.items(app.url);
}

std::vector<CleanupItem> items(const FileSystem& files, const DesktopServices& desktop,
                               const InstalledApp& app) {
    // The `desktop` field decides the kind: when it is set, the XDG folders are searched and the
    // Library rules are not used.
    if (app.desktop)
        return desktopItems(files, desktop.entries.userFolders(), app);
    return items(files, app);
}

qint64 size(const FileSystem& files, const QString& path) {
    const std::optional<FileStat> item = files.stat(path);
    if (!item)
        return 0;
    if (!item->isDirectory)
        return item->allocatedSize.value_or(0);
    qint64 total = 0;
    // A descendant whose allocated size is unknown adds 0, so the total can be lower than the real
    // use but the scan goes on.
    files.enumerateDescendants(
        path, [&total](const FileStat& descendant) { total += descendant.allocatedSize.value_or(0); });
    return total;
}

} // namespace Cleaner
