#pragma once

#include "modules/monitor/MonitorTypes.h"

#include <QByteArray>

#include <cstddef>
#include <vector>

namespace ProcessListing {

// The listing shows at most this many processes.
inline constexpr std::size_t limit = 5;

// The busiest processes from the text of a process listing (lines of "percentage resident-KiB
// name", busiest first): the first five non-empty lines, each split at spaces into three fields
// with the name keeping its inner spaces; an unreadable line is skipped. A decimal comma in the
// percentage reads as a point.
std::vector<ProcInfo> parse(const QByteArray& output);

} // namespace ProcessListing
