#include "ui/ScrollStyle.h"

#include "ui/SystemColors.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

void ScrollStyle::applySlimScrollBar(QAbstractScrollArea* area) {
    // Set on the bar alone: a sheet on the area would cascade into every control of the page.
    area->verticalScrollBar()->setStyleSheet(
        QStringLiteral(
            "QScrollBar:vertical { background: transparent; width: 10px; margin: 2px 2px 2px 0; }"
            "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }"
            "QScrollBar::handle:vertical:hover { background: %2; }"
            "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
            "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(SystemColor::css(SystemColor::shade(0.22)), SystemColor::css(SystemColor::shade(0.35))));
}
