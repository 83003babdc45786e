/*
 * Splits one scenario line into words and turns words into numbers, hex flags and modifier bits.
 * lexLine() makes a single pass, recording for each token its source range and whether it was
 * purely a quoted string. The parse functions hold no state and return nullopt instead of a
 * partial value. They build on each other: parseInteger() leaves the syntax to parseNumber(), and
 * parseModifiers() tries parseHexFlags() before it looks for names.
 */
#include "scenario/Lexer.h"

#include "platform/EventTaps.h"

#include <QList>

#include <cctype>

namespace scenario {

namespace {
bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r';
}

bool isHexDigit(QChar c) {
    return c.unicode() < 128 && std::isxdigit(static_cast<unsigned char>(c.toLatin1()));
}

// "#RRGGBB" as a whole word is a colour, not the start of a comment.
bool isColorWord(QStringView rest) {
    // `rest` starts at the `#`. The six hex digits must be followed by a blank or the end:
    // "#ff8800" is a colour, while "#ff8800x" starts a comment.
    if (rest.size() < 7 || (rest.size() > 7 && !isBlank(rest[7])))
        return false;
    for (qsizetype i = 1; i < 7; ++i) {
        if (!isHexDigit(rest[i]))
            return false;
    }
    return true;
}
} // namespace

LexedLine lexLine(QStringView line) {
    LexedLine out;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && isBlank(line[i]))
            ++i;
        if (i >= n || (line[i] == u'#' && !isColorWord(line.sliced(i))))
            break;
        Token token;
        token.begin = i;
        bool sawQuote = false;
        bool onlyQuoted = line[i] == u'"';
        QString text;
        // A `#` after other characters ends the word, so `10#note` gives the token 10. One at the
        // word's start can only be a colour here, since the check above has let it through.
        while (i < n && !isBlank(line[i]) && (line[i] != u'#' || i == token.begin)) {
            if (line[i] != u'"') {
                text.append(line[i++]);
                continue;
            }
            if (sawQuote && onlyQuoted)
                onlyQuoted = false; // a second string in the same word: keep the source as is
            sawQuote = true;
            const qsizetype open = i++;
            QString content;
            bool closed = false;
            while (i < n) {
                const QChar c = line[i];
                if (c == u'\\' && i + 1 < n && (line[i + 1] == u'"' || line[i + 1] == u'\\')) {
                    content.append(line[i + 1]);
                    i += 2;
                } else if (c == u'"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    content.append(c);
                    ++i;
                }
            }
            if (!closed) {
                out.error = QStringLiteral("expected a closing quote for the string opened in column %1, "
                                           "found the end of the line")
                                .arg(open + 1);
                // Words read before the open quote are dropped, so a line with an error carries no
                // tokens.
                out.tokens.clear();
                return out;
            }
            text.append(content);
        }
        token.end = i;
        // `"a b"` counts as quoted; `"a"b` fails the last-character test and `"a"b"c"` the one for
        // a second string, so both keep their quotes in the text.
        token.quoted = sawQuote && onlyQuoted && line[token.end - 1] == u'"';
        // A word that mixes strings and other characters keeps its source text.
        token.text =
            token.quoted || !sawQuote ? text : line.sliced(token.begin, token.end - token.begin).toString();
        out.tokens.push_back(std::move(token));
    }
    return out;
}

std::optional<double> parseNumber(QStringView text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128)
            ++digits;
        else if (text[i] == u'.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::int64_t> parseInteger(QStringView text) {
    if (!parseNumber(text) || text.contains(u'.'))
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<std::uint64_t> parseHexFlags(QStringView text) {
    // The prefix plus 1 to 16 digits, which is what fits in 64 bits.
    if (text.size() < 3 || text.size() > 18 || text[0] != u'0' || (text[1] != u'x' && text[1] != u'X'))
        return std::nullopt;
    bool ok = false;
    const qulonglong value = text.sliced(2).toULongLong(&ok, 16);
    // toULongLong tolerates a sign or blanks; the flags are plain hex digits only.
    for (QChar c : text.sliced(2)) {
        if (!isHexDigit(c))
            return std::nullopt;
    }
    return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}

std::optional<std::uint64_t> modifierBit(QStringView name) {
    struct Modifier {
        const char16_t* name;
        std::uint64_t bit;
    };
    static constexpr Modifier modifiers[] = {
        {u"ctrl", EventFlags::control}, {u"opt", EventFlags::alternate},   {u"shift", EventFlags::shift},
        {u"cmd", EventFlags::command},  {u"caps", EventFlags::alphaShift}, {u"fn", EventFlags::secondaryFn},
    };
    for (const Modifier& m : modifiers) {
        if (name == QStringView(m.name))
            return m.bit;
    }
    return std::nullopt;
}

std::optional<std::uint64_t> parseModifiers(QStringView text) {
    if (auto flags = parseHexFlags(text))
        return flags;
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t flags = 0;
    // An empty part, as in "ctrl+", matches no name and rejects the whole text; a repeated name
    // just sets the same bit again.
    for (QStringView part : text.split(u'+')) {
        const auto bit = modifierBit(part);
        if (!bit)
            return std::nullopt;
        flags |= *bit;
    }
    return flags;
}

} // namespace scenario
