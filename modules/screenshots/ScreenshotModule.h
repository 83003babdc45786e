#pragma once

#include "modules/screenshots/HotKey.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

class ScreenshotModule {
public:
    // The capture modes, with their raw values and default shortcuts.
    class Mode {
    public:
        enum Value { area, screen };

        constexpr Mode(Value value) : value_(value) {}
        static constexpr std::array<Value, 2> allCases{area, screen};
        static std::optional<Mode> fromRawValue(QStringView raw);

        constexpr Value value() const { return value_; }
        QString rawValue() const;
        HotKey defaultKey() const;
        // Looked up in the current language each time.
        QString title() const;
        // System symbol name of the mode's image.
        QString symbol() const;

        friend constexpr bool operator==(Mode, Mode) = default;

    private:
        Value value_;
    };
};
