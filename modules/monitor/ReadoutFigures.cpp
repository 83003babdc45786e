/*
 * Formats the monitor's fractions and rates as short digit and unit pairs, then assembles them
 * into status figures. `figures()` visits the parts in a fixed order and takes a caption for each
 * part it shows, so the captions must have been built from the same switches and battery state.
 */
#include "modules/monitor/ReadoutFigures.h"

#include "modules/monitor/MonitorDisplay.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString whole(double value) {
    return QString::number(static_cast<long long>(std::round(value)));
}

} // namespace

ReadoutFigures::Compact ReadoutFigures::percent(double fraction) {
    return {whole(fraction * 100), QStringLiteral("%")};
}

ReadoutFigures::Compact ReadoutFigures::rate(double bytesPerSecond) {
    const double kib = std::max(bytesPerSecond, 0.0) / 1024;
    // The rounded value is tested, so 99.6 KiB moves on to "0.1" M instead of printing as "100" K.
    if (std::round(kib) < 100)
        return {whole(kib), QStringLiteral("K")};
    // Above 99 K the next unit with one decimal reads better than three digits of this one.
    static constexpr std::array<QChar, 3> larger{u'M', u'G', u'T'};
    double value = kib / 1024;
    std::size_t unit = 0;
    // 1 GiB per second arrives as 1024 M, which becomes "1.0" G. The index check stops at the last
    // unit, where larger values simply grow more digits.
    while (std::round(value) >= 1000 && unit + 1 < larger.size()) {
        value /= 1024;
        ++unit;
    }
    // From 9.95 on, one decimal would print "10.0", so whole numbers take over.
    if (value < 9.95)
        return {QString::number(value, 'f', 1), QString(larger[unit])};
    return {whole(value), QString(larger[unit])};
}

std::vector<StatusFigure> ReadoutFigures::figures(const Inputs& inputs, const QStringList& captions) {
    std::vector<StatusFigure> result;
    qsizetype part = 0;
    // The position advances only when a caption is taken; a list that runs out yields empty
    // strings.
    const auto caption = [&] { return part < captions.size() ? captions.at(part++) : QString(); };
    const auto add = [&](const Compact& value, const char* tint, StatusFigure::Mark mark,
                         const QString& text) {
        result.push_back({value.digits, value.unit, QString::fromLatin1(tint), mark, text});
    };
    if (inputs.cpu)
        add(percent(inputs.cpuFraction), "blue", StatusFigure::Mark::bar, caption());
    if (inputs.ram)
        add(percent(inputs.memFraction), "purple", StatusFigure::Mark::bar, caption());
    if (inputs.net) {
        const QString both = caption();
        // "↓12K ↑3K": each arrow's half captions its own figure.
        const qsizetype split = both.indexOf(QStringLiteral(" ↑"));
        // The split falls on the space before the up arrow, and `split + 1` skips it. Without that
        // separator both figures carry the whole caption.
        add(rate(inputs.netIn), "green", StatusFigure::Mark::down, split < 0 ? both : both.left(split));
        add(rate(inputs.netOut), "orange", StatusFigure::Mark::up, split < 0 ? both : both.mid(split + 1));
    }
    if (inputs.battery && inputs.batteryInfo) {
        const BatteryInfo& battery = *inputs.batteryInfo;
        // A charging battery shows the bolt in place of the percent sign.
        add({QString::number(battery.level),
             battery.charging ? QStringLiteral("\u26A1") : QStringLiteral("%")},
            MonitorDisplay::batteryTint(battery.level) == MonitorDisplay::BatteryTint::green ? "green"
                                                                                             : "red",
            StatusFigure::Mark::bar, caption());
    }
    return result;
}
