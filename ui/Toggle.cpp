/*
 * Paints a two-state switch over QAbstractButton, which holds the checked, pressed and enabled
 * state and handles clicks. Painting only reads that state. The size picked at construction fixes
 * the track, and the knob is derived from the track.
 */
#include "ui/Toggle.h"

#include "ui/SystemColors.h"

#include <QPainter>
#include <QPainterPath>

Toggle::Toggle(ControlSize size, QWidget* parent) : QAbstractButton(parent), size_(size) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

QSize Toggle::sizeHint() const {
    return size_ == ControlSize::small ? QSize(32, 18) : QSize(38, 22);
}

bool Toggle::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void Toggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSize size = sizeHint();
    // Centres the track when a layout makes the widget larger than its hint: 48 wide with a 38
    // track starts at x = 5.
    const QRectF track(QPointF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0), size);
    const double radius = track.height() / 2;
    const bool on = isChecked();

    QColor fill = on ? SystemColor::blue() : SystemColor::shade(SystemColor::isDark() ? 0.2 : 0.094);
    if (!isEnabled())
        fill = SystemColor::withOpacity(fill, 0.5);
    painter.setPen(on ? Qt::NoPen : QPen(SystemColor::shade(0.12), 0.5));
    painter.setBrush(fill);
    // The quarter-pixel inset keeps the half-pixel outline inside the track.
    painter.drawRoundedRect(track.adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);

    const double inset = 1.5;
    const double knob = track.height() - 2 * inset;
    // For the regular size the knob is 22 - 3 = 19 wide, so x is 1.5 when off and 38 - 1.5 - 19 =
    // 17.5 when on.
    const double x = on ? track.right() - inset - knob : track.left() + inset;
    const QRectF knobRect(x, track.top() + inset, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 0.5));
    painter.setBrush(isDown() ? QColor(240, 240, 240) : QColor(Qt::white));
    painter.drawEllipse(knobRect);
}
