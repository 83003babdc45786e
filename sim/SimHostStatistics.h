#pragma once

#include "platform/HostStatistics.h"

#include <mutex>

namespace sim {

// Host figures set by a test: each query returns the value set last (nothing means the query
// fails), and counts how often it was asked.
class SimHostStatistics final : public HostStatistics {
public:
    std::uint64_t physicalMemory() const override { return memory; }
    std::uint64_t pageSize() const override { return page; }
    std::optional<CpuLoadInfo> cpuLoadInfo() override;
    std::optional<VmStatistics64> vmStatistics64() override;
    std::optional<std::vector<InterfaceEntry>> interfaceAddresses() override;
    std::optional<VolumeCapacities> volumeCapacities(const QString& path) override;
    std::optional<std::vector<std::optional<PowerSourceDescription>>> powerSources() override;
    std::optional<QByteArray> processListing() override;
    std::optional<QByteArray> ownProcessListing() override { return ownListing; }

    std::uint64_t memory = 8ULL << 30;
    std::uint64_t page = 16384;
    std::optional<CpuLoadInfo> ticks = CpuLoadInfo{};
    std::optional<VmStatistics64> vm = VmStatistics64{};
    std::optional<std::vector<InterfaceEntry>> interfaces = std::vector<InterfaceEntry>{};
    std::optional<VolumeCapacities> volume = VolumeCapacities{};
    std::optional<std::vector<std::optional<PowerSourceDescription>>> sources =
        std::vector<std::optional<PowerSourceDescription>>{};
    std::optional<QByteArray> listing;
    std::optional<QByteArray> ownListing;

    // Sampling passes so far (counted by the processor query, the first of each pass).
    int passes() const { return passes_; }
    int listings() const;

private:
    int passes_ = 0;
    mutable std::mutex lock_;
    int listings_ = 0;
};

} // namespace sim
