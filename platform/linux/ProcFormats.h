#pragma once

#include "platform/HostStatistics.h"

#include <QByteArray>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ifaddrs;

// The Linux kernel's text formats read by the monitor's Linux source, turned into what the
// monitor's logic expects of the platform. Pure functions over recorded text, no file access.
namespace ProcFormats {

// The first "cpu" line of /proc/stat as the four counters of all processors together:
// user (guest time already inside), nice (guest nice inside), system = system + irq + softirq
// (work the kernel does), idle = idle + iowait + steal (time this machine ran nothing: waiting
// for I/O, or held back by the hypervisor).
std::optional<CpuLoadInfo> parseStat(std::string_view text);

// /proc/meminfo in pages of `pageSize` bytes:
//   internal    = AnonPages (private anonymous memory of processes);
//   purgeable   = 0 (Linux keeps no memory that applications marked as discardable);
//   wired       = KernelStack + PageTables + SecPageTables + SUnreclaim + Percpu (kernel memory
//                 that can be neither paged out nor reclaimed);
//   compressor  = Zswap (the compressed pool; a system without zswap has none).
// Nothing when the text has no "MemTotal" or "AnonPages" line.
std::optional<VmStatistics64> parseMeminfo(std::string_view text, std::uint64_t pageSize);
// "MemTotal" in bytes; 0 when absent.
std::uint64_t memTotal(std::string_view text);

// The entries of a getifaddrs list. Linux reports link-level entries as AF_PACKET with its
// 32-bit rtnl_link_stats; they come out as the link-level family with their byte counters.
std::vector<InterfaceEntry> interfaceEntries(const ifaddrs* list);

// One folder of /sys/class/power_supply: its name and the trimmed contents of its attribute files.
struct PowerSupply {
    std::string name;
    std::map<std::string, std::string> attributes;
};
// One power-source description per battery, in the order given, with the keys the monitor reads:
// "Type" ("InternalBattery" for a system battery, "Accessory" for a device's own), "Current
// Capacity" and "Max Capacity" (the kernel's percentage over 100, else energy, else charge),
// "Is Charging", "Power Source State" ("AC Power" while a mains or USB supply is online, or,
// without one, while the battery is charging or full), "Time to Empty" and "Time to Full
// Charge" in minutes (−1 when unknown). An absent battery (present = 0) has no capacities.
std::vector<std::optional<PowerSourceDescription>> powerSources(const std::vector<PowerSupply>& supplies);

// What the listing needs from one /proc/PID/stat.
struct ProcessSample {
    int pid = 0;
    std::string name;
    std::uint64_t cpuTicks = 0;      // utime + stime
    std::uint64_t startTime = 0;     // in ticks after boot; tells a reused pid apart
    std::uint64_t residentPages = 0; // rss

    bool operator==(const ProcessSample&) const = default;
};
std::optional<ProcessSample> parsePidStat(std::string_view text);

// The process listing between two snapshots taken `elapsed` seconds apart: one line per process of
// `now` with its processor share over that interval ("%.1f", one busy core is 100), its resident
// KiB and its name, busiest first (then larger, then lower pid), no header. A process absent from
// `previous`, or whose pid was reused, is measured from zero.
QByteArray listing(const std::vector<ProcessSample>& previous, const std::vector<ProcessSample>& now,
                   double elapsed, double ticksPerSecond, std::uint64_t pageSize);

} // namespace ProcFormats
