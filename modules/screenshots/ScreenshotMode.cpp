/*
 * Translates a capture mode to and from its stored name and supplies its default shortcut, title
 * and symbol; whatever is not `area` is treated as `screen`.
 */
#include "modules/screenshots/ScreenshotMode.h"

#include "core/Localization.h"

// The match is exact and case-sensitive, so "Area" or an empty string gives nothing instead of a
// default mode.
std::optional<ScreenshotMode> ScreenshotMode::fromRawValue(QStringView raw) {
    if (raw == u"area")
        return ScreenshotMode(area);
    if (raw == u"screen")
        return ScreenshotMode(screen);
    return std::nullopt;
}

QString ScreenshotMode::rawValue() const {
    return value_ == area ? QStringLiteral("area") : QStringLiteral("screen");
}

HotKey ScreenshotMode::defaultKey() const {
    const auto mods = HotKey::control | HotKey::shift;
    return value_ == area ? HotKey{18, mods, QStringLiteral("1")} : HotKey{19, mods, QStringLiteral("2")};
}

QString ScreenshotMode::title() const {
    return value_ == area ? L(u"Снимок области или окна") : L(u"Снимок всего экрана");
}

QString ScreenshotMode::symbol() const {
    return value_ == area ? QStringLiteral("rectangle.dashed") : QStringLiteral("display");
}
