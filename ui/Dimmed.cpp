/*
 * Maps dimming onto Qt's enabled flag, which a disabled parent passes down.
 */
#include "ui/Dimmed.h"

#include <QWidget>

void Dimmed::setEnabled(QWidget* widget, bool enabled) {
    widget->setEnabled(enabled);
}

bool Dimmed::isDimmed(const QWidget* widget) {
    return !widget->isEnabled();
}
