#include "ui/RowButton.h"

#include <QPainter>

RowButton::RowButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void RowButton::setSelected(bool selected) {
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void RowButton::paintEvent(QPaintEvent*) {
    if (!selected_ && !isDown())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, selected_ ? 26 : 14));
    painter.drawRoundedRect(rect(), 6, 6);
}
