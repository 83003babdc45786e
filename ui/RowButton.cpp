/*
 * Paints the highlight behind a row's child widgets, and nothing at all when the row is neither
 * selected nor pressed.
 */
#include "ui/RowButton.h"

#include "ui/SystemColors.h"

#include <QPainter>

RowButton::RowButton(QWidget* parent) : QAbstractButton(parent) {
    // Reachable with Tab, but a click leaves the keyboard focus where it was.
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
    // Selection wins over pressing, so pressing a selected row keeps the stronger shade.
    painter.setBrush(SystemColor::shade(selected_ ? 0.1 : 0.055));
    painter.drawRoundedRect(rect(), 6, 6);
}
