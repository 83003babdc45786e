#pragma once

#include "modules/monitor/MonitorTypes.h"
#include "platform/HostStatistics.h"

#include <optional>
#include <vector>

namespace PowerSources {

// The internal battery from the list of power-source descriptions: the first source typed
// "InternalBattery" with an integer current and a positive integer maximum capacity. Nothing when
// the list is missing or no source qualifies.
std::optional<BatteryInfo>
readBattery(const std::optional<std::vector<std::optional<PowerSourceDescription>>>& sources);

} // namespace PowerSources
