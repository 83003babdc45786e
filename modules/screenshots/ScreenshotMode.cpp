#include "modules/screenshots/ScreenshotModule.h"

#include "core/Localization.h"

std::optional<ScreenshotModule::Mode> ScreenshotModule::Mode::fromRawValue(QStringView raw) {
    if (raw == u"area")
        return Mode(area);
    if (raw == u"screen")
        return Mode(screen);
    return std::nullopt;
}

QString ScreenshotModule::Mode::rawValue() const {
    return value_ == area ? QStringLiteral("area") : QStringLiteral("screen");
}

HotKey ScreenshotModule::Mode::defaultKey() const {
    const auto mods = HotKey::control | HotKey::shift;
    return value_ == area ? HotKey{18, mods, QStringLiteral("1")} : HotKey{19, mods, QStringLiteral("2")};
}

QString ScreenshotModule::Mode::title() const {
    return value_ == area ? L(u"Снимок области или окна") : L(u"Снимок всего экрана");
}

QString ScreenshotModule::Mode::symbol() const {
    return value_ == area ? QStringLiteral("rectangle.dashed") : QStringLiteral("display");
}
