#pragma once

#include <QColor>
#include <QString>

struct DesktopAvailability;

// The application's status in one word, as the sidebar card and the overview's banner show it:
// access missing, some module unable to work on this desktop, or everything working.
namespace OverallStatus {

enum class Level { needsAccess, notEverything, everything };

Level of(bool trusted, const DesktopAvailability& availability);
QColor color(Level level);
// "Нужен доступ", "Работает не всё" or "Всё работает", in the interface language.
QString title(Level level);

} // namespace OverallStatus
