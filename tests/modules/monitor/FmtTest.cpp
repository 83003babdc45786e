/*
 * Pins the exact text of the number formatters for percentages, rates and byte counts in English,
 * Russian and Polish. Each table row holds a language, a function that does the formatting and the
 * expected text; one shared test stores the language, calls the function and compares. The tables
 * sit close to the rounding and unit limits, where the formatters differ from one another.
 */
#include "core/Fmt.h"

#include "core/Localization.h"
#include "platform/UserDefaults.h"
#include "tests/support/TestHost.h"

#include "tests/modules/monitor/RowName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct Row {
    const char* name;
    const char* language;
    // A plain function pointer, so the lambdas in the tables cannot capture. The call is delayed
    // until the test body, after the row's language has been stored.
    QString (*format)();
    QString expected;
};

// GoogleTest finds this overload by argument type and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// GoogleTest builds a new fixture for each row, so each one starts with its own TestHost.
class FmtTable : public ::testing::TestWithParam<Row> {
protected:
    TestHost host;
};

TEST_P(FmtTable, GivesTheExactText) {
    const Row& row = GetParam();
    host.defaults->setValue(Lang::key, QString::fromLatin1(row.language));
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(row.format().toStdString(), row.expected.toStdString());
}

// Steps of 1024 for the byte rows; 3 * mib / 2, for example, is 1572864 bytes, or 1.5 MB in that
// count.
constexpr std::int64_t kib = 1024;
constexpr std::int64_t mib = kib * 1024;
constexpr std::int64_t gib = mib * 1024;

// The fraction is multiplied by 100 and halves round away from zero: 0.125 is 12.5 and gives 13%,
// while -0.005 is -0.5 and gives -1%. Values above one are not capped, and NaN reads as 0%.
const Row percentRows[] = {
    {"EighthRoundsHalfUp", "en", [] { return Fmt::percent(0.125); }, "13%"},
    {"TinyFractionIsZero", "en", [] { return Fmt::percent(0.004); }, "0%"},
    {"HalfPercentRoundsUp", "en", [] { return Fmt::percent(0.005); }, "1%"},
    {"Zero", "en", [] { return Fmt::percent(0); }, "0%"},
    {"Whole", "ru", [] { return Fmt::percent(1); }, "100%"},
    {"AboveOne", "pl", [] { return Fmt::percent(1.234); }, "123%"},
    {"NegativeHalfAwayFromZero", "en", [] { return Fmt::percent(-0.005); }, "-1%"},
    {"NotANumberIsZero", "en", [] { return Fmt::percent(std::numeric_limits<double>::quiet_NaN()); }, "0%"},
};
INSTANTIATE_TEST_SUITE_P(Percent, FmtTable, ::testing::ValuesIn(percentRows), RowName{});

// Counts in 1024s, and the unit is chosen before rounding. 999.99 KiB is still below 1000, so it
// stays in K and rounds to 1000K; exactly 1000 KiB switches to M, where 1000 / 1024 = 0.98 reads
// 1.0M. Negative rates read as 0K.
const Row shortRateRows[] = {
    {"Nothing", "en", [] { return Fmt::shortRate(0); }, "0K"},
    {"BelowHalfKiB", "en", [] { return Fmt::shortRate(511); }, "0K"},
    {"HalfKiB", "en", [] { return Fmt::shortRate(512); }, "1K"},
    {"TwelveKiB", "ru", [] { return Fmt::shortRate(12 * 1024); }, "12K"},
    {"Below999AndAHalf", "en", [] { return Fmt::shortRate(999.4 * 1024); }, "999K"},
    {"From999AndAHalfIs1000K", "en", [] { return Fmt::shortRate(999.5 * 1024); }, "1000K"},
    {"JustBelow1000KiB", "en", [] { return Fmt::shortRate(999.99 * 1024); }, "1000K"},
    {"Exactly1000KiBIsMegabytes", "en", [] { return Fmt::shortRate(1000 * 1024); }, "1.0M"},
    {"TwelveAndAHalfMiB", "pl", [] { return Fmt::shortRate(12.5 * 1024 * 1024); }, "12.5M"},
    {"NegativeReadsAsNothing", "en", [] { return Fmt::shortRate(-4096); }, "0K"},
};
INSTANTIATE_TEST_SUITE_P(ShortRate, FmtTable, ::testing::ValuesIn(shortRateRows), RowName{});

