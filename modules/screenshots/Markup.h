#pragma once

#include "modules/screenshots/MarkupTool.h"
#include "platform/Geometry.h"

#include <QColor>
#include <QString>
#include <QUuid>

#include <vector>

// One annotation on a screenshot. Points are in pixels of the full captured image (y down): every
// sampled position for the pen, start and end for the other drawing tools, the text's top-left
// corner for text. The width is in points and becomes pixels when drawn.
struct Markup {
    Markup(MarkupTool tool_, std::vector<Point> points_, QColor color_, double width_, QString text_ = {})
        : tool(tool_)
        , points(std::move(points_))
        , color(color_)
        , width(width_)
        , text(std::move(text_)) {}

    // A new random identifier per markup: the record's identity.
    QUuid id = QUuid::createUuid();
    MarkupTool tool;
    std::vector<Point> points;
    // Alpha included: the highlighter's colour carries 0.35 from its creation.
    QColor color;
    double width = 4;
    QString text;

    // Spanned by the first and the last point; the zero rectangle without points.
    Rect rect() const;

    friend bool operator==(const Markup& a, const Markup& b) { return a.id == b.id; }
};
