#include "modules/monitor/PowerSources.h"
#include "platform/linux/ProcFormats.h"
#include "tests/fuzz/Lines.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// /sys/class/power_supply as lines "SUPPLY/ATTRIBUTE=VALUE" (a driver may write anything there),
// turned into power-source descriptions and read back as the battery the monitor shows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ProcFormats::PowerSupply> supplies;
    forEachLine(text, [&supplies](std::string_view line) {
        const std::size_t slash = line.find('/');
        const std::size_t equals = line.find('=', slash == std::string_view::npos ? 0 : slash);
        if (slash == std::string_view::npos || equals == std::string_view::npos)
            return;
        const std::string name(line.substr(0, slash));
        if (supplies.empty() || supplies.back().name != name)
            supplies.push_back({name, {}});
        supplies.back().attributes[std::string(line.substr(slash + 1, equals - slash - 1))] =
            std::string(line.substr(equals + 1));
    });
    (void)PowerSources::readBattery(ProcFormats::powerSources(supplies));
    return 0;
}
