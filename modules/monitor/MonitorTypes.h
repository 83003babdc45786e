#pragma once

#include <QString>
#include <QUuid>

#include <optional>

// The internal battery as the monitor shows it.
struct BatteryInfo {
    // Current capacity × 100 / maximum capacity, truncated.
    int level = 0;
    bool charging = false;
    bool onAC = false;
    // Until full while charging, until empty otherwise; absent when unknown.
    std::optional<int> minutesLeft;

    bool operator==(const BatteryInfo&) const = default;
};

// One of the busiest processes. `id` is fresh for every entry of every refresh and serves only
// as list identity.
struct ProcInfo {
    QUuid id;
    QString name;
    // Percent of one core (a fully busy core is 100; may exceed 100).
    double cpu = 0;
    // Resident memory in MiB.
    double memMB = 0;
};
