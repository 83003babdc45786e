/*
 * Collects raw system figures from the proc and sys trees and from libc calls, and passes most of
 * them to ProcFormats to be turned into values. CPU and memory figures come through two files kept
 * open and one shared text buffer, while power supplies and processes are found by walking
 * folders. The process listing is a difference between two snapshots: each successful call leaves
 * its snapshot as the start of the next measurement, and also stores this process's own line for a
 * separate getter. A source that cannot be read gives an empty optional, except a missing power
 * supply folder, which gives an empty list.
 */
#include "platform/linux/LinuxHostStatistics.h"

#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

std::string path(const QString& root, const char* rest) {
    return root.toStdString() + rest;
}

// Reads a whole small file at `dirfd`/`name` into `into`; false when it cannot be read.
bool readAt(int dirfd, const char* name, std::string& into) {
    // Opening relative to the folder's descriptor keeps the reads in the folder already opened,
    // even if its path changes meanwhile.
    const int fd = ::openat(dirfd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    into.clear();
    char chunk[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got > 0) {
            into.append(chunk, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Only a clean end of file counts as success. After an error `into` may hold part of the
        // text, so callers use it only when the result is true.
        ok = got == 0;
        break;
    }
    ::close(fd);
    return ok;
}

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\n");
    if (begin == std::string::npos)
        return {};
    // Both positions are inclusive, hence the + 1: in "Full\n" begin is 0 and end is 3, giving 4
    // characters.
    const auto end = text.find_last_not_of(" \t\n");
    return text.substr(begin, end - begin + 1);
}

// The attribute files of a power supply that the description reads.
constexpr const char* supplyAttributes[] = {
    "type",      "scope",       "present",           "status",          "online",
    "capacity",  "energy_now",  "energy_full",       "charge_now",      "charge_full",
    "power_now", "current_now", "time_to_empty_now", "time_to_full_now"};

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

LinuxHostStatistics::LinuxHostStatistics() : LinuxHostStatistics(Options{}) {}

// `options_` is declared before the kept files, so it is already initialised when their paths are
// built from procRoot. sysconf reports failure as -1; the lower bound of 1 keeps that from
// becoming a huge unsigned page size or a negative tick rate.
LinuxHostStatistics::LinuxHostStatistics(Options options)
    : options_(std::move(options))
    , pageSize_(static_cast<std::uint64_t>(std::max(1L, ::sysconf(_SC_PAGESIZE))))
    , ticksPerSecond_(static_cast<double>(std::max(1L, ::sysconf(_SC_CLK_TCK))))
    , stat_(path(options_.procRoot, "/stat"))
    , meminfo_(path(options_.procRoot, "/meminfo")) {
    if (!options_.clock)
        options_.clock = steadySeconds;
    if (!options_.wait)
        options_.wait = [](double seconds) {
            std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        };
    // The installed memory is read once; MemTotal is the memory the kernel manages.
    if (meminfo_.read(buffer_))
        physicalMemory_ = ProcFormats::memTotal(buffer_);
}

LinuxHostStatistics::~LinuxHostStatistics() = default;

LinuxHostStatistics::KeptFile::~KeptFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Fills `into` with the whole file, opening it on first use. The string is first stretched to at
// least 8192 bytes as read space and cut to the real length at the end; reusing the same string
// lets later passes avoid most allocations.
bool LinuxHostStatistics::KeptFile::read(std::string& into) {
    if (fd_ < 0)
        fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    // A /proc file read again from offset 0 is generated afresh.
    into.resize(std::max<std::size_t>(into.capacity(), 8192));
    std::size_t used = 0;
    for (;;) {
        // The buffer must have room before each pread: a request for zero bytes would return 0 and
        // look like the end of the file. A full 8192 bytes therefore grows to 16384 first.
        if (used == into.size())
            into.resize(into.size() * 2);
        const ssize_t got = ::pread(fd_, into.data() + used, into.size() - used, static_cast<off_t>(used));
        if (got > 0) {
            used += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // Dropping the descriptor makes the next call open the file anew instead of repeating the
        // failure on the same one.
        if (got < 0) {
            ::close(fd_);
            fd_ = -1;
            return false;
        }
        break;
    }
    into.resize(used);
    return true;
}

std::optional<CpuLoadInfo> LinuxHostStatistics::cpuLoadInfo() {
    if (!stat_.read(buffer_))
        return std::nullopt;
    return ProcFormats::parseStat(buffer_);
}

std::optional<VmStatistics64> LinuxHostStatistics::vmStatistics64() {
    if (!meminfo_.read(buffer_))
        return std::nullopt;
    return ProcFormats::parseMeminfo(buffer_, pageSize_);
}

std::optional<std::vector<InterfaceEntry>> LinuxHostStatistics::interfaceAddresses() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    // The entries are built while the list still exists; freeifaddrs then releases all of it at
    // once.
    std::vector<InterfaceEntry> entries = ProcFormats::interfaceEntries(list);
    ::freeifaddrs(list);
    return entries;
}

std::optional<VolumeCapacities> LinuxHostStatistics::volumeCapacities(const QString& volumePath) {
    struct statvfs info {};
    if (::statvfs(volumePath.toLocal8Bit().constData(), &info) != 0)
        return std::nullopt;
    const auto bytes = [&info](std::uint64_t blocks) {
        // statvfs counts blocks in units of f_frsize, so 1000 blocks of 4096 make 4096000 bytes.
        // The cap keeps a product above INT64_MAX from turning negative in the signed result.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(blocks * info.f_frsize, INT64_MAX));
    };
    // The space an ordinary user may still fill stands for the space available for important use.
    return VolumeCapacities{bytes(info.f_blocks), bytes(info.f_bavail)};
}

std::optional<std::vector<std::optional<PowerSourceDescription>>> LinuxHostStatistics::powerSources() {
    const std::string folder = path(options_.sysRoot, "/class/power_supply");
    DIR* dir = ::opendir(folder.c_str());
    // A system without the class has no power sources at all, which is not a failure.
    if (!dir)
        return std::vector<std::optional<PowerSourceDescription>>{};
    std::vector<ProcFormats::PowerSupply> supplies;
    std::string text;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // O_DIRECTORY refuses anything that is not a folder, and such an entry is skipped without
        // failing the others.
        const int supplyFd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (supplyFd < 0)
            continue;
        ProcFormats::PowerSupply supply{entry->d_name, {}};
        for (const char* attribute : supplyAttributes) {
            // Supplies differ in the attributes they offer, so an unreadable one is simply absent
            // from the map rather than stored empty.
            if (readAt(supplyFd, attribute, text))
                supply.attributes.emplace(attribute, trimmed(text));
        }
        ::close(supplyFd);
        supplies.push_back(std::move(supply));
    }
    ::closedir(dir);
    // readdir promises no order; sorting by name keeps the sources in the same order from one pass
    // to the next.
    std::sort(
        supplies.begin(), supplies.end(),
        [](const ProcFormats::PowerSupply& a, const ProcFormats::PowerSupply& b) { return a.name < b.name; });
    return ProcFormats::powerSources(supplies);
}

