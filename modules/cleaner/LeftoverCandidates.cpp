#include "modules/cleaner/LeftoverCandidates.h"

#include "modules/cleaner/Cleaner.h"
#include "platform/FileSystem.h"

#include <algorithm>

LeftoverCandidates::LeftoverCandidates(const FileSystem& files, QString base, RealFolder rule)
    : files_(files)
    , base_(std::move(base))
    , realBase_(files_.resolvingSymlinks(base_))
    , rule_(rule) {}

void LeftoverCandidates::addApplication(const QString& path) {
    found_.push_back({path, {FoundBy::application, {}}});
}

void LeftoverCandidates::add(const QString& folder, const QString& name, const CleanupReason& reason) {
    if (!Cleaner::isSafeComponent(name))
        return;
    const QString path = base_ + u'/' + folder + u'/' + name;
    if (!Cleaner::isInsideLibraryFolder(path, base_) || !files_.exists(path))
        return;
    // The same for where the candidate really is: a folder such as "Caches" that is a link to
    // the home folder would otherwise offer "Caches/Documents". The candidate itself may be a
    // link; it is moved as one.
    const QString realFolder = files_.resolvingSymlinks(base_ + u'/' + folder);
    const bool below = realFolder.startsWith(realBase_ + u'/');
    const bool allowed = below || (rule_ == RealFolder::atOrBelowBase && realFolder == realBase_);
    if (!allowed)
        return;
    const bool known =
        std::any_of(found_.begin(), found_.end(), [&path](const Found& found) { return found.path == path; });
    if (!known)
        found_.push_back({path, reason});
}

std::optional<QStringList> LeftoverCandidates::entryNames(const QString& folder) const {
    return files_.entryNames(base_ + u'/' + folder);
}

std::vector<CleanupItem> LeftoverCandidates::items(const QString& application) const {
    std::vector<CleanupItem> result;
    result.reserve(found_.size());
    for (const Found& found : found_)
        result.push_back(
            {found.path, Cleaner::size(files_, found.path), found.path == application, true, found.reason});
    return result;
}
