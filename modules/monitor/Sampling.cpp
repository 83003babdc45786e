/*
 * Derives the monitor's figures from raw host samples without keeping any state between calls. CPU
 * shares and network rates need two samples, which the caller supplies, and give nothing when no
 * ticks or time lie between them. Memory, interface and disk figures come from a single sample.
 */
#include "modules/monitor/Sampling.h"

#include <algorithm>
#include <string_view>

void Sampling::appendToHistory(QList<double>& history, double value) {
    history.append(value);
    // The excess is removed from the front, so the newest values remain in chronological order.
    if (static_cast<std::size_t>(history.size()) > historyLimit)
        history.remove(0, history.size() - static_cast<qsizetype>(historyLimit));
}

std::optional<Sampling::CpuShares> Sampling::cpuShares(const CpuLoadInfo& previous, const CpuLoadInfo& now) {
    const double user = static_cast<double>(counterDelta(now.user, previous.user));
    const double system = static_cast<double>(counterDelta(now.system, previous.system));
    const double idle = static_cast<double>(counterDelta(now.idle, previous.idle));
    const double nice = static_cast<double>(counterDelta(now.nice, previous.nice));
    const double sum = user + system + idle + nice;
    // The sum is zero when no counter grew, and the divisions below need it positive.
    if (!(sum > 0))
        return std::nullopt;
    CpuShares shares;
    // Deltas of user 20, nice 5, system 15 and idle 60 sum to 100: user is 0.25, system 0.15 and
    // total 0.40.
    shares.user = (user + nice) / sum;
    shares.system = system / sum;
    // With no idle time, rounding in the two divisions could push the sum slightly above 1.
    shares.total = std::min(shares.user + shares.system, 1.0);
    return shares;
}

Sampling::MemoryFigures Sampling::memoryFigures(const VmStatistics64& stats, std::uint64_t pageSize) {
    MemoryFigures figures;
    // The page counts are unsigned, so subtracting a larger purgeable count would wrap to a huge
    // value.
    figures.app = stats.internalPages > stats.purgeablePages
                      ? (stats.internalPages - stats.purgeablePages) * pageSize
                      : 0;
    figures.wired = stats.wiredPages * pageSize;
    figures.compressed = stats.compressorPages * pageSize;
    figures.used = figures.app + figures.wired + figures.compressed;
    return figures;
}

bool Sampling::isCountedInterface(const InterfaceEntry& entry) {
    if (entry.family != InterfaceEntry::linkLevelFamily || !entry.data)
        return false;
    if ((entry.flags & InterfaceEntry::upFlag) == 0)
        return false;
    const std::string_view name = entry.name;
    constexpr std::string_view physical[] = {"en", "pdp_ip", "eth", "wl", "ww"};
    // Names match by prefix: "en0" and "enp3s0" count, while "lo" and "utun0" match nothing.
    return std::any_of(std::begin(physical), std::end(physical),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

Sampling::NetTotals Sampling::interfaceTotals(const std::vector<InterfaceEntry>& entries) {
    NetTotals totals;
    for (const InterfaceEntry& entry : entries) {
        if (!isCountedInterface(entry))
            continue;
        // `isCountedInterface()` has already checked that `data` is present. The 64-bit totals
        // leave room for several 32-bit counters.
        totals.in += entry.data->receivedBytes;
        totals.out += entry.data->sentBytes;
    }
    return totals;
}

std::optional<Sampling::NetRates> Sampling::netRates(const NetTotals& previous, const NetTotals& now,
                                                     double elapsed) {
    // The negated comparison rejects NaN as well as zero and negative times.
    if (!(elapsed > 0))
        return std::nullopt;
    // A total below its baseline reads as no traffic rather than as a huge unsigned difference.
    const auto rate = [elapsed](std::uint64_t current, std::uint64_t before) {
        // Growing from 3,000,000 to 5,000,000 bytes in 2 seconds gives 1,000,000 bytes per second.
        return current >= before ? static_cast<double>(current - before) / elapsed : 0.0;
    };
    return NetRates{rate(now.in, previous.in), rate(now.out, previous.out)};
}

Sampling::DiskFigures Sampling::diskFigures(const std::optional<VolumeCapacities>& capacities) {
    if (!capacities)
        return {};
    return {capacities->total.value_or(0), capacities->availableForImportantUsage.value_or(0)};
}
