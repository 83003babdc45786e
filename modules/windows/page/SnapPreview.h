#pragma once

#include "platform/Geometry.h"

#include <QColor>
#include <QRectF>
#include <QWidget>

// A miniature screen with a placement's area filled, 40 × 26 points.
class SnapPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int w = 40;
    static constexpr int h = 26;

    // `unitRect` has its origin at the top-left of a unit square; the colour defaults to the accent.
    explicit SnapPreview(const Rect& unitRect, QColor color = QColor(), QWidget* parent = nullptr);

    const Rect& unitRect() const { return rect_; }
    QColor color() const { return color_; }
    // The filled area in the preview's points: at least 2 points wide and high, so an empty
    // placement still shows as a bar.
    static QRectF placementArea(const Rect& unitRect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rect rect_;
    QColor color_;
};
