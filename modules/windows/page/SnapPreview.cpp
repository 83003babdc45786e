/*
 * Paints a small screen with one placement filled in. The unit rectangle given at construction is
 * scaled by placementArea() to the fixed widget size and drawn between the background and the
 * outline.
 */
#include "modules/windows/page/SnapPreview.h"

#include "ui/SystemColors.h"

#include <QPainter>

#include <algorithm>

SnapPreview::SnapPreview(const Rect& unitRect, QColor color, QWidget* parent)
    : QWidget(parent)
    , rect_(unitRect)
    , color_(color.isValid() ? color : SystemColor::blue()) {
    setFixedSize(w, h);
    setAttribute(Qt::WA_TranslucentBackground);
}

QRectF SnapPreview::placementArea(const Rect& unitRect) {
    // A margin of 1.5 points surrounds the area: the left half (0, 0, 0.5, 1) becomes 17 × 23 at
    // (1.5, 1.5).
    return {w * unitRect.minX() + 1.5, h * unitRect.minY() + 1.5, std::max(w * unitRect.width - 3, 2.0),
            std::max(h * unitRect.height - 3, 2.0)};
}

void SnapPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SystemColor::withOpacity(SystemColor::secondaryLabel(), 0.12));
    painter.drawRoundedRect(frame, 4, 4);

    const QRectF area = placementArea(rect_);
    painter.setBrush(SystemColor::gradient(color_, area.topLeft(), area.bottomLeft()));
    painter.drawRoundedRect(area, 3, 3);

    // A one-point outline drawn inside the frame.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(SystemColor::separator(), 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 3.5, 3.5);
}
