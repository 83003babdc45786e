#pragma once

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
} // namespace Buttons
