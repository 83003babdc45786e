#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPointF>

// The platform's standard colours as fixed sRGB values (the light appearance), so pages look
// the same on every desktop theme.
namespace SystemColor {
QColor red();
QColor orange();
QColor yellow();
QColor green();
QColor teal();
QColor blue();
QColor indigo();
QColor purple();
QColor pink();
QColor gray();

// Text styles: primary, secondary and tertiary labels (black at decreasing opacity).
QColor label();
QColor secondaryLabel();
QColor tertiaryLabel();
// The hairline between rows and around grouped sections.
QColor separator();
// Backgrounds: the sidebar, the detail column behind grouped sections, and the sections themselves.
QColor sidebarBackground();
QColor windowBackground();
QColor sectionBackground();

// `color` at `opacity` (0…1) of its own alpha.
QColor withOpacity(QColor color, double opacity);
// The platform's standard gradient of a single colour: a little lighter at `top` than at `bottom`.
QLinearGradient gradient(const QColor& color, QPointF top, QPointF bottom);
} // namespace SystemColor
