#pragma once

#include "platform/UserDefaults.h"

// User defaults kept as one JSON object in a file, written atomically after each change. A file
// that cannot be used is moved aside as "<name>.bad" so nothing the user had is destroyed.
class JsonDefaultsFile final : public DefaultsPersistence {
public:
    explicit JsonDefaultsFile(QString path);
    // $XDG_CONFIG_HOME (default ~/.config) / <bundle id>.json
    static QString defaultPath(const QString& bundleID);

    LoadResult load() override;
    bool save(const QVariantHash& values) override;
    const QString& path() const { return path_; }

private:
    QString path_;
    // Set when a bad file could not be moved aside: saving would overwrite it.
    bool keepOffFile_ = false;
};
