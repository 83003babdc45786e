#pragma once

#include "platform/HostStatistics.h"
#include "platform/linux/ProcFormats.h"

#include <QString>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// The monitor's figures on Linux: /proc/stat, /proc/meminfo, getifaddrs, statvfs and
// /sys/class/power_supply, read raw here and parsed by ProcFormats. The process listing is built
// from /proc/PID/stat without starting a process, each share measured since the previous listing.
class LinuxHostStatistics final : public HostStatistics {
public:
    struct Options {
        // The folders standing for /proc and /sys (tests point them at recorded trees).
        QString procRoot = QStringLiteral("/proc");
        QString sysRoot = QStringLiteral("/sys");
        // The first listing has no previous one, so it measures over this pause.
        double firstListingPause = 0.25;
        // A previous listing older than this (the panel was closed meanwhile) would average over
        // the whole gap, so the listing measures over the short pause again. Longer than any
        // sampling interval, so listings while the panel is open always chain.
        double staleAfter = 15;
        // Monotonic seconds, and a way to wait; the real clock and sleep unless replaced.
        std::function<double()> clock;
        std::function<void(double)> wait;
    };

    LinuxHostStatistics();
    explicit LinuxHostStatistics(Options options);
    ~LinuxHostStatistics() override;
    LinuxHostStatistics(const LinuxHostStatistics&) = delete;
    LinuxHostStatistics& operator=(const LinuxHostStatistics&) = delete;

    std::uint64_t physicalMemory() const override { return physicalMemory_; }
    std::uint64_t pageSize() const override { return pageSize_; }
    std::optional<CpuLoadInfo> cpuLoadInfo() override;
    std::optional<VmStatistics64> vmStatistics64() override;
    std::optional<std::vector<InterfaceEntry>> interfaceAddresses() override;
    std::optional<VolumeCapacities> volumeCapacities(const QString& path) override;
    std::optional<std::vector<std::optional<PowerSourceDescription>>> powerSources() override;
    std::optional<QByteArray> processListing() override;
    std::optional<QByteArray> ownProcessListing() override;

private:
    // A /proc file kept open between passes; each read starts again at offset 0.
    class KeptFile {
    public:
        explicit KeptFile(std::string path) : path_(std::move(path)) {}
        ~KeptFile();
        KeptFile(const KeptFile&) = delete;
        KeptFile& operator=(const KeptFile&) = delete;
        bool read(std::string& into);

    private:
        std::string path_;
        int fd_ = -1;
    };

    std::optional<std::vector<ProcFormats::ProcessSample>> snapshot() const;

    Options options_;
    std::uint64_t pageSize_;
    std::uint64_t physicalMemory_ = 0;
    double ticksPerSecond_;
    KeptFile stat_;
    KeptFile meminfo_;
    std::string buffer_;

    // Listings may overlap on background threads; the previous snapshot is theirs to share.
    std::mutex listingLock_;
    std::optional<std::vector<ProcFormats::ProcessSample>> previous_;
    double previousAt_ = 0;
    std::optional<QByteArray> ownLine_;
};
