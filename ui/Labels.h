#pragma once

#include "ui/SystemColors.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Text labels in the interface's text styles.
namespace Labels {
QLabel* make(const QString& text, const QFont& font, const QColor& color = SystemColor::label(),
             QWidget* parent = nullptr);
// A label that wraps onto further lines, with at most `maxLines` lines shown (0: no limit).
QLabel* wrapping(const QString& text, const QFont& font, const QColor& color = SystemColor::label(),
                 int maxLines = 0, QWidget* parent = nullptr);
// The text colour, and its dimmed form for when the label is disabled (alone or with its row).
void setColor(QWidget* label, const QColor& color);
// A label showing a symbol in `color`, `size` points square.
QLabel* symbol(const QString& symbol, int size, const QColor& color, QWidget* parent = nullptr);
void setSymbol(QLabel* label, const QString& symbol, int size, const QColor& color);
// "Занято другой программой", hidden: shown next to a shortcut another program holds.
QLabel* takenNote(QWidget* parent);
} // namespace Labels
