#include "ui/Dimmed.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace {
constexpr double dimmedOpacity = 0.4;
}

void Dimmed::setEnabled(QWidget* widget, bool enabled) {
    widget->setEnabled(enabled);
    if (enabled) {
        // Dropping the effect (rather than opacity 1) keeps enabled content drawn directly.
        if (widget->graphicsEffect())
            widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!isDimmed(widget)) {
        auto* effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(dimmedOpacity);
        widget->setGraphicsEffect(effect);
    }
}

bool Dimmed::isDimmed(const QWidget* widget) {
    return qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect()) != nullptr;
}
