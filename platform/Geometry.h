#pragma once

#include <algorithm>
#include <cmath>

// Plain geometry shared by the logic. The same types serve both coordinate spaces (accessibility
// space: top-left origin of the primary display, y down; screen space: bottom-left origin, y up);
// which one a value is in is part of its name or its caller's contract.

struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0;
    double height = 0;

    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    constexpr Rect() = default;
    constexpr Rect(double x_, double y_, double width_, double height_)
        : x(x_)
        , y(y_)
        , width(width_)
        , height(height_) {}
    constexpr Rect(Point origin, Size size)
        : x(origin.x)
        , y(origin.y)
        , width(size.width)
        , height(size.height) {}

    constexpr Point origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }

    constexpr double minX() const { return std::min(x, x + width); }
    constexpr double midX() const { return x + width / 2; }
    constexpr double maxX() const { return std::max(x, x + width); }
    constexpr double minY() const { return std::min(y, y + height); }
    constexpr double midY() const { return y + height / 2; }
    constexpr double maxY() const { return std::max(y, y + height); }
    constexpr Point center() const { return {midX(), midY()}; }

    // No area: zero or negative width or height.
    constexpr bool isEmpty() const { return !(width > 0) || !(height > 0); }

    // The same rectangle with a non-negative width and height.
    constexpr Rect standardized() const { return {minX(), minY(), maxX() - minX(), maxY() - minY()}; }

    // The smallest rectangle with integer edges that contains this one.
    Rect integral() const {
        const Rect r = standardized();
        const double left = std::floor(r.x);
        const double top = std::floor(r.y);
        return {left, top, std::ceil(r.maxX()) - left, std::ceil(r.maxY()) - top};
    }

    // Moves every edge inwards by dx and dy (outwards for negative values).
    constexpr Rect insetBy(double dx, double dy) const {
        const Rect r = standardized();
        return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
    }

    constexpr Rect offsetBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }

    // The common part; an empty rectangle when the two do not overlap.
    constexpr Rect intersection(const Rect& other) const {
        const double left = std::max(minX(), other.minX());
        const double top = std::max(minY(), other.minY());
        const double right = std::min(maxX(), other.maxX());
        const double bottom = std::min(maxY(), other.maxY());
        if (right <= left || bottom <= top)
            return {};
        return {left, top, right - left, bottom - top};
    }

    constexpr bool intersects(const Rect& other) const { return !intersection(other).isEmpty(); }

    // Minimum edges inclusive, maximum edges exclusive, so adjacent rectangles never share a point.
    constexpr bool contains(Point p) const {
        return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
    }

    constexpr bool operator==(const Rect&) const = default;
};
