/*
 * Turns text already read from /proc, together with power supply attributes and a getifaddrs list,
 * into counters, page counts and descriptions, and prints process samples as a sorted listing. The
 * line parsers narrow a string_view and pull unsigned numbers off its front with nextNumber, so
 * each call continues where the last one stopped. A missing required field makes the whole result
 * empty, while an optional one counts as zero or stays unset. parsePidStat yields the samples that
 * listing later pairs by pid and start time. No function keeps state between calls: listing is
 * handed both snapshots.
 */
#include "platform/linux/ProcFormats.h"

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

// Consumes one unsigned decimal number after any spaces; nothing when there is none.
std::optional<std::uint64_t> nextNumber(std::string_view& text) {
    // from_chars accepts neither leading blanks nor a sign here, so the blanks are skipped first.
    // They are removed from the caller's view on success alone; a failed call leaves it untouched.
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    std::uint64_t value = 0;
    const char* begin = text.data() + at;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    // This also covers a number too large for 64 bits, which is treated like no number at all.
    if (error != std::errc() || end == begin)
        return std::nullopt;
    // The view now starts right after the last digit, so a repeated call reads the next column.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::string_view firstLine(std::string_view text) {
    // The result is a view into the same buffer without its newline; text that has no newline is
    // returned whole.
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end);
}

// The values of `keys` in the "Key:   value kB" lines of /proc/meminfo, in KiB, in one pass.
template <std::size_t N>
std::array<std::optional<std::uint64_t>, N> meminfoValues(std::string_view text,
                                                          const std::array<std::string_view, N>& keys) {
    std::array<std::optional<std::uint64_t>, N> values;
    std::size_t at = 0;
    while (at < text.size()) {
        std::string_view line = firstLine(text.substr(at));
        // Advancing before the checks below lets them use continue without reading the same line
        // again. After a last line without a newline, `at` ends one past the size, and the loop
        // condition stops before substr sees it.
        at += line.size() + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view key = line.substr(0, colon);
        for (std::size_t i = 0; i < N; ++i) {
            // The whole key is compared, so "AnonPages" does not pick up "AnonHugePages".
            if (key == keys[i]) {
                line.remove_prefix(colon + 1);
                // Reading stops at the blank before "kB". A key without a number stays unset, and
                // if a key occurs twice the later line wins.
                values[i] = nextNumber(line);
                break;
            }
        }
    }
    return values;
}

std::optional<std::int64_t> attributeNumber(const ProcFormats::PowerSupply& supply, const std::string& key) {
    const auto it = supply.attributes.find(key);
    if (it == supply.attributes.end())
        return std::nullopt;
    std::int64_t value = 0;
    const std::string& text = it->second;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole attribute: "57" and "-3" pass, while "57%" and an empty text
    // give nothing.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string attributeText(const ProcFormats::PowerSupply& supply, const std::string& key) {
    const auto it = supply.attributes.find(key);
    // An absent attribute and an empty one look the same to the callers, which compare the text
    // with fixed words.
    return it == supply.attributes.end() ? std::string() : it->second;
}

bool isExternalSupply(const ProcFormats::PowerSupply& supply) {
    const std::string type = attributeText(supply, "type");
    // The prefix test takes in the more specific types too, such as "USB_C" or "USB_PD".
    return type == "Mains" || type.starts_with("USB");
}

// Minutes from a present, positive quantity and rate ("how long at this pace"); −1 otherwise,
// also when the kernel's numbers give more minutes than any battery lasts.
qint64 minutesAt(std::optional<std::int64_t> amount, std::optional<std::int64_t> rate) {
    // A zero amount is valid and gives 0 minutes; a zero rate is refused because it would divide
    // by zero.
    if (!amount || !rate || *amount < 0 || *rate <= 0)
        return -1;
    // The rate is per hour, hence the 60: an amount of 30,000,000 at a rate of 15,000,000 gives 2
    // hours, or 120 minutes.
    const double minutes = static_cast<double>(*amount) / static_cast<double>(*rate) * 60.0;
    constexpr double longest = 1e9;
    // The limit is tested before rounding, so llround is not given a value outside its range.
    return minutes <= longest ? static_cast<qint64>(std::llround(minutes)) : -1;
}

qint64 secondsToMinutes(std::optional<std::int64_t> seconds) {
    // Whole minutes, rounded down: 150 seconds give 2, and 59 give 0, which remainingMinutes
    // treats as no estimate.
    return seconds && *seconds > 0 ? *seconds / 60 : -1;
}

