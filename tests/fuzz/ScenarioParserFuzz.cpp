#include "scenario/Parser.h"

#include <cstddef>
#include <cstdint>

// Scenario files are written by hand: every line is checked before anything runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)scenario::parseScenario(text);
    return 0;
}
