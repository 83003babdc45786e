#pragma once

#include "platform/StatusBar.h"

#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

// Text whose digits all take the width of the widest digit, so figures that change every second
// keep their place (the platform's monospaced-digit fonts; Qt has no switch for tabular figures).
namespace MonoDigits {

double width(const QString& text, const QFont& font);
// Draws `text` with its baseline starting at `origin`.
void draw(QPainter& painter, const QPointF& origin, const QString& text, const QFont& font);

// The system font for a status item's title (point size as pixels, the weight, tabular digits).
QFont titleFont(const StatusTitleFont& font);

} // namespace MonoDigits
