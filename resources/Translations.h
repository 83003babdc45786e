#pragma once

#include <QHash>
#include <QStringView>

#include <cstddef>
#include <span>
#include <string_view>

// The English and Polish texts of every Russian source text the interface shows. The Russian text
// is the key; the table is compiled in and its maps are built once, on first use.
namespace Translations {

struct Row {
    std::u16string_view russian;
    std::u16string_view english;
    std::u16string_view polish;
};

// The summary of the screenshots page; the settings window looks it up by this exact text.
inline constexpr std::u16string_view screenshotsSummary =
    u"Удобнее системного снимка экрана: выделите область, рисуйте прямо на ней и копируйте одной "
    u"клавишей.";

// Every row, in the table's order.
std::span<const Row> rows();
// The rows of the program's life on the desktop (command line, own cost), in a table of their own.
std::span<const Row> desktopRows();

// Russian source text -> translation. Built once under a once-only guard, read-only afterwards,
// so any thread may read them. Keys and values point into the compiled-in table.
using Map = QHash<QStringView, QStringView>;
const Map& english();
const Map& polish();

// A repeated Russian key would make one of its translations unreachable, so the table checks
// this at compile time.
constexpr bool hasUniqueKeys(std::span<const Row> table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = i + 1; j < table.size(); ++j)
            if (table[i].russian == table[j].russian)
                return false;
    return true;
}

} // namespace Translations
