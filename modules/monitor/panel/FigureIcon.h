#pragma once

#include "platform/StatusBar.h"

#include <QColor>
#include <QImage>

// A readout figure drawn for a square tray slot: the digits as large as the square allows (narrowed
// rather than shrunk when they are many), the unit small at their top right, and the figure's
// colour as a band along the bottom, with an arrow head for a download or upload rate.
namespace FigureIcon {

// The figure on a transparent `pixels` × `pixels` image, digits and unit in `text`.
QImage image(const StatusFigure& figure, int pixels, const QColor& text);
// The colour a tint name stands for; an unknown name is gray.
QColor tint(const QString& name);

} // namespace FigureIcon
