#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// Simple drawn shapes that stand in for a symbol when the icon theme has no counterpart, so a
// symbol never renders as nothing.
namespace SymbolGlyphs {
enum class Glyph {
    generic,      // a rounded square with a dot
    grid,         // four squares
    dock,         // a screen with a bar along its bottom
    splitScreen,  // two panes side by side
    barChart,     // three bars on a base line
    chip,         // a square with pins
    line,         // one diagonal stroke
    rectangle,    // an outlined rectangle
    dashedFrame,  // a dashed rectangle
    mosaic,       // a checkerboard
    arrowUpRight, // a diagonal arrow
    gauge,        // a half dial with a needle
    tortoise,     // a low dome on legs
    hare,         // a small body with long ears
    highlighter,  // a slanted marker tip
    minusCircle,  // a filled circle with a minus cut out of it
    infoCircle,   // a circle outline around a lower-case "i"
};

void draw(QPainter& painter, Glyph glyph, const QRectF& rect, const QColor& color);
} // namespace SymbolGlyphs
