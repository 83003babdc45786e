#pragma once

#include "platform/FileSystem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

// An in-memory file system for the search rules: folders list their entries in the order they
// were added, links are resolved component by component, and any name may be used, even ones a
// real file system refuses ("a/b" as a display name). Parents are made as needed.
class FakeFileSystem final : public FileSystem {
public:
    enum class Kind { file, folder, link };
    struct Node {
        Kind kind = Kind::file;
        qint64 size = 0;                  // allocated bytes of a file or a link itself
        QString target;                   // of a link
        std::optional<QString> bundleID;  // of a bundle folder
        std::optional<QString> shownName; // display name other than the last component
        bool deletable = true;
        bool listable = true;
    };

    explicit FakeFileSystem(QString home = QStringLiteral("/Users/me")) : home_(std::move(home)) {
        nodes_["/"] = {Kind::folder};
    }

    Node& file(const QString& path, qint64 size = 0) { return add(path, {Kind::file, size}); }
    Node& folder(const QString& path) { return add(path, {Kind::folder}); }
    Node& link(const QString& path, const QString& target, qint64 ownSize = 0) {
        return add(path, {Kind::link, ownSize, target});
    }
    Node& bundle(const QString& path, std::optional<QString> bundleID) {
        Node& node = folder(path);
        node.bundleID = std::move(bundleID);
        file(path + QStringLiteral("/Contents/Info.plist"), 4096);
        return node;
    }
    void remove(const QString& path);
    Node* node(const QString& path);

    // Called with the folder each time a listing is asked for (tests act "during" a search with it).
    std::function<void(const QString& folder)> onList;
    int listings(const QString& folder) const;

    QString homeFolder() const override { return home_; }
    std::optional<QStringList> entryNames(const QString& folder) const override;
    bool exists(const QString& path) const override;
    bool isDeletable(const QString& path) const override;
    QString displayName(const QString& path) const override;
    std::optional<QString> bundleIdentifier(const QString& bundlePath) const override;
    QString resolvingSymlinks(const QString& path) const override;
    std::optional<FileStat> stat(const QString& path) const override;
    bool enumerateDescendants(const QString& folder,
                              const std::function<void(const FileStat&)>& visit) const override;

private:
    Node& add(const QString& path, Node node);
    const Node* find(const QString& path) const;
    // The node a path leads to when every link on the way is followed.
    std::optional<QString> resolve(const QString& path, int depth = 0) const;
    void walk(const QString& folder, const std::function<void(const FileStat&)>& visit) const;

    QString home_;
    std::map<QString, Node> nodes_;
    std::map<QString, std::vector<QString>> children_;
    mutable std::map<QString, int> listings_;
};
