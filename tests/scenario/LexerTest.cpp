/*
 * Checks how one scenario line is cut into tokens and how single words are read as numbers,
 * hexadecimal flags and modifier sets. Each table row becomes a test case: the parameterized body
 * turns the row's UTF-8 text into a QString, calls the function and compares the result, with
 * std::nullopt or an empty list standing for "nothing read". The plain tests cover what a table of
 * words can't show, namely the quoted mark, the columns and the error text. No state passes from
 * one case to the next.
 */
#include "scenario/Lexer.h"

#include "platform/EventTaps.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace {

using scenario::lexLine;

// Drops the quoted mark and the columns, so a table row need only list its words; the tests below
// check the other two.
QStringList texts(const scenario::LexedLine& lexed) {
    QStringList out;
    for (const scenario::Token& t : lexed.tokens)
        out.append(t.text);
    return out;
}

struct TokenRow {
    const char* name;
    const char* line;
    QStringList tokens;
};

// Printed by its name in test listings.
void PrintTo(const TokenRow& row, std::ostream* os) {
    *os << row.name;
}

class TokenTest : public ::testing::TestWithParam<TokenRow> {};

TEST_P(TokenTest, SplitsTheLineIntoItsWords) {
    const auto lexed = lexLine(QString::fromUtf8(GetParam().line));
    EXPECT_TRUE(lexed.error.isEmpty()) << lexed.error.toStdString();
    EXPECT_EQ(texts(lexed), GetParam().tokens) << texts(lexed).join(u'|').toStdString();
}

// A # starts a comment even right after a word, so "0.1#" yields 0.1, but # with six hexadecimal
// digits is a word: #1A2b3C stays and #abc vanishes. Inside quotes a backslash escapes a quote or
// another backslash, while a\nb keeps its backslash and comes out as four characters. JSON is cut
// at the blanks outside its strings, which is why ["a b", 2] gives two words.
INSTANTIATE_TEST_SUITE_P(
    Lexer, TokenTest,
    ::testing::Values(
        TokenRow{"blank", "   \t  ", {}}, TokenRow{"commentOnly", "# a comment with \"quotes", {}},
        TokenRow{"words", "press 400  210\tmods ctrl+opt", {"press", "400", "210", "mods", "ctrl+opt"}},
        TokenRow{"trailingComment", "wait 0.1   # let the timer fire", {"wait", "0.1"}},
        TokenRow{"commentRightAfterAWord", "wait 0.1# no blank", {"wait", "0.1"}},
        TokenRow{"quotedWithBlanks", "app 501 - \"Text Edit\"", {"app", "501", "-", "Text Edit"}},
        TokenRow{"escapedQuote", R"(expect log "say \"hi\" now")", {"expect", "log", "say \"hi\" now"}},
        TokenRow{"escapedBackslash", R"(x "a\\b")", {"x", "a\\b"}},
        TokenRow{"otherBackslashKept", R"(x "a\nb")", {"x", "a\\nb"}},
        TokenRow{"emptyString", "x \"\"", {"x", ""}},
        TokenRow{"hashInsideString", "expect log \"Док: #1\" # comment", {"expect", "log", "Док: #1"}},
        TokenRow{"colourIsAWord", "overlay color #1A2b3C", {"overlay", "color", "#1A2b3C"}},
        TokenRow{"shortHexIsAComment", "overlay color #abc", {"overlay", "color"}},
        TokenRow{"jsonKeepsItsSource", "set k [\"a b\", 2]", {"set", "k", "[\"a b\",", "2]"}},
        TokenRow{"carriageReturnIsBlank", "front 501\r", {"front", "501"}}),
    [](const auto& row) { return std::string(row.param.name); });

// A string glued to further characters is an ordinary word and keeps its quotes in the text, as
// "c"d does. Without the mark a caller couldn't tell 12 from "12".
TEST(Lexer, MarksOnlyWholeStringsAsQuoted) {
    const auto lexed = lexLine(u"a \"b\" \"c\"d 12 \"12\"");
    ASSERT_EQ(lexed.tokens.size(), 5u);
    EXPECT_FALSE(lexed.tokens[0].quoted);
    EXPECT_TRUE(lexed.tokens[1].quoted);
    EXPECT_FALSE(lexed.tokens[2].quoted);
    EXPECT_EQ(lexed.tokens[2].text, QStringLiteral("\"c\"d"));
    EXPECT_FALSE(lexed.tokens[3].quoted);
    EXPECT_TRUE(lexed.tokens[4].quoted);
}

TEST(Lexer, KeepsTheColumnsOfEachToken) {
    const QString line = QStringLiteral("set  key  {\"a\": [1, 2]}  # c");
    const auto lexed = lexLine(line);
    ASSERT_EQ(lexed.tokens.size(), 5u);
    const auto& last = lexed.tokens.back();
    // begin counts from 0 and end is one past the last character: the JSON runs from 10 to 23, so
    // mid(10, 13) returns its source with the blanks intact.
    EXPECT_EQ(line.mid(lexed.tokens[2].begin, last.end - lexed.tokens[2].begin),
              QStringLiteral("{\"a\": [1, 2]}"));
}

