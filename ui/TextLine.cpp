/*
 * Shows one line of text, measured and painted in one of two ways that must agree. Tabular text
 * goes through the fixed-digit helper for both width and drawing and asks for its full width;
 * proportional text uses ordinary metrics and may shrink. A new text triggers both a new layout
 * and a repaint.
 */
#include "ui/TextLine.h"

#include "ui/MonoDigits.h"
#include "ui/SystemColors.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

TextLine::TextLine(const QFont& font, const QColor& color, Digits digits, Qt::Alignment alignment,
                   QWidget* parent)
    : QWidget(parent)
    , font_(font)
    , color_(color)
    , digits_(digits)
    , alignment_(alignment) {
    setSizePolicy(digits == Digits::tabular ? QSizePolicy::Preferred : QSizePolicy::Expanding,
                  QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    // Proportional text may be cut, so the tooltip keeps the whole of it readable.
    if (digits_ == Digits::proportional)
        setToolTip(text);
    updateGeometry();
    update();
}

QSize TextLine::sizeHint() const {
    const QFontMetricsF metrics(font_);
    const double width =
        digits_ == Digits::tabular ? MonoDigits::width(text_, font_) : metrics.horizontalAdvance(text_);
    // Rounded up, since losing a fraction of a pixel could clip the text.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height()))};
}

QSize TextLine::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze proportional text until it is elided.
    return digits_ == Digits::tabular ? sizeHint() : QSize(0, sizeHint().height());
}

void TextLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(isEnabled() ? color_ : SystemColor::disabled(color_));
    painter.setFont(font_);
    if (digits_ == Digits::proportional) {
        const QFontMetrics metrics(font_);
        painter.drawText(rect(), int(alignment_ | Qt::AlignVCenter),
                         metrics.elidedText(text_, Qt::ElideRight, width()));
        return;
    }
    const QFontMetricsF metrics(font_);
    const double textWidth = MonoDigits::width(text_, font_);
    // Only right alignment moves tabular text; any other value starts at the left edge.
    const double x = alignment_.testFlag(Qt::AlignRight) ? width() - textWidth : 0.0;
    const double y = (height() - metrics.height()) / 2 + metrics.ascent();
    MonoDigits::draw(painter, QPointF(x, y), text_, font_);
}