std::optional<std::vector<ProcFormats::ProcessSample>> LinuxHostStatistics::snapshot() const {
    const std::string root = options_.procRoot.toStdString();
    DIR* dir = ::opendir(root.c_str());
    if (!dir)
        return std::nullopt;
    std::vector<ProcFormats::ProcessSample> samples;
    std::string text;
    while (const dirent* entry = ::readdir(dir)) {
        // Process folders are named by their number, which never starts with 0, so this passes
        // over "self", "meminfo" and the dot entries.
        if (entry->d_name[0] < '1' || entry->d_name[0] > '9')
            continue;
        // "/stat" and the closing zero need 6 bytes beyond the longest name, which the 8 extra
        // bytes cover.
        char name[sizeof entry->d_name + 8];
        std::snprintf(name, sizeof name, "%s/stat", entry->d_name);
        // A process that ended since the folder was listed costs its own line only.
        if (!readAt(::dirfd(dir), name, text))
            continue;
        if (auto sample = ProcFormats::parsePidStat(text))
            samples.push_back(std::move(*sample));
    }
    ::closedir(dir);
    return samples;
}

// Takes no snapshot itself: it returns the line stored by the last completed processListing, and
// nothing before the first. It waits while a listing is in progress, since both hold the same
// lock.
std::optional<QByteArray> LinuxHostStatistics::ownProcessListing() {
    const std::lock_guard guard(listingLock_);
    return ownLine_;
}

// The lock is held for the whole call, the pause included, so an overlapping caller waits and then
// measures from the snapshot this call leaves behind.
std::optional<QByteArray> LinuxHostStatistics::processListing() {
    const std::lock_guard guard(listingLock_);
    // With the default limit of 15, a snapshot taken at 100 still serves at 115 but is dropped at
    // 116.
    if (previous_ && options_.clock() - previousAt_ > options_.staleAfter)
        previous_.reset();
    if (!previous_) {
        previous_ = snapshot();
        if (!previous_)
            return std::nullopt;
        previousAt_ = options_.clock();
        options_.wait(options_.firstListingPause);
    }
    auto now = snapshot();
    // A failure here leaves `previous_` and `ownLine_` as they were, so a later call can still
    // measure from the earlier snapshot.
    if (!now)
        return std::nullopt;
    // The time is read after the snapshot, just as for `previousAt_`, so both ends of the interval
    // are taken alike: 100 and 102 give 2 seconds.
    const double at = options_.clock();
    QByteArray text = ProcFormats::listing(*previous_, *now, at - previousAt_, ticksPerSecond_, pageSize_);
    // Our own line, from the same two snapshots: measured exactly as every other process.
    const int self = ::getpid();
    const auto own = [self](const std::vector<ProcFormats::ProcessSample>& samples) {
        std::vector<ProcFormats::ProcessSample> mine;
        for (const ProcFormats::ProcessSample& sample : samples) {
            if (sample.pid == self)
                mine.push_back(sample);
        }
        return mine;
    };
    const std::vector<ProcFormats::ProcessSample> ownNow = own(*now);
    // The own line is absent when the tree holds no entry for our pid, as may happen with a
    // recorded one.
    ownLine_ = ownNow.empty() ? std::nullopt
                              : std::optional<QByteArray>(ProcFormats::listing(
                                    own(*previous_), ownNow, at - previousAt_, ticksPerSecond_, pageSize_));
    // Replaced only now, because both listings above still needed the old snapshot.
    previous_ = std::move(now);
    previousAt_ = at;
    return text;
}
