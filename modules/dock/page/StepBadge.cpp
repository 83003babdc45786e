/*
 * Paints a number centred in a filled circle and reports where its baseline falls. Both the
 * painting and the measuring take their font from badgeFont, which keeps the reported baseline
 * true to what is drawn.
 */
#include "modules/dock/page/StepBadge.h"

#include "ui/Fonts.h"
#include "ui/SystemColors.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
QFont badgeFont() {
    return Fonts::system(10, QFont::Bold);
}
} // namespace

StepBadge::StepBadge(int number, QWidget* parent) : QWidget(parent), number_(number) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(text());
}

QString StepBadge::text() const {
    return QString::number(number_);
}

// Centres one line of text in the badge, as the painting does, then goes down by the ascent: a
// height of 12 and an ascent of 10 give (20 - 12) / 2 + 10 = 14.
int StepBadge::baseline() const {
    const QFontMetrics metrics(badgeFont());
    return (side - metrics.height()) / 2 + metrics.ascent();
}

void StepBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::gradient(SystemColor::blue(), circle.topLeft(), circle.bottomLeft()));
    painter.drawEllipse(circle);
    painter.setPen(Qt::white);
    painter.setFont(badgeFont());
    painter.drawText(circle, Qt::AlignCenter, text());
}
