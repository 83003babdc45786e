/*
 * Tries the window icon first and draws the overview page's icon when that is unset or yields an
 * empty pixmap.
 */
#include "ui/AppIcon.h"

#include "ui/PageIcon.h"

#include <QGuiApplication>
#include <QIcon>

QPixmap AppIcon::pixmap(int size, qreal devicePixelRatio) {
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) {
        QPixmap result = icon.pixmap(QSize(size, size), devicePixelRatio);
        if (!result.isNull())
            return result;
    }
    return PageIcon::render(Page::overview, size, devicePixelRatio);
}
