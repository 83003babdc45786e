/*
 * Checks how ProcessListing::parse turns text lines of percent, size in kB and name into entries.
 * A table of single lines covers what is read and what is skipped, and the tests after it cover
 * the limit of five, the identities and broken UTF-8. Each row's name becomes part of the test
 * name through RowName.
 */
#include "modules/monitor/ProcessListing.h"

#include <QFile>

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

namespace {

// One input line with its expected entry. The last two fields matter only when cpu has a value.
struct Line {
    const char* name;
    const char* text;
    std::optional<double> cpu; // nothing: the line is skipped
    double memMB = 0;
    const char* command = "";
};

class ListingLine : public ::testing::TestWithParam<Line> {};

TEST_P(ListingLine, IsReadOrSkipped) {
    const Line& line = GetParam();
    const auto entries = ProcessListing::parse(QByteArray(line.text));
    if (!line.cpu) {
        // An unreadable line leaves no entry at all, not one with zeros.
        EXPECT_TRUE(entries.empty());
        return;
    }
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_DOUBLE_EQ(entries[0].cpu, *line.cpu);
    EXPECT_DOUBLE_EQ(entries[0].memMB, line.memMB);
    EXPECT_EQ(entries[0].name, QString::fromUtf8(line.command));
}

// Sizes are given in kB and expected in MB, so 20480 becomes 20. Row names must be unique and free
// of spaces, because the test framework builds test names from them.
const Line lines[] = {
    {"LeadingSpacesAndDecimalComma", "   12,5  20480 Safari\n", 12.5, 20.0, "Safari"},
    {"NameWithSpacesKeptWhole", " 8.0 10240 Google Chrome Helper\n", 8.0, 10.0, "Google Chrome Helper"},
    {"RunsOfSpacesInsideTheNameKept", "1 1024 a  b\n", 1.0, 1.0, "a  b"},
    {"TwoFieldsSkipped", " 3.5 4096\n", std::nullopt},
    {"PercentageNotANumberSkipped", "x1 100 broken\n", std::nullopt},
    {"SizeNotANumberSkipped", "1.0 12k name\n", std::nullopt},
    {"PercentAboveOneHundred", "250.0 2048 build\n", 250.0, 2.0, "build"},
    {"UnicodeName", "1.5 512 Заметки\n", 1.5, 0.5, "Заметки"},
    {"NoNewlineAtTheEnd", "2 2048 tail", 2.0, 2.0, "tail"},
    {"OnlySpaces", "     \n", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(Lines, ListingLine, ::testing::ValuesIn(lines), RowName{});

TEST(ProcessListing, TenLinesGiveAtMostFiveAndFewerWhenSomeOfTheFirstFiveAreUnreadable) {
    QFile file(QStringLiteral(MONITOR_FIXTURES "/ps-output.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto entries = ProcessListing::parse(file.readAll());
    // The limit applies to the lines before unreadable ones are dropped. Later good lines do not
    // move up, which is how ten lines can give three entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Safari"));
    EXPECT_EQ(entries[1].name, QStringLiteral("Google Chrome Helper"));
    EXPECT_EQ(entries[2].name, QStringLiteral("kernel_task"));
    EXPECT_NE(entries[0].id, entries[1].id);

    QByteArray ten;
    for (int i = 10; i > 0; --i)
        ten += QByteArray::number(i) + " 1024 p" + QByteArray::number(i) + "\n\n";
    const auto five = ProcessListing::parse(ten);
    // The blank line after each entry does not use up a place: p10 down to p6 still make five.
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five.back().name, QStringLiteral("p6"));
}

TEST(ProcessListing, EveryRefreshGivesFreshIdentities) {
    const QByteArray text("1 1 a\n");
    // Parsing the same text twice must give different ids, so an id can't be used to follow a
    // process from one refresh to the next.
    EXPECT_NE(ProcessListing::parse(text)[0].id, ProcessListing::parse(text)[0].id);
}

TEST(ProcessListing, InvalidUtf8IsReplacedNotDropped) {
    // The byte 0xff can't occur in UTF-8. Only the text around it is compared, which leaves open
    // what stands in its place.
    const auto entries = ProcessListing::parse(QByteArray("1 1024 bad\xff name\n"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].name.startsWith(QStringLiteral("bad")));
    EXPECT_TRUE(entries[0].name.endsWith(QStringLiteral(" name")));
}

} // namespace
