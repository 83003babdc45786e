#pragma once

#include "ui/Page.h"

#include <QPixmap>
#include <QWidget>

class QPainter;

// A page's icon: a rounded square in the page's colour with its symbol in white.
class PageIcon : public QWidget {
    Q_OBJECT
public:
    explicit PageIcon(Page page, int size = 22, QWidget* parent = nullptr);

    Page page() const { return page_; }
    int iconSize() const { return size_; }
    QSize sizeHint() const override { return QSize(size_, size_); }

    // Draws the icon for `color` and `symbol` filling the square `rect`.
    static void paint(QPainter& painter, const QRectF& rect, const QColor& color, const QString& symbol);
    static QPixmap render(Page page, int size, qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Page page_;
    int size_;
};
