#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

// Push buttons in the platform's roles.
namespace Buttons {
// The standard bordered button.
QPushButton* standard(const QString& title, QWidget* parent = nullptr);
// The prominent button: filled with the accent colour, white title.
QPushButton* prominent(const QString& title, QWidget* parent = nullptr);
// A button with the destructive role: standard frame, red title.
QPushButton* destructive(const QString& title, QWidget* parent = nullptr);
// Gives a standard button a tint (its face and title take the colour), or with an invalid colour
// takes it away again.
void setTint(QPushButton* button, const QColor& tint);
} // namespace Buttons