// The remaining minutes in one direction, from the kernel's own estimate or else from the energy
// (or charge) still to go and the present power (or current).
qint64 remainingMinutes(const ProcFormats::PowerSupply& battery, bool towardsFull) {
    const qint64 reported =
        secondsToMinutes(attributeNumber(battery, towardsFull ? "time_to_full_now" : "time_to_empty_now"));
    if (reported > 0)
        return reported;
    const auto energyNow = attributeNumber(battery, "energy_now");
    const auto energyFull = attributeNumber(battery, "energy_full");
    const auto chargeNow = attributeNumber(battery, "charge_now");
    const auto chargeFull = attributeNumber(battery, "charge_full");
    // Towards empty, the amount to go is what is left now; towards full it is the gap. With
    // 50,000,000 full and 20,000,000 now, 30,000,000 are to go, which takes 120 minutes at
    // 15,000,000. A level above full gives a negative gap, which minutesAt turns into −1.
    const auto toGo = [towardsFull](std::optional<std::int64_t> now,
                                    std::optional<std::int64_t> full) -> std::optional<std::int64_t> {
        if (!towardsFull)
            return now;
        std::int64_t left = 0;
        // The files hold whatever the driver wrote; a difference beyond 64 bits means nothing.
        if (!now || !full || __builtin_sub_overflow(*full, *now, &left))
            return std::nullopt;
        return left;
    };
    // Energy goes with power and charge with current, because the units cancel only within a pair.
    // The charge pair is tried when this one gives no positive time.
    const qint64 byEnergy = minutesAt(toGo(energyNow, energyFull), attributeNumber(battery, "power_now"));
    if (byEnergy > 0)
        return byEnergy;
    return minutesAt(toGo(chargeNow, chargeFull), attributeNumber(battery, "current_now"));
}

PowerSourceDescription describe(const ProcFormats::PowerSupply& battery, std::optional<bool> externalOnline) {
    PowerSourceDescription description;
    const bool device = attributeText(battery, "scope") == "Device";
    description.insert(QStringLiteral("Type"),
                       device ? QStringLiteral("Accessory") : QStringLiteral("InternalBattery"));
    description.insert(QStringLiteral("Name"), QString::fromStdString(battery.name));
    // A missing "present" attribute does not compare equal to 0, so such a battery is taken as
    // present. An absent one keeps just its type and name.
    if (attributeNumber(battery, "present") == 0)
        return description;

    const auto capacity = attributeNumber(battery, "capacity");
    const auto energyNow = attributeNumber(battery, "energy_now");
    const auto energyFull = attributeNumber(battery, "energy_full");
    const auto chargeNow = attributeNumber(battery, "charge_now");
    const auto chargeFull = attributeNumber(battery, "charge_full");
    // Both numbers come from the same source, so their ratio stays meaningful whichever unit was
    // found.
    std::optional<std::pair<std::int64_t, std::int64_t>> current;
    if (capacity)
        current = {*capacity, 100};
    else if (energyNow && energyFull)
        current = {*energyNow, *energyFull};
    else if (chargeNow && chargeFull)
        current = {*chargeNow, *chargeFull};
    if (current) {
        description.insert(QStringLiteral("Current Capacity"), static_cast<qint64>(current->first));
        description.insert(QStringLiteral("Max Capacity"), static_cast<qint64>(current->second));
    }

    const std::string status = attributeText(battery, "status");
    const bool charging = status == "Charging";
    description.insert(QStringLiteral("Is Charging"), charging);
    // An external supply's word wins over the battery's status, even when it says offline while
    // the status is "Full". The status decides when no such supply was listed.
    const bool onAC =
        externalOnline ? *externalOnline : charging || status == "Full" || status == "Not charging";
    description.insert(QStringLiteral("Power Source State"),
                       onAC ? QStringLiteral("AC Power") : QStringLiteral("Battery Power"));
    // At most one of the two times is worked out, since the status names one direction; "Full" or
    // an unknown status leaves both at −1.
    description.insert(QStringLiteral("Time to Empty"),
                       status == "Discharging" ? remainingMinutes(battery, false) : qint64(-1));
    description.insert(QStringLiteral("Time to Full Charge"),
                       charging ? remainingMinutes(battery, true) : qint64(-1));
    return description;
}

// Control characters would break the one-line-per-process format.
std::string printable(std::string_view name) {
    // Bytes from 0x80 up are kept, so UTF-8 names survive. The cast matters where char is signed:
    // without it those bytes would be negative and count as below 0x20.
    std::string result(name);
    for (char& c : result)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return result;
}

} // namespace

