#pragma once

#include <QString>

#include <cstdint>

// The number formats of the system monitor, also used wherever a byte count is shown.
namespace Fmt {

// How a byte count is scaled: the file style counts in thousands, the memory style in 1024s.
enum class CountStyle { file, memory };

// A byte count with the unit the formatter chooses, in the interface language: "Zero KB",
// "512 bytes", "12 KB", "1.5 MB", "2.25 GB" (English); "Ноль КБ", "12 КБ", "1,5 МБ" (Russian).
// Bytes and KB have no decimals, MB one and larger units two, trailing zeros dropped.
QString byteCount(std::int64_t count, CountStyle style);

// A byte count in binary units ("1.5 MB" for 1 572 864). The unsigned variant clamps at the
// signed 64-bit maximum.
QString bytes(std::int64_t count);
QString bytes(std::uint64_t count);

// A rate in bytes per second in decimal units followed by "/s" in the interface language.
QString rate(double bytesPerSecond);

// A compact rate for the menu bar: "12K" below 1000 KiB/s, otherwise "12.5M" (MiB/s, one
// decimal); no space, no "/s".
QString shortRate(double bytesPerSecond);

// A fraction as a whole percentage, halves away from zero: 0.125 gives "13%".
QString percent(double fraction);

} // namespace Fmt
