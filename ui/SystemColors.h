#pragma once

#include <QColor>
#include <QLinearGradient>
#include <QPalette>
#include <QPointF>
#include <QString>

#include <functional>

class QObject;

// The platform's standard colours as sRGB values, in the light or the dark appearance. The
// appearance follows the desktop: a palette with a dark window colour asks for the dark one.
namespace SystemColor {
// Whether the dark appearance is in force (read from the application's palette at each call).
bool isDark();
// Calls `changed` whenever the desktop's palette changes (and with it, perhaps, the appearance),
// for as long as `context` lives.
void onAppearanceChange(QObject* context, std::function<void()> changed);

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

// Text styles: primary, secondary and tertiary labels (black or white at decreasing opacity).
QColor label();
QColor secondaryLabel();
QColor tertiaryLabel();
// A text style as a disabled control shows it.
QColor disabled(const QColor& textColor);
// The hairline between rows and around grouped sections.
QColor separator();
// A neutral tint for fills, strokes and highlights: black at `opacity` in the light appearance,
// white in the dark one.
QColor shade(double opacity);
// Backgrounds: the sidebar, the detail column behind grouped sections, the sections themselves,
// and the face of a bordered button.
QColor sidebarBackground();
QColor windowBackground();
QColor sectionBackground();
QColor controlBackground();

// The palette for the application's own windows, so standard controls (pickers, radio buttons,
// text fields, lists) draw in the same appearance as everything around them.
QPalette palette();

// `color` moved towards `with` by `amount` (0…1), keeping its alpha.
QColor mix(const QColor& color, const QColor& with, double amount);
// `color` at `opacity` (0…1) of its own alpha.
QColor withOpacity(QColor color, double opacity);
// The colour in style-sheet notation ("rgba(0, 0, 0, 0.85)").
QString css(const QColor& color);
// The platform's standard gradient of a single colour: a little lighter at `top` than at `bottom`.
QLinearGradient gradient(const QColor& color, QPointF top, QPointF bottom);
} // namespace SystemColor
