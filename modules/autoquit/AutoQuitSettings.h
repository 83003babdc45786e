#pragma once

#include "core/AppInfo.h"
#include "core/Setting.h"

#include <QSet>
#include <QString>

// The settings of quitting on the last window, read through the store the module (or its page)
// was given.
struct AutoQuitSettings {
    explicit AutoQuitSettings(UserDefaults& settings) : store(settings) {}

    // Bundle identifiers that are never quit whatever the list says: the file manager and the
    // application itself.
    static QSet<QString> alwaysExcluded() {
        return {QStringLiteral("com.apple.finder"), AppInfo::bundleID()};
    }

    UserDefaults& store;
    BoolSetting enabled{store, "autoquit.enabled", true};
    // Bundle identifiers the user excluded, in the order they were added.
    TextListSetting exclusions{store, "autoquit.exclusions"};
};
