/*
 * Reduces access and desktop availability to one level, and gives each level its colour and title.
 */
#include "ui/OverallStatus.h"

#include "core/Localization.h"
#include "platform/DesktopAvailability.h"
#include "ui/SystemColors.h"

OverallStatus::Level OverallStatus::of(bool trusted, const DesktopAvailability& availability) {
    // Tested first, so missing access is reported even when the desktop also lacks some features.
    if (!trusted)
        return Level::needsAccess;
    // "Everything works" only when it does: modules this desktop cannot serve say otherwise.
    return availability.everythingAvailable() ? Level::everything : Level::notEverything;
}

QColor OverallStatus::color(Level level) {
    switch (level) {
    case Level::needsAccess:
        return SystemColor::orange();
    case Level::notEverything:
        return SystemColor::yellow();
    case Level::everything:
        return SystemColor::green();
    }
    // Reached only by a value outside the enum; it falls back to the colour of missing access, not
    // to green.
    return SystemColor::orange();
}

QString OverallStatus::title(Level level) {
    switch (level) {
    case Level::needsAccess:
        return L(u"Нужен доступ");
    case Level::notEverything:
        return L(u"Работает не всё");
    case Level::everything:
        return L(u"Всё работает");
    }
    return {};
}
