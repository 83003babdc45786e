#pragma once

#include "modules/cleaner/CleanupItem.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class FileSystem;

// The candidate list of one leftover search: each location once, in the order found, only when
// something exists there, and only when it lies below a folder of `base`, both by its name and
// by where that folder really is. Names come from files we do not control, so this is the last
// guard between them and the Trash.
class LeftoverCandidates {
public:
    // Where a searched folder may really be, links resolved.
    enum class RealFolder {
        atOrBelowBase,     // the base itself or below it (a Library folder linked to another)
        strictlyBelowBase, // below it, never the base itself (a ~/.config linked to the home)
    };

    LeftoverCandidates(const FileSystem& files, QString base, RealFolder rule);

    // The application itself, always first and unchecked: it was found, not derived from a name.
    void addApplication(const QString& path);
    // base / folder / name. `folder` is relative to the base ("Caches", ".local/share").
    void add(const QString& folder, const QString& name, const CleanupReason& reason);

    // Every listed name of base / folder for which `reasonFor` gives a reason, in listing order;
    // nothing when the folder cannot be listed.
    template <class ReasonFor> void addListed(const QString& folder, ReasonFor reasonFor);

    // The items of a search: each candidate sized, selected, the application marked.
    std::vector<CleanupItem> items(const QString& application) const;

private:
    struct Found {
        QString path;
        CleanupReason reason;
    };

    std::optional<QStringList> entryNames(const QString& folder) const;

    const FileSystem& files_;
    const QString base_;
    const QString realBase_;
    const RealFolder rule_;
    std::vector<Found> found_;
};

template <class ReasonFor> void LeftoverCandidates::addListed(const QString& folder, ReasonFor reasonFor) {
    const auto names = entryNames(folder);
    if (!names)
        return;
    for (const QString& name : *names) {
        if (const std::optional<CleanupReason> reason = reasonFor(name))
            add(folder, name, *reason);
    }
}
