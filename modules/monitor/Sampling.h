#pragma once

#include "platform/HostStatistics.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The arithmetic of the monitor's sampling pass: pure functions of two samples, so that every
// delta, ratio and rate is written once and tested with recorded inputs.
namespace Sampling {

// A history keeps at most this many values.
inline constexpr std::size_t historyLimit = 60;

// Appends `value` and drops the oldest values beyond the limit.
void appendToHistory(QList<double>& history, double value);

// The growth of a cumulative counter; 0 when it went below its baseline (a reset or a wrap).
constexpr std::uint64_t counterDelta(std::uint64_t now, std::uint64_t previous) {
    return now >= previous ? now - previous : 0;
}

struct CpuShares {
    double user = 0;   // (user + nice) / all
    double system = 0; // system / all
    double total = 0;  // user + system, at most 1
};
// The shares of the interval between two tick samples; nothing when no tick passed.
std::optional<CpuShares> cpuShares(const CpuLoadInfo& previous, const CpuLoadInfo& now);

struct MemoryFigures {
    std::uint64_t app = 0;
    std::uint64_t wired = 0;
    std::uint64_t compressed = 0;
    std::uint64_t used = 0;
};
MemoryFigures memoryFigures(const VmStatistics64& stats, std::uint64_t pageSize);

// Whether an interface's traffic counts: a link-level entry with data of an interface that is up
// and is a physical network device: macOS "en…" and "pdp_ip…" (mobile data), and on Linux
// "eth…", "wl…" (Wi-Fi) and "ww…" (mobile broadband) besides "en…". Loopback, tunnels, bridges,
// veth pairs and container interfaces never count.
bool isCountedInterface(const InterfaceEntry& entry);

struct NetTotals {
    std::uint64_t in = 0;
    std::uint64_t out = 0;
};
// The sums of the 32-bit counters of the counted entries.
NetTotals interfaceTotals(const std::vector<InterfaceEntry>& entries);

struct NetRates {
    double in = 0;
    double out = 0;
};
// Bytes per second between two totals taken `elapsed` seconds apart; nothing when no time passed.
// A total below its baseline (a counter wrapped) gives 0 for that direction.
std::optional<NetRates> netRates(const NetTotals& previous, const NetTotals& now, double elapsed);

struct DiskFigures {
    std::int64_t total = 0;
    std::int64_t free = 0;
};
// A failed request gives zeros; a missing value gives 0 for itself.
DiskFigures diskFigures(const std::optional<VolumeCapacities>& capacities);

} // namespace Sampling