// The column counts from 1: the quote has index 11 and is reported as column 12. The two good
// words before it are dropped too, so the error comes without a partial token list.
TEST(Lexer, AnUnterminatedStringIsAnErrorWithItsColumn) {
    const auto lexed = lexLine(u"expect log \"no end");
    EXPECT_TRUE(lexed.tokens.empty());
    EXPECT_EQ(lexed.error,
              QStringLiteral(
                  "expected a closing quote for the string opened in column 12, found the end of the line"));
}

TEST(Lexer, AnEscapedQuoteDoesNotCloseTheString) {
    EXPECT_FALSE(lexLine(uR"(x "a\")").error.isEmpty());
}

// integer is the stricter of the two: "3." reads as the number 3.0 but has no integer, because a
// decimal point rules it out even with no fraction behind it.
struct NumberRow {
    const char* text;
    std::optional<double> number;
    std::optional<std::int64_t> integer;
};

// Printed by its name in test listings.
void PrintTo(const NumberRow& row, std::ostream* os) {
    *os << row.text;
}

class NumberTest : public ::testing::TestWithParam<NumberRow> {};

TEST_P(NumberTest, ReadsDecimalNumbersOnly) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(scenario::parseNumber(text), GetParam().number) << GetParam().text;
    EXPECT_EQ(scenario::parseInteger(text), GetParam().integer) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, NumberTest,
    ::testing::Values(
        NumberRow{"0", 0.0, 0}, NumberRow{"720", 720.0, 720}, NumberRow{"-63", -63.0, -63},
        NumberRow{"+5", 5.0, 5}, NumberRow{"0.25", 0.25, std::nullopt}, NumberRow{"-.5", -0.5, std::nullopt},
        NumberRow{"3.", 3.0, std::nullopt}, NumberRow{"", std::nullopt, std::nullopt},
        NumberRow{"-", std::nullopt, std::nullopt}, NumberRow{".", std::nullopt, std::nullopt},
        NumberRow{"1e3", std::nullopt, std::nullopt}, NumberRow{"0x10", std::nullopt, std::nullopt},
        NumberRow{"1.2.3", std::nullopt, std::nullopt}, NumberRow{"12px", std::nullopt, std::nullopt},
        NumberRow{"nan", std::nullopt, std::nullopt}, NumberRow{"--1", std::nullopt, std::nullopt}));

TEST(Lexer, ReadsHexFlagsWithTheirPrefixOnly) {
    EXPECT_EQ(scenario::parseHexFlags(u"0x840000"), 0x840000u);
    EXPECT_EQ(scenario::parseHexFlags(u"0XfF"), 0xFFu);
    EXPECT_EQ(scenario::parseHexFlags(u"0x0"), 0u);
    // Digits without the prefix are refused, so a decimal number can't pass for flags.
    EXPECT_EQ(scenario::parseHexFlags(u"840000"), std::nullopt);
    EXPECT_EQ(scenario::parseHexFlags(u"0x"), std::nullopt);
    EXPECT_EQ(scenario::parseHexFlags(u"0xg1"), std::nullopt);
    EXPECT_EQ(scenario::parseHexFlags(u"0x-1"), std::nullopt);
    EXPECT_EQ(scenario::parseHexFlags(u"0x1 "), std::nullopt);
}

struct ModifierRow {
    const char* name;
    const char* text;
    std::optional<std::uint64_t> flags;
};

// Printed by its name in test listings.
void PrintTo(const ModifierRow& row, std::ostream* os) {
    *os << row.name;
}

class ModifierTest : public ::testing::TestWithParam<ModifierRow> {};

TEST_P(ModifierTest, SetsThePlatformFlagBits) {
    EXPECT_EQ(scenario::parseModifiers(QString::fromUtf8(GetParam().text)), GetParam().flags);
}

// Names combine by OR, so cmd+cmd stays 0x100000 where adding would give 0x200000. The six names
// together give 0x1F0000 | 0x800000 = 0x9F0000. One bad part, even the empty one after the plus in
// "ctrl+", rejects the whole text.
INSTANTIATE_TEST_SUITE_P(
    Lexer, ModifierTest,
    ::testing::Values(ModifierRow{"ctrl", "ctrl", 0x40000}, ModifierRow{"opt", "opt", 0x80000},
                      ModifierRow{"shift", "shift", 0x20000}, ModifierRow{"cmd", "cmd", 0x100000},
                      ModifierRow{"caps", "caps", 0x10000}, ModifierRow{"fn", "fn", 0x800000},
                      ModifierRow{"joined", "ctrl+opt", EventFlags::control | EventFlags::alternate},
                      ModifierRow{"all", "ctrl+opt+shift+cmd+caps+fn", 0x9F0000},
                      ModifierRow{"repeated", "cmd+cmd", 0x100000}, ModifierRow{"hex", "0x840000", 0x840000},
                      ModifierRow{"unknown", "ctrl+alt", std::nullopt},
                      ModifierRow{"upperCase", "Ctrl", std::nullopt},
                      ModifierRow{"emptyPart", "ctrl+", std::nullopt},
                      ModifierRow{"empty", "", std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
