#pragma once

#include "tests/core/QStringPrinting.h"
#include "ui/Page.h"

#include <ostream>

// Pages print as their raw value in failure messages and CTest's listing.
inline void PrintTo(const Page& page, std::ostream* out) {
    *out << page.rawValue().toStdString();
}
