/*
 * Hands out the figures a test has set, and counts processor queries and process listings so that
 * the test can see how often sampling ran.
 */
#include "sim/SimHostStatistics.h"

namespace sim {

std::optional<CpuLoadInfo> SimHostStatistics::cpuLoadInfo() {
    ++passes_;
    return ticks;
}

std::optional<VmStatistics64> SimHostStatistics::vmStatistics64() {
    return vm;
}

std::optional<std::vector<InterfaceEntry>> SimHostStatistics::interfaceAddresses() {
    return interfaces;
}

std::optional<VolumeCapacities> SimHostStatistics::volumeCapacities(const QString&) {
    return volume;
}

std::optional<std::vector<std::optional<PowerSourceDescription>>> SimHostStatistics::powerSources() {
    return sources;
}

std::optional<QByteArray> SimHostStatistics::processListing() {
    // Guards the counter that listings() reads under the same lock, so the two may run on
    // different threads.
    const std::lock_guard guard(lock_);
    ++listings_;
    return listing;
}

int SimHostStatistics::listings() const {
    const std::lock_guard guard(lock_);
    return listings_;
}

} // namespace sim