// Counts in thousands, after the fraction of a byte is cut off: 1499.9 becomes 1499 and gives 1
// KB, but 1500 gives 2 KB. Unlike the short form, a value that rounds to 1000 moves up a unit, so
// 999600 is 1 MB. The Russian and Polish byte rows cover the plural forms, including 11 and 12,
// which do not follow the pattern of 21 and 22.
const Row rateRows[] = {
    {"ZeroEnglish", "en", [] { return Fmt::rate(0); }, "Zero KB/s"},
    {"OneByteEnglish", "en", [] { return Fmt::rate(1); }, "1 byte/s"},
    {"BytesEnglish", "en", [] { return Fmt::rate(999); }, "999 bytes/s"},
    {"ThousandIsOneKB", "en", [] { return Fmt::rate(1000); }, "1 KB/s"},
    {"TruncatedBeforeFormatting", "en", [] { return Fmt::rate(1499.9); }, "1 KB/s"},
    {"KBWithoutDecimals", "en", [] { return Fmt::rate(1500); }, "2 KB/s"},
    {"RoundsUpIntoTheNextUnit", "en", [] { return Fmt::rate(999600); }, "1 MB/s"},
    {"MBWithOneDecimal", "en", [] { return Fmt::rate(1250000); }, "1.3 MB/s"},
    {"GBWithTwoDecimals", "en", [] { return Fmt::rate(2346000000.0); }, "2.35 GB/s"},
    {"TrailingZerosDropped", "en", [] { return Fmt::rate(2500000000.0); }, "2.5 GB/s"},
    {"ZeroRussian", "ru", [] { return Fmt::rate(0); }, "Ноль КБ/с"},
    {"OneByteRussian", "ru", [] { return Fmt::rate(1); }, "1 байт/с"},
    {"TwoBytesRussian", "ru", [] { return Fmt::rate(2); }, "2 байта/с"},
    {"FiveBytesRussian", "ru", [] { return Fmt::rate(5); }, "5 байт/с"},
    {"ElevenBytesRussian", "ru", [] { return Fmt::rate(11); }, "11 байт/с"},
    {"TwentyOneBytesRussian", "ru", [] { return Fmt::rate(21); }, "21 байт/с"},
    {"MBRussianDecimalComma", "ru", [] { return Fmt::rate(1250000); }, "1,3 МБ/с"},
    {"ZeroPolish", "pl", [] { return Fmt::rate(0); }, "Zero KB/s"},
    {"OneBytePolish", "pl", [] { return Fmt::rate(1); }, "1 bajt/s"},
    {"TwentyTwoBytesPolish", "pl", [] { return Fmt::rate(22); }, "22 bajty/s"},
    {"TwelveBytesPolish", "pl", [] { return Fmt::rate(12); }, "12 bajtów/s"},
    {"KBPolish", "pl", [] { return Fmt::rate(48000); }, "48 KB/s"},
};
INSTANTIATE_TEST_SUITE_P(Rate, FmtTable, ::testing::ValuesIn(rateRows), RowName{});

// Units are 1024 apart, but the step to the next one comes at 1000: 1000 bytes are already 1 KB,
// and 1048000 bytes are 1023.4 KB and so read 1 MB. Unsigned values above the signed maximum are
// clamped, giving 8 EB instead of 16. The smallest signed value has its own row because its
// magnitude does not fit in the signed type, so it cannot simply be negated.
const Row bytesRows[] = {
    {"Zero", "en", [] { return Fmt::bytes(std::int64_t{0}); }, "Zero KB"},
    {"Bytes", "en", [] { return Fmt::bytes(std::int64_t{512}); }, "512 bytes"},
    {"ThousandBytesIsOneKB", "en", [] { return Fmt::bytes(std::int64_t{1000}); }, "1 KB"},
    {"BinaryKB", "en", [] { return Fmt::bytes(std::int64_t{1536}); }, "2 KB"},
    {"Below1000KB", "en", [] { return Fmt::bytes(std::int64_t{1023385}); }, "999 KB"},
    {"KBThatRoundTo1000AreMB", "en", [] { return Fmt::bytes(std::int64_t{1048000}); }, "1 MB"},
    {"OneAndAHalfMB", "en", [] { return Fmt::bytes(std::int64_t{3 * mib / 2}); }, "1.5 MB"},
    {"GBTwoDecimals", "en", [] { return Fmt::bytes(std::int64_t{16303412 * kib}); }, "15.55 GB"},
    {"WholeGB", "en", [] { return Fmt::bytes(std::uint64_t{8 * gib}); }, "8 GB"},
    {"TB", "en", [] { return Fmt::bytes(std::int64_t{1536 * gib}); }, "1.5 TB"},
    {"LargestSigned", "en", [] { return Fmt::bytes(std::numeric_limits<std::int64_t>::max()); }, "8 EB"},
    {"UnsignedClampedAtSignedMaximum", "en",
     [] { return Fmt::bytes(std::numeric_limits<std::uint64_t>::max()); }, "8 EB"},
    {"Negative", "en", [] { return Fmt::bytes(std::int64_t{-2048}); }, "-2 KB"},
    {"SmallestSigned", "en", [] { return Fmt::bytes(std::numeric_limits<std::int64_t>::min()); }, "-8 EB"},
    {"Russian", "ru", [] { return Fmt::bytes(std::int64_t{3 * mib / 2}); }, "1,5 МБ"},
    {"RussianGB", "ru", [] { return Fmt::bytes(std::int64_t{16303412 * kib}); }, "15,55 ГБ"},
    {"RussianBytes", "ru", [] { return Fmt::bytes(std::int64_t{3}); }, "3 байта"},
    {"Polish", "pl", [] { return Fmt::bytes(std::int64_t{3 * mib / 2}); }, "1,5 MB"},
    {"PolishBytes", "pl", [] { return Fmt::bytes(std::int64_t{5}); }, "5 bajtów"},
    {"UnknownLanguageReadsRussian", "de", [] { return Fmt::bytes(std::int64_t{2 * mib}); }, "2 МБ"},
};
INSTANTIATE_TEST_SUITE_P(Bytes, FmtTable, ::testing::ValuesIn(bytesRows), RowName{});

// The same count in both styles: 1000000 / 1000 / 1000 is 1 MB, while 1000000 / 1024 is 976.6 and
// reads 977 KB. In memory style 1023 is past the limit of 1000, so it reads 1 KB and not 1023
// bytes.
TEST(FmtByteCount, FileStyleCountsInThousandsAndMemoryStyleIn1024s) {
    TestHost host;
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    EXPECT_EQ(Fmt::byteCount(1000000, Fmt::CountStyle::file), QStringLiteral("1 MB"));
    EXPECT_EQ(Fmt::byteCount(1000000, Fmt::CountStyle::memory), QStringLiteral("977 KB"));
    EXPECT_EQ(Fmt::byteCount(1024, Fmt::CountStyle::file), QStringLiteral("1 KB"));
    EXPECT_EQ(Fmt::byteCount(1023, Fmt::CountStyle::memory), QStringLiteral("1 KB"));
}

} // namespace
