/*
 * Makes the hairlines and busy bars that the page's views place in their layouts.
 */
#include "modules/cleaner/page/PageParts.h"

#include "ui/SystemColors.h"

#include <QFrame>
#include <QProgressBar>

QWidget* PageParts::divider(Qt::Orientation orientation, QWidget* parent) {
    auto* line = new QFrame(parent);
    // Only the thickness is fixed; the layout stretches the line along its other direction.
    if (orientation == Qt::Horizontal)
        line->setFixedHeight(1);
    else
        line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(SystemColor::css(SystemColor::separator())));
    return line;
}

QWidget* PageParts::busyIndicator(QSize size, QWidget* parent) {
    auto* progress = new QProgressBar(parent);
    // An equal minimum and maximum of 0 puts QProgressBar into its busy state.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(size);
    return progress;
}
