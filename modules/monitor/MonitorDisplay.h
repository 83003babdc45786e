#pragma once

#include "modules/monitor/MonitorTypes.h"
#include "platform/Geometry.h"
#include "platform/Screens.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// What the details panel shows, as pure functions of the model's values, so the choices (icons,
// colours, placement, shapes) are tested without drawing anything.
namespace MonitorDisplay {

// The panel's frame in screen space for content of `fitting` size below `anchor` (the status
// item's button): on the screen that contains the anchor's centre (else the main screen, else the
// first), at least 8 points inside the visible frame's sides, its top 6 points below the anchor
// (at most 2 below the visible top), cut to end 8 points above the visible bottom.
Rect panelFrame(const Rect& anchor, const Size& fitting, const std::vector<Screen>& screens,
                const std::optional<Screen>& mainScreen);

// The battery's symbol: the charging bolt, else by level in steps at 15, 40, 65 and 90.
QString batterySymbol(const BatteryInfo& battery);
// A battery at 20 % or less is drawn red, above that green.
enum class BatteryTint { green, red };
BatteryTint batteryTint(int level);
// "Заряжается · до полной 2 ч 15 мин", "От сети", "От батареи · осталось 1 ч 5 мин", localized.
QString batteryStatusLine(const BatteryInfo& battery);

// The points of a sparkline over a W × H area (y down from the top), scaled to `maxValue` or else
// to the largest value; fewer than two values give no points (only the background is drawn).
std::vector<Point> sparklinePoints(const QList<double>& values, std::optional<double> maxValue, double width,
                                   double height);
// The width of a bar's fill: the fraction of `width` (clamped to 0…1), at least a 4-point stub.
double barFillWidth(double width, double fraction);

// The process list's columns: "12%" and "150 МБ" (localized unit).
QString processCpuText(double cpu);
QString processMemoryText(double memMB);

} // namespace MonitorDisplay