std::optional<CpuLoadInfo> ProcFormats::parseStat(std::string_view text) {
    std::string_view line = firstLine(text);
    // The space after "cpu" rules out the lines of single processors, such as "cpu0".
    if (!line.starts_with("cpu "))
        return std::nullopt;
    line.remove_prefix(3);
    // user nice system idle [iowait irq softirq steal guest guest_nice]; older kernels stop early.
    std::uint64_t fields[8] = {};
    int count = 0;
    // Reading ends after eight columns, before the guest ones, whose time is already inside user
    // and nice and would be counted twice.
    while (count < 8) {
        const auto value = nextNumber(line);
        if (!value)
            break;
        fields[count++] = *value;
    }
    // The first four columns are required; later ones that the line lacks stay zero in the sums
    // below.
    if (count < 4)
        return std::nullopt;
    CpuLoadInfo info;
    // For "cpu  100 5 40 900 30 2 3 7", user is 100, nice 5, system 40 + 2 + 3 = 45 and idle 900 +
    // 30 + 7 = 937.
    info.user = fields[0];
    info.nice = fields[1];
    info.system = fields[2] + fields[5] + fields[6];
    info.idle = fields[3] + fields[4] + fields[7];
    return info;
}

std::optional<VmStatistics64> ProcFormats::parseMeminfo(std::string_view text, std::uint64_t pageSize) {
    // These names index the result, so their order must match the key list below; a new key has to
    // be added at the same place in both, and the count raised.
    enum { total, anon, kernelStack, pageTables, secPageTables, unreclaimable, percpu, zswap };
    const auto kib = meminfoValues<8>(text, {"MemTotal", "AnonPages", "KernelStack", "PageTables",
                                             "SecPageTables", "SUnreclaim", "Percpu", "Zswap"});
    // MemTotal is required as a sign of a complete text, though its value is not used here. The
    // page size test guards the division in the lambda.
    if (pageSize == 0 || !kib[total] || !kib[anon])
        return std::nullopt;
    const auto pages = [pageSize, &kib](std::initializer_list<int> keys) {
        std::uint64_t sum = 0;
        for (int key : keys)
            sum += kib[static_cast<std::size_t>(key)].value_or(0);
        // The KiB are summed before the division, so rounding down happens once: 6 + 6 KiB make 3
        // pages of 4096 bytes, where rounding each would give 2.
        return sum * 1024 / pageSize;
    };
    VmStatistics64 stats;
    stats.internalPages = pages({anon});
    stats.purgeablePages = 0;
    stats.wiredPages = pages({kernelStack, pageTables, secPageTables, unreclaimable, percpu});
    stats.compressorPages = pages({zswap});
    return stats;
}

std::uint64_t ProcFormats::memTotal(std::string_view text) {
    return meminfoValues<1>(text, {"MemTotal"})[0].value_or(0) * 1024;
}

std::vector<InterfaceEntry> ProcFormats::interfaceEntries(const ifaddrs* list) {
    std::vector<InterfaceEntry> entries;
    // getifaddrs gives one node per address, and nodes are not merged, so an interface with
    // several addresses appears several times under the same name.
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        InterfaceEntry out;
        out.name = entry->ifa_name ? entry->ifa_name : "";
        out.flags = entry->ifa_flags;
        // A node may have no address; it is still listed, with its name and flags and the default
        // family.
        if (entry->ifa_addr) {
            const int family = entry->ifa_addr->sa_family;
            out.family = family == AF_PACKET ? InterfaceEntry::linkLevelFamily : family;
            // ifa_data has the rtnl_link_stats layout for AF_PACKET nodes, so the family must be
            // checked before the cast.
            if (family == AF_PACKET && entry->ifa_data) {
                const auto* stats = static_cast<const rtnl_link_stats*>(entry->ifa_data);
                out.data = InterfaceEntry::Data{stats->rx_bytes, stats->tx_bytes};
            }
        }
        entries.push_back(std::move(out));
    }
    return entries;
}

std::vector<std::optional<PowerSourceDescription>>
ProcFormats::powerSources(const std::vector<PowerSupply>& supplies) {
    // Whether the machine runs on an adapter, when it has a supply that says so.
    std::optional<bool> externalOnline;
    // This pass must finish before any battery is described, because an adapter may come after the
    // battery in the list.
    for (const PowerSupply& supply : supplies) {
        // Three outcomes matter to describe: unset without an external supply, false when none is
        // online, true once one is. A supply without a readable "online" counts as offline.
        if (isExternalSupply(supply))
            externalOnline = externalOnline.value_or(false) || attributeNumber(supply, "online") == 1;
    }
    std::vector<std::optional<PowerSourceDescription>> result;
    for (const PowerSupply& supply : supplies) {
        if (attributeText(supply, "type") == "Battery")
            result.emplace_back(describe(supply, externalOnline));
    }
    return result;
}

