/*
 * Keeps a tree in two maps: nodes by full path, and child names by folder in the order they were
 * added. Adding and removing update both, since lookups read the first and listings and walks read
 * the second. Listing, existence and bundle identifiers go through resolve, which follows links;
 * stat, deletability and display names look at the exact path, so they describe a link itself.
 */
#include "tests/modules/cleaner/FakeFileSystem.h"

#include <algorithm>

namespace {

// "/a/b" gives "/a", while "/a" and "/" both give "/", so climbing ends at the root.
QString parentOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastComponent(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

// Missing parents are added first, recursively, until an existing folder is met; the constructor's
// "/" ends the climb. Adding a path again replaces its node but keeps its place among its
// siblings. The returned reference stays valid while other nodes are added, because std::map does
// not move its elements; bundle() relies on that.
FakeFileSystem::Node& FakeFileSystem::add(const QString& path, Node node) {
    const QString parent = parentOf(path);
    if (nodes_.count(parent) == 0)
        folder(parent);
    auto& siblings = children_[parent];
    const QString name = lastComponent(path);
    if (std::find(siblings.begin(), siblings.end(), name) == siblings.end())
        siblings.push_back(name);
    Node& stored = nodes_[path];
    stored = std::move(node);
    return stored;
}

void FakeFileSystem::remove(const QString& path) {
    for (auto it = nodes_.begin(); it != nodes_.end();) {
        // The added slash keeps neighbours with a common prefix: removing "/a/b" takes "/a/b/c"
        // but leaves "/a/bc".
        if (it->first == path || it->first.startsWith(path + u'/'))
            it = nodes_.erase(it);
        else
            ++it;
    }
    auto& siblings = children_[parentOf(path)];
    siblings.erase(std::remove(siblings.begin(), siblings.end(), lastComponent(path)), siblings.end());
}

FakeFileSystem::Node* FakeFileSystem::node(const QString& path) {
    const auto found = nodes_.find(path);
    return found == nodes_.end() ? nullptr : &found->second;
}

const FakeFileSystem::Node* FakeFileSystem::find(const QString& path) const {
    const auto found = nodes_.find(path);
    return found == nodes_.end() ? nullptr : &found->second;
}

// Counted under the path as it was asked for, so a folder reached through a link has a separate
// count.
int FakeFileSystem::listings(const QString& folder) const {
    const auto found = listings_.find(folder);
    return found == listings_.end() ? 0 : found->second;
}

// Builds the real path one component at a time and resolves a link's target by recursion. A link
// to itself goes one level deeper each time and gives nothing once depth passes 32.
std::optional<QString> FakeFileSystem::resolve(const QString& path, int depth) const {
    if (depth > 32 || !path.startsWith(u'/'))
        return std::nullopt;
    QString current = QStringLiteral("/");
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part == u".")
            continue;
        if (part == u"..") {
            // The path so far has no links left, so ".." after a link climbs from the link's
            // target, and at the root it stays there.
            current = parentOf(current);
            continue;
        }
        const QString next = current == u"/" ? u'/' + part : current + u'/' + part;
        const Node* node = find(next);
        if (node == nullptr)
            return std::nullopt;
        if (node->kind != Kind::link) {
            current = next;
            continue;
        }
        // A relative target starts from the folder holding the link: "../b" in "/a" becomes
        // "/a/../b" and then "/b".
        const QString target = node->target.startsWith(u'/') ? node->target : current + u'/' + node->target;
        const auto resolved = resolve(target, depth + 1);
        if (!resolved)
            return std::nullopt;
        current = *resolved;
    }
    return current;
}

std::optional<QStringList> FakeFileSystem::entryNames(const QString& folder) const {
    // Counting and the callback come before the lookup, so failed listings count too and a change
    // made by the callback shows in this very listing.
    ++listings_[folder];
    if (onList)
        onList(folder);
    const auto place = resolve(folder);
    const Node* node = place ? find(*place) : nullptr;
    if (node == nullptr || node->kind != Kind::folder || !node->listable)
        return std::nullopt;
    const auto found = children_.find(*place);
    QStringList names;
    // An empty folder may have no entry here; it gives an empty list, unlike the nullopt of a
    // failed listing.
    if (found != children_.end()) {
        for (const QString& name : found->second)
            names.append(name);
    }
    return names;
}

bool FakeFileSystem::exists(const QString& path) const {
    return resolve(path).has_value();
}

bool FakeFileSystem::isDeletable(const QString& path) const {
    const Node* node = find(path);
    return node != nullptr && node->deletable;
}

QString FakeFileSystem::displayName(const QString& path) const {
    const Node* node = find(path);
    return node != nullptr && node->shownName ? *node->shownName : lastComponent(path);
}

std::optional<QString> FakeFileSystem::bundleIdentifier(const QString& bundlePath) const {
    const auto place = resolve(bundlePath);
    const Node* node = place ? find(*place) : nullptr;
    return node != nullptr ? node->bundleID : std::nullopt;
}

QString FakeFileSystem::resolvingSymlinks(const QString& path) const {
    return resolve(path).value_or(path);
}

std::optional<FileStat> FakeFileSystem::stat(const QString& path) const {
    const Node* node = find(path);
    if (node == nullptr)
        return std::nullopt;
    if (node->kind == Kind::folder)
        return FileStat{true, std::nullopt};
    return FileStat{false, node->size};
}

// Visits a folder before its contents. A link's stat is not a directory, so the walk does not
// enter it and cannot loop.
void FakeFileSystem::walk(const QString& folder, const std::function<void(const FileStat&)>& visit) const {
    const auto found = children_.find(folder);
    if (found == children_.end())
        return;
    for (const QString& name : found->second) {
        const QString path = folder == u"/" ? u'/' + name : folder + u'/' + name;
        const auto status = stat(path);
        if (!status)
            continue;
        visit(*status);
        if (status->isDirectory)
            walk(path, visit);
    }
}

bool FakeFileSystem::enumerateDescendants(const QString& folder,
                                          const std::function<void(const FileStat&)>& visit) const {
    // The starting folder is not visited itself, and a link to a folder is refused because the
    // path is not resolved.
    const Node* node = find(folder);
    if (node == nullptr || node->kind != Kind::folder || !node->listable)
        return false;
    walk(folder, visit);
    return true;
}
