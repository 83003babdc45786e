#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// host_statistics HOST_CPU_LOAD_INFO: cumulative ticks of all processors together.
struct CpuLoadInfo {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;

    bool operator==(const CpuLoadInfo&) const = default;
};

// The page counts of host_statistics64 HOST_VM_INFO64 that the monitor reads.
struct VmStatistics64 {
    std::uint64_t internalPages = 0;
    std::uint64_t purgeablePages = 0;
    std::uint64_t wiredPages = 0;
    std::uint64_t compressorPages = 0;

    bool operator==(const VmStatistics64&) const = default;
};

// One entry of getifaddrs. An interface has several entries (one per address); only link-level
// entries carry the interface data with the byte counters.
struct InterfaceEntry {
    // The address family of the link-level entries (AF_LINK).
    static constexpr int linkLevelFamily = 18;
    // IFF_UP.
    static constexpr unsigned upFlag = 1;

    struct Data {
        std::uint32_t receivedBytes = 0; // ifi_ibytes
        std::uint32_t sentBytes = 0;     // ifi_obytes

        bool operator==(const Data&) const = default;
    };

    std::string name;
    unsigned flags = 0;
    std::optional<int> family; // absent when the entry has no address
    std::optional<Data> data;

    bool operator==(const InterfaceEntry&) const = default;
};

// The resource values of a volume; either may be missing.
struct VolumeCapacities {
    std::optional<std::int64_t> total;                      // volumeTotalCapacity
    std::optional<std::int64_t> availableForImportantUsage; // volumeAvailableCapacityForImportantUsage

    bool operator==(const VolumeCapacities&) const = default;
};

// A power source's description: string keys ("Type", "Current Capacity", "Is Charging", ...) with
// strings, integers (qint64) and booleans as values.
using PowerSourceDescription = QVariantMap;

// The host's figures for the system monitor, each delivered as the system reports it.
class HostStatistics {
public:
    virtual ~HostStatistics() = default;

    // NSProcessInfo physicalMemory: installed memory in bytes.
    virtual std::uint64_t physicalMemory() const = 0;
    // vm_kernel_page_size: bytes per page.
    virtual std::uint64_t pageSize() const = 0;
    virtual std::optional<CpuLoadInfo> cpuLoadInfo() = 0;
    virtual std::optional<VmStatistics64> vmStatistics64() = 0;
    // getifaddrs: every entry; nothing when the list cannot be had.
    virtual std::optional<std::vector<InterfaceEntry>> interfaceAddresses() = 0;
    // The capacities of the volume that holds `path`; nothing when the request fails.
    virtual std::optional<VolumeCapacities> volumeCapacities(const QString& path) = 0;
    // IOPSCopyPowerSourcesInfo and its list: one entry per source in list order, each with its
    // description (absent for a source without one); nothing when the info or the list is missing.
    virtual std::optional<std::vector<std::optional<PowerSourceDescription>>> powerSources() = 0;
    // The output of "/bin/ps -Aceo pcpu=,rss=,comm= -r": one line per process with its processor
    // percentage, resident KiB and command name, busiest first, no header. Nothing when the
    // listing cannot be made. Called off the main thread, possibly by several callers at once.
    virtual std::optional<QByteArray> processListing() = 0;
    // This process's own line of a listing ("/bin/ps -o pcpu=,rss=,comm= -p PID"), measured over
    // the same interval as the last processListing(); nothing before the first listing.
    virtual std::optional<QByteArray> ownProcessListing() = 0;
};
