#pragma once

#include "modules/screenshots/HotKey.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The capture modes, with their raw values and default shortcuts (ScreenshotModule::Mode).
class ScreenshotMode {
public:
    enum Value { area, screen };

    constexpr ScreenshotMode(Value value) : value_(value) {}
    static constexpr std::array<Value, 2> allCases{area, screen};
    static std::optional<ScreenshotMode> fromRawValue(QStringView raw);

    constexpr Value value() const { return value_; }
    QString rawValue() const;
    HotKey defaultKey() const;
    // Looked up in the current language each time.
    QString title() const;
    // System symbol name of the mode's image.
    QString symbol() const;

    friend constexpr bool operator==(ScreenshotMode, ScreenshotMode) = default;

private:
    Value value_;
};
