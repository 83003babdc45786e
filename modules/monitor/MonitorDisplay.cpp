/*
 * Turns measured values and screen geometry into frames, symbol names, texts and drawing points,
 * keeping no state between calls. The two kinds of geometry run in opposite directions: in
 * panelFrame y grows upwards, so minY is a bottom edge, while sparkline points count y down from
 * the top.
 */
#include "modules/monitor/MonitorDisplay.h"

#include "core/Localization.h"

#include <algorithm>

namespace {

constexpr double sideMargin = 8;
constexpr double gapBelowAnchor = 6;
constexpr double topMargin = 2;
constexpr double bottomMargin = 8;

// The frame-containment rule of screens: minimum edges inclusive, maximum edges exclusive.
bool contains(const Rect& frame, const Point& point) {
    // Half-open ranges give a point on the edge shared by two adjacent screens to just one of
    // them.
    return point.x >= frame.minX() && point.x < frame.maxX() && point.y >= frame.minY() &&
           point.y < frame.maxY();
}

} // namespace

Rect MonitorDisplay::panelFrame(const Rect& anchor, const Size& fitting, const std::vector<Screen>& screens,
                                const std::optional<Screen>& mainScreen) {
    const Point centre = anchor.center();
    std::optional<Screen> screen;
    for (const Screen& candidate : screens) {
        if (contains(candidate.frame, centre)) {
            screen = candidate;
            break;
        }
    }
    if (!screen)
        screen = mainScreen;
    if (!screen && !screens.empty())
        screen = screens.front();
    const Rect visible = screen ? screen->visibleFrame : Rect{};

    const double w = fitting.width;
    double x = anchor.midX() - w / 2;
    // The left margin is applied first and the right one after it, so the right one wins if the
    // panel is too wide for both. On a visible width of 0 to 1000, a 300-wide panel centred on 950
    // starts at 800 and is moved to 692.
    if (!(x > visible.minX() + sideMargin))
        x = visible.minX() + sideMargin;
    x = std::min(x, visible.maxX() - w - sideMargin);
    // With a visible height of 0 to 875 and the anchor's bottom at 876, the top is min(870, 873) =
    // 870. Content 900 high is then cut to 862, which puts the lower edge at 8.
    const double top = std::min(anchor.minY() - gapBelowAnchor, visible.maxY() - topMargin);
    const double height = std::min(top - visible.minY() - bottomMargin, fitting.height);
    return {x, top - height, w, height};
}

QString MonitorDisplay::batterySymbol(const BatteryInfo& battery) {
    // Charging is tested first and hides the level. Below, each limit belongs to the step above
    // it: 40 gives "battery.50".
    if (battery.charging)
        return QStringLiteral("battery.100.bolt");
    if (battery.level < 15)
        return QStringLiteral("battery.0");
    if (battery.level < 40)
        return QStringLiteral("battery.25");
    if (battery.level < 65)
        return QStringLiteral("battery.50");
    if (battery.level < 90)
        return QStringLiteral("battery.75");
    return QStringLiteral("battery.100");
}

// The limit is separate from the symbol's steps, so a level of 18 shows "battery.25" in red.
MonitorDisplay::BatteryTint MonitorDisplay::batteryTint(int level) {
    return level > 20 ? BatteryTint::green : BatteryTint::red;
}

QString MonitorDisplay::batteryStatusLine(const BatteryInfo& battery) {
    QString hours;
    QString minutes;
    // Whole hours and the remaining minutes, without zero padding: 65 becomes "1" and "5".
    if (battery.minutesLeft) {
        hours = QString::number(*battery.minutesLeft / 60);
        minutes = QString::number(*battery.minutesLeft % 60);
    }
    if (battery.charging) {
        QString line = L(u"Заряжается");
        if (battery.minutesLeft)
            line += L(u" · до полной %@ ч %@ мин", hours, minutes);
        return line;
    }
    QString line = battery.onAC ? L(u"От сети") : L(u"От батареи");
    if (battery.minutesLeft)
        line += L(u" · осталось %@ ч %@ мин", hours, minutes);
    return line;
}

std::vector<Point> MonitorDisplay::sparklinePoints(const QList<double>& values,
                                                   std::optional<double> maxValue, double width,
                                                   double height) {
    std::vector<Point> points;
    // Besides having no line to draw, an empty list must not reach max_element, whose result is
    // dereferenced below.
    if (values.size() < 2)
        return points;
    double scale = maxValue ? *maxValue : *std::max_element(values.cbegin(), values.cend());
    // Keeps the division valid when the largest value is 0; such a history becomes a flat line at
    // the bottom.
    scale = std::max(scale, 0.0001);
    const double last = static_cast<double>(std::max<qsizetype>(values.size() - 1, 1));
    points.reserve(static_cast<std::size_t>(values.size()));
    // For 0, 50, 100 at scale 100 on a 100 × 20 area the points are (0, 20), (50, 10) and (100,
    // 0). Values above the scale stay at the top edge.
    for (qsizetype i = 0; i < values.size(); ++i)
        points.push_back(
            {width * static_cast<double>(i) / last, height * (1 - std::min(values[i] / scale, 1.0))});
    return points;
}

double MonitorDisplay::barFillWidth(double width, double fraction) {
    // On a width of 60, a fraction of 0.5 fills 30, while 0.01 would fill 0.6 and is raised to 4;
    // so is 0.
    return std::max(4.0, width * std::clamp(fraction, 0.0, 1.0));
}

QString MonitorDisplay::processCpuText(double cpu) {
    return QString::asprintf("%.0f%%", cpu);
}

QString MonitorDisplay::processMemoryText(double memMB) {
    // The localized pattern holds one "%.0f"; the number is formatted here, not by the pattern.
    return L(u"%.0f МБ").replace(QStringLiteral("%.0f"), QString::asprintf("%.0f", memMB));
}
