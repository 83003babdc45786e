#pragma once

#include "platform/UserDefaults.h"

// User defaults kept as one JSON object in a file, written atomically after each change. A file
// that cannot be used is moved aside under the first free name of "<name>.bad", "<name>.bad.1",
// "<name>.bad.2", … so nothing the user had is destroyed.
class JsonDefaultsFile final : public DefaultsPersistence {
public:
    explicit JsonDefaultsFile(QString path);
    // $XDG_CONFIG_HOME (default ~/.config) / <bundle id>.json
    static QString defaultPath(const QString& bundleID);

    // The stored values of a settings file's bytes, or what is wrong with them.
    static LoadResult parse(const QByteArray& bytes);

    // Also removes the temporary files that a save killed half-way left beside the file.
    LoadResult load() override;
    SaveResult save(const QVariantHash& values) override;
    const QString& path() const { return path_; }

private:
    void removeLeftovers() const;

    QString path_;
    // Set when a bad file could not be moved aside: saving would overwrite it.
    bool keepOffFile_ = false;
};
