#pragma once

#include "modules/monitor/MonitorTypes.h"
#include "platform/StatusBar.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The readout's figures for status bars with small square slots: each figure in at most three
// large digits plus a unit, so it can be drawn big enough to read in a square icon.
namespace ReadoutFigures {

struct Compact {
    QString digits;
    QString unit;

    bool operator==(const Compact&) const = default;
};

// A fraction as whole percent (halves away from zero, as the title writes it): "13" and "%".
Compact percent(double fraction);
// A rate in bytes per second in the title's binary units: whole "K" below 99.5, "M" with one
// decimal below 9.95 ("0.1" … "9.9"), whole "M" below 999.5, then "G" the same way.
Compact rate(double bytesPerSecond);

// What the readout shows now: the switches and the model's figures.
struct Inputs {
    bool cpu = true;
    bool ram = true;
    bool net = true;
    bool battery = false;
    double cpuFraction = 0;
    double memFraction = 0;
    double netIn = 0;
    double netOut = 0;
    std::optional<BatteryInfo> batteryInfo;
};

// One figure per shown part of the title, in title order; the network part gives two (download,
// then upload), each with its own arrow mark. `captions` are the title's parts in the same order
// (the network part once).
std::vector<StatusFigure> figures(const Inputs& inputs, const QStringList& captions);

} // namespace ReadoutFigures
