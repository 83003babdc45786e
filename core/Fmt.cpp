#include "core/Fmt.h"

#include "core/Localization.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// How a language picks the plural form of "byte" for a count.
enum class Plural { english, russian, polish };

// The words a byte count needs in one language; the other units are abbreviations, so only
// bytes have plural forms.
struct ByteWords {
    Plural plural;
    QStringView zero;                 // the whole text of a zero count
    QStringView one;                  // 1 byte (and, in Russian, 21, 31 ...)
    QStringView few;                  // 2-4 in Russian and Polish
    QStringView many;                 // the rest
    std::array<QStringView, 6> units; // KB, MB, GB, TB, PB, EB
    QChar decimalPoint;
};

constexpr ByteWords english{Plural::english,
                            u"Zero KB",
                            u"byte",
                            u"bytes",
                            u"bytes",
                            {u"KB", u"MB", u"GB", u"TB", u"PB", u"EB"},
                            u'.'};
constexpr ByteWords russian{Plural::russian,
                            u"Ноль КБ",
                            u"байт",
                            u"байта",
                            u"байт",
                            {u"КБ", u"МБ", u"ГБ", u"ТБ", u"ПБ", u"ЭБ"},
                            u','};
constexpr ByteWords polish{Plural::polish,
                           u"Zero KB",
                           u"bajt",
                           u"bajty",
                           u"bajtów",
                           {u"KB", u"MB", u"GB", u"TB", u"PB", u"EB"},
                           u','};

// The interface language's words; a language without its own table reads Russian, as texts do.
const ByteWords& wordsNow() {
    const QString language = Lang::current();
    if (language == u"en")
        return english;
    if (language == u"pl")
        return polish;
    return russian;
}

QStringView byteWord(const ByteWords& words, std::uint64_t n) {
    if (words.plural == Plural::english)
        return n == 1 ? words.one : words.many;
    const std::uint64_t lastTwo = n % 100;
    const std::uint64_t last = n % 10;
    const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
    if (words.plural == Plural::polish)
        return n == 1 ? words.one : few ? words.few : words.many;
    if (last == 1 && lastTwo != 11)
        return words.one;
    return few ? words.few : words.many;
}

// Scaled value with `decimals` places, halves away from zero, trailing zeros dropped.
QString decimal(double value, int decimals, QChar point) {
    QString text = QString::number(value, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    text.replace(u'.', point);
    return text;
}

double roundedTo(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

QString Fmt::byteCount(std::int64_t count, CountStyle style) {
    const ByteWords& words = wordsNow();
    if (count == 0)
        return words.zero.toString();
    const bool negative = count < 0;
    // The magnitude of the smallest count does not fit a signed value, so it is taken unsigned.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const QString sign = negative ? QStringLiteral("-") : QString();
    const double base = style == CountStyle::file ? 1000.0 : 1024.0;

    if (double(magnitude) < base && magnitude < 1000)
        return sign + QString::number(magnitude) + u' ' + byteWord(words, magnitude).toString();

    // KB with no decimals, MB with one, larger units with two; a value that rounds up to 1000
    // moves to the next unit so that a count never shows four digits.
    double value = double(magnitude) / base;
    std::size_t unit = 0;
    for (;;) {
        const int decimals = unit == 0 ? 0 : unit == 1 ? 1 : 2;
        const double shown = roundedTo(value, decimals);
        if (shown < 1000.0 || unit + 1 == words.units.size())
            return sign + decimal(shown, decimals, words.decimalPoint) + u' ' + words.units[unit].toString();
        value /= base;
        ++unit;
    }
}

QString Fmt::bytes(std::int64_t count) {
    return byteCount(count, CountStyle::memory);
}

QString Fmt::bytes(std::uint64_t count) {
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return byteCount(static_cast<std::int64_t>(count > largest ? largest : count), CountStyle::memory);
}

QString Fmt::rate(double bytesPerSecond) {
    // Truncation toward zero; a value outside the signed range (or not a number) is clamped.
    constexpr double limit = 9.2e18;
    double value = std::isfinite(bytesPerSecond) ? std::trunc(bytesPerSecond) : 0.0;
    value = std::fmax(-limit, std::fmin(limit, value));
    return byteCount(static_cast<std::int64_t>(value), CountStyle::file) + L(u"/с");
}

QString Fmt::shortRate(double bytesPerSecond) {
    // A rate is never negative; a value that is not a number reads as nothing moving.
    const double k = std::isfinite(bytesPerSecond) ? std::fmax(0.0, bytesPerSecond / 1024.0) : 0.0;
    if (k < 1000.0)
        return QString::number(std::llround(k)) + u'K';
    return QString::asprintf("%.1fM", k / 1024.0);
}

QString Fmt::percent(double fraction) {
    constexpr double limit = 1e15;
    const double hundred =
        std::isfinite(fraction) ? std::fmax(-limit, std::fmin(limit, fraction * 100.0)) : 0.0;
    return QString::number(std::llround(hundred)) + u'%';
}
