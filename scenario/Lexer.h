#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

// The words of one scenario line. Comments, blanks and quoting are resolved here, so the line
// parsers only see tokens; the raw columns are kept for lines that take the rest as text.
namespace scenario {

struct Token {
    // The word, or a quoted string's content with its escapes resolved.
    QString text;
    // The whole token was one quoted string ("…"), so it is text even if it looks like a number.
    bool quoted = false;
    // Where the token's source starts and ends in the line (end exclusive).
    qsizetype begin = 0;
    qsizetype end = 0;
};

struct LexedLine {
    std::vector<Token> tokens;
    // Set when the line cannot be split: what was expected and what was found.
    QString error;
};

// Splits a line into tokens. `#` outside a quoted string ends the line, except that a word of
// the form "#RRGGBB" is a colour. Inside a string `\"` is a quote and `\\` a backslash. A quote
// may also open inside a word (as in a JSON value); that word keeps its source text as is.
LexedLine lexLine(QStringView line);

// Decimal numbers with an optional sign and fraction ("-12", "0.25", "+3.", ".5").
std::optional<double> parseNumber(QStringView text);
// A decimal number without a fraction.
std::optional<std::int64_t> parseInteger(QStringView text);
// Hexadecimal flags with a "0x" prefix.
std::optional<std::uint64_t> parseHexFlags(QStringView text);
// Modifier names joined by "+" ("ctrl+opt") as the platform's flag bits; also accepts hex flags.
std::optional<std::uint64_t> parseModifiers(QStringView text);
// The modifier bit of one name (ctrl, opt, shift, cmd, caps, fn).
std::optional<std::uint64_t> modifierBit(QStringView name);

} // namespace scenario
