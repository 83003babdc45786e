/*
 * Draws a piece of text as a keyboard key and sizes the widget to fit it. capSize() measures the
 * cap alone; the size hint adds room for the shadow, and painting uses the same measure, so both
 * must use the same font.
 */
#include "modules/windows/page/KeyCap.h"

#include "ui/Fonts.h"
#include "ui/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {
QFont capFont() {
    return Fonts::system(12, QFont::Medium);
}
// The shadow sits this far below the cap.
constexpr int shadowOffset = 1;
} // namespace

KeyCap::KeyCap(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setFont(capFont());
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize KeyCap::capSize() const {
    const QFontMetrics metrics(capFont());
    // Short text gets the minimum: 10 points wide plus 2 × 3 is 16, so the cap is 22. Text 30
    // points wide gives 36.
    return {std::max(minimumWidth, metrics.horizontalAdvance(text_) + 2 * padding),
            std::max(minimumHeight, metrics.height())};
}

QSize KeyCap::sizeHint() const {
    return capSize() + QSize(0, shadowOffset);
}

void KeyCap::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize size = capSize();
    // Centred across a wider widget but kept at the top, which leaves the space below for the
    // shadow.
    const QRectF cap(QPointF((width() - size.width()) / 2.0, 0), size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, SystemColor::isDark() ? 60 : 20));
    painter.drawRoundedRect(cap.translated(0, shadowOffset), 5, 5);
    painter.setBrush(SystemColor::controlBackground());
    painter.drawRoundedRect(cap, 5, 5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SystemColor::separator(), 1));
    // Inset by half the pen's width, so the outline stays inside the cap.
    painter.drawRoundedRect(cap.adjusted(0.5, 0.5, -0.5, -0.5), 4.5, 4.5);
    painter.setPen(SystemColor::label());
    painter.setFont(capFont());
    painter.drawText(cap, Qt::AlignCenter, text_);
}
