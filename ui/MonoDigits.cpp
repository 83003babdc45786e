/*
 * Measures and draws text with every digit in a cell of equal width. Both functions split the text
 * with forEachRun() and use the same cell, so the measured width matches what is drawn; a change
 * to one needs the same change in the other.
 */
#include "ui/MonoDigits.h"

#include "ui/Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

double digitCell(const QFontMetricsF& metrics) {
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

// Walks `text` as runs of digits and runs of anything else, so other characters keep their
// shaping (the charging mark is a character with a variation selector).
template <class Visit> void forEachRun(const QString& text, Visit visit) {
    qsizetype at = 0;
    while (at < text.size()) {
        const bool digits = text[at].isDigit();
        qsizetype end = at;
        // The first character always matches its own kind, so each run has at least one character
        // and the loop advances. "87% 5" gives "87", "% " and "5".
        while (end < text.size() && text[end].isDigit() == digits)
            ++end;
        visit(QStringView(text).mid(at, end - at), digits);
        at = end;
    }
}

} // namespace

double MonoDigits::width(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    double total = 0;
    forEachRun(text, [&](QStringView run, bool digits) {
        // With a cell of 8 and a percent sign 11 wide, "12%" measures 2 * 8 + 11 = 27.
        total += digits ? cell * static_cast<double>(run.size()) : metrics.horizontalAdvance(run.toString());
    });
    return total;
}

void MonoDigits::draw(QPainter& painter, const QPointF& origin, const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const double cell = digitCell(metrics);
    // Saved and restored so that the caller's font is not changed.
    painter.save();
    painter.setFont(font);
    double x = origin.x();
    forEachRun(text, [&](QStringView run, bool digits) {
        if (!digits) {
            const QString part = run.toString();
            painter.drawText(QPointF(x, origin.y()), part);
            x += metrics.horizontalAdvance(part);
            return;
        }
        for (QChar digit : run) {
            const double advance = metrics.horizontalAdvance(digit);
            // Centres a narrow digit in its cell: with a cell of 8 and an advance of 6 it is drawn
            // 1 to the right, and the next one still starts 8 further on.
            painter.drawText(QPointF(x + (cell - advance) / 2, origin.y()), QString(digit));
            x += cell;
        }
    });
    painter.restore();
}

QFont MonoDigits::titleFont(const StatusTitleFont& font) {
    // The size is rounded to a whole number, 13.5 becoming 14, and the weight is held within Qt's
    // named range from Thin to Black, so 950 becomes 900.
    return Fonts::system(static_cast<int>(std::lround(font.pointSize)),
                         static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
}
