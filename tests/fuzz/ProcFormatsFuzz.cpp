#include "modules/monitor/ProcessListing.h"
#include "platform/linux/ProcFormats.h"
#include "tests/fuzz/Lines.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

// The kernel's /proc texts as the monitor reads them: the first eight bytes are the seconds
// between two listings (as a double), the rest is read as /proc/stat, /proc/meminfo and, line by
// line, as /proc/PID/stat files whose samples are then listed and the listing parsed back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double elapsed = 2.0;
    if (size >= sizeof elapsed) {
        std::memcpy(&elapsed, data, sizeof elapsed);
        data += sizeof elapsed;
        size -= sizeof elapsed;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ProcFormats::parseStat(text);
    (void)ProcFormats::parseMeminfo(text, 4096);
    (void)ProcFormats::memTotal(text);

    std::vector<ProcFormats::ProcessSample> previous;
    std::vector<ProcFormats::ProcessSample> now;
    forEachLine(text, [&](std::string_view line) {
        if (const auto sample = ProcFormats::parsePidStat(line)) {
            // Every other line is the earlier snapshot, so shares are measured between the two.
            (now.size() > previous.size() ? previous : now).push_back(*sample);
        }
    });
    const QByteArray listing = ProcFormats::listing(previous, now, elapsed, 100, 4096);
    (void)ProcessListing::parse(listing);
    return 0;
}
