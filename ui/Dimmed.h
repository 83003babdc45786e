#pragma once

class QWidget;

// Disabled controls as the platform shows them: the widget stops taking input and everything
// inside it, labels and symbols included, draws in its disabled colours.
namespace Dimmed {
void setEnabled(QWidget* widget, bool enabled);
// Whether the widget is currently drawn dimmed.
bool isDimmed(const QWidget* widget);
} // namespace Dimmed
