#pragma once

#include "core/Setting.h"
#include "modules/screenshots/HotKey.h"
#include "modules/screenshots/ScreenshotMode.h"

#include <QDir>
#include <QString>

#include <optional>

// The settings of screenshots, read through the store the module (or its page, the editor, the
// status menu) was given.
struct ScreenshotSettings {
    // `home`: the user's home folder, whose Desktop is the default screenshot folder.
    ScreenshotSettings(UserDefaults& settings, const QString& home)
        : store(settings)
        , folder{store, "shot.folder", home + QStringLiteral("/Desktop"), &QDir::isAbsolutePath} {}

    // The shortcut of a capture mode; the mode's default when none, or a malformed one, is stored.
    HotKey key(ScreenshotMode mode) const;
    // Stores the shortcut, or with none removes the stored one, which brings the default back.
    void setKey(const std::optional<HotKey>& key, ScreenshotMode mode) const;

    UserDefaults& store;
    // The global shortcuts.
    BoolSetting enabled{store, "shot.enabled", true};
    // Where ⌘S saves. An empty or relative folder would depend on the process's working folder:
    // it reads as the default.
    TextSetting folder;
};
