/*
 * Turns a markup's first and last points into a rectangle, whatever the drag direction.
 */
#include "modules/screenshots/Markup.h"

#include <algorithm>
#include <cmath>

Rect Markup::rect() const {
    if (points.empty())
        return {};
    const Point a = points.front();
    const Point b = points.back();
    // From (10, 5) to (4, 9): origin (4, 5), size 6 × 4.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}