std::optional<ProcFormats::ProcessSample> ProcFormats::parsePidStat(std::string_view text) {
    // "pid (name) state ppid …": the name may hold spaces and parentheses, so it ends at the last ')'.
    const std::size_t open = text.find('(');
    // Searching from the end keeps a name such as "a) b" whole in "42 (a) b) S 1".
    const std::size_t close = text.rfind(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open)
        return std::nullopt;
    ProcessSample sample;
    std::string_view head = text.substr(0, open);
    const auto pid = nextNumber(head);
    if (!pid)
        return std::nullopt;
    sample.pid = static_cast<int>(*pid);
    sample.name = printable(text.substr(open + 1, close - open - 1));

    // Fields after the name, counted from 3 (state): utime 14, stime 15, starttime 22, rss 24.
    std::string_view rest = text.substr(close + 1);
    std::size_t at = 0;
    while (at < rest.size() && rest[at] == ' ')
        ++at;
    rest.remove_prefix(std::min(rest.size(), at));
    // The state letter is stepped over, not stored. The view then begins with the blank before
    // field 4.
    const std::size_t stateEnd = rest.find(' ');
    if (stateEnd == std::string_view::npos)
        return std::nullopt;
    rest.remove_prefix(stateEnd);
    std::uint64_t fields[22] = {}; // fields 4 … 25
    // Field n lands at index n − 4. A line that ends before field 25, or holds an unreadable
    // number, is refused as a whole, so a sample is never half filled.
    for (std::uint64_t& field : fields) {
        // Some fields are signed (priority, nice); their magnitude is never needed here.
        std::size_t skip = 0;
        while (skip < rest.size() && rest[skip] == ' ')
            ++skip;
        // Only the sign is dropped, so "-20" is stored as 20. Without this, nextNumber would fail
        // on it and the process would be lost.
        if (skip < rest.size() && rest[skip] == '-')
            rest.remove_prefix(skip + 1);
        const auto value = nextNumber(rest);
        if (!value)
            return std::nullopt;
        field = *value;
    }
    sample.cpuTicks = fields[14 - 4] + fields[15 - 4];
    sample.startTime = fields[22 - 4];
    sample.residentPages = fields[24 - 4];
    return sample;
}

QByteArray ProcFormats::listing(const std::vector<ProcessSample>& previous,
                                const std::vector<ProcessSample>& now, double elapsed, double ticksPerSecond,
                                std::uint64_t pageSize) {
    // The map points into `previous`, which outlives it. If a pid occurs twice there, emplace
    // keeps the first.
    std::unordered_map<int, const ProcessSample*> before;
    before.reserve(previous.size());
    for (const ProcessSample& sample : previous)
        before.emplace(sample.pid, &sample);

    struct Row {
        double cpu;
        std::uint64_t kib;
        const ProcessSample* sample;
    };
    std::vector<Row> rows;
    rows.reserve(now.size());
    // The ticks one core had in the interval: 2 seconds at 100 ticks per second give 200, so the
    // scale is 0.5 and a process that used 50 ticks shows 25.0.
    const double span = elapsed * ticksPerSecond;
    // A span of next to nothing would make every share infinite (and an idle one not a number).
    const double scale = span > 1e-9 && std::isfinite(span) ? 100.0 / span : 0.0;
    for (const ProcessSample& sample : now) {
        std::uint64_t base = 0;
        const auto it = before.find(sample.pid);
        // An equal start time proves it is the same process. Taking the smaller count keeps the
        // unsigned subtraction below from wrapping should the counter have gone back.
        if (it != before.end() && it->second->startTime == sample.startTime)
            base = std::min(it->second->cpuTicks, sample.cpuTicks);
        rows.push_back({static_cast<double>(sample.cpuTicks - base) * scale,
                        sample.residentPages * pageSize / 1024, &sample});
    }
    // The pid as last key makes the order repeatable when shares and sizes are equal. The scale is
    // finite, so no share is NaN, which std::sort could not order.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (a.cpu != b.cpu)
            return a.cpu > b.cpu;
        if (a.kib != b.kib)
            return a.kib > b.kib;
        return a.sample->pid < b.sample->pid;
    });

    QByteArray text;
    text.reserve(static_cast<qsizetype>(rows.size() * 32));
    char buffer[64];
    for (const Row& row : rows) {
        // A share beyond any machine's (a clock that barely moved) is shown at the field's
        // widest, so every line keeps its three fields.
        const double cpu = std::isfinite(row.cpu) ? std::clamp(row.cpu, 0.0, 99999.9) : 99999.9;
        // At its widest this takes 29 characters: 7 for the share, 20 for the largest 64-bit
        // number and 2 blanks. A share of 25.0 with 1200 KiB prints as " 25.0    1200 ".
        const int length = std::snprintf(buffer, sizeof buffer, "%5.1f %7llu ", cpu,
                                         static_cast<unsigned long long>(row.kib));
        if (length <= 0)
            continue;
        text.append(buffer, std::min<qsizetype>(length, qsizetype(sizeof buffer) - 1));
        // The name bypasses the buffer, so its length is not limited by the 64 bytes.
        text.append(row.sample->name.data(), static_cast<qsizetype>(row.sample->name.size()));
        text.append('\n');
    }
    return text;
}
