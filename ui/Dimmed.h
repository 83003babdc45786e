#pragma once

class QWidget;

// Disabled controls as the platform shows them: the widget stops taking input and is drawn at
// reduced opacity with everything inside it, labels included.
namespace Dimmed {
void setEnabled(QWidget* widget, bool enabled);
// Whether the widget is currently drawn dimmed.
bool isDimmed(const QWidget* widget);
} // namespace Dimmed
