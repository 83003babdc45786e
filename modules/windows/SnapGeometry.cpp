#include "modules/windows/SnapGeometry.h"

#include <algorithm>
#include <cmath>

namespace SnapGeometry {

double primaryHeight(const std::vector<Screen>& screens) {
    return screens.empty() ? 0 : screens.front().frame.height;
}

Rect toCocoa(const Rect& rect, double primaryHeight) {
    return {rect.minX(), primaryHeight - rect.maxY(), rect.width, rect.height};
}

Point toCocoa(Point point, double primaryHeight) {
    return {point.x, primaryHeight - point.y};
}

std::optional<Screen> screenFor(Point point, const std::vector<Screen>& screens,
                                const std::optional<Screen>& mainScreen) {
    for (const Screen& screen : screens) {
        if (screen.frame.insetBy(-1, -1).contains(point))
            return screen;
    }
    return mainScreen;
}

namespace {

// The edge placements lie on a grid of sixths (halves and thirds). A unit coordinate is taken as
// a whole number of sixths, and lengths as `w * n / 6`, so a third of 1440 is exactly 480.
constexpr double sixths = 6;

double sixthsOf(double unit) {
    return std::round(unit * sixths);
}

} // namespace

Rect rect(SnapAction action, const Rect& visible, const Rect& current) {
    if (action == SnapAction::restore)
        return current;
    if (action == SnapAction::center) {
        // The window keeps its size, shrunk to fit, and is centred.
        const double cw = std::min(visible.width, current.width);
        const double ch = std::min(visible.height, current.height);
        return {visible.midX() - cw * 0.5, visible.midY() - 0.5 * ch, cw, ch};
    }
    // The unit rectangle has its origin at the top-left; screen space at the bottom-left.
    const Rect unit = action.unitRect();
    const double left = sixthsOf(unit.minX());
    const double width = sixthsOf(unit.width);
    const double bottom = sixths - sixthsOf(unit.maxY());
    const double height = sixthsOf(unit.height);
    const double x = visible.minX() + visible.width * left / sixths;
    const double y = visible.minY() + visible.height * bottom / sixths;
    // A placement that starts inside and reaches the right or top edge ends exactly there:
    // x + 2w/3 + w/3 can land a hair past the edge, and rounding outwards would add a point.
    const bool toRight = left > 0 && left + width == sixths;
    const bool toTop = bottom > 0 && bottom + height == sixths;
    return {x, y, toRight ? visible.maxX() - x : visible.width * width / sixths,
            toTop ? visible.maxY() - y : visible.height * height / sixths};
}

bool close(const Rect& a, const Rect& b) {
    return std::abs(a.minX() - b.minX()) < 12 && std::abs(a.minY() - b.minY()) < 12 &&
           std::abs(a.width - b.width) < 24 && std::abs(a.height - b.height) < 24;
}

Rect writableFrame(const Rect& target, double primaryHeight) {
    return toCocoa(target.integral(), primaryHeight);
}

std::optional<SnapAction> zone(Point point, const Rect& frame) {
    const double x = point.x;
    const double y = point.y;
    const bool left = x <= frame.minX() + nearBand;
    const bool right = x >= frame.maxX() - farBand;
    const bool top = y >= frame.maxY() - farBand;
    const bool bottom = y <= frame.minY() + nearBand;
    const bool nearTop = y >= frame.maxY() - cornerReach;
    const bool nearBottom = y <= frame.minY() + cornerReach;
    const bool nearLeft = x <= frame.minX() + cornerReach;
    const bool nearRight = x >= frame.maxX() - cornerReach;

    if ((left && nearTop) || (top && nearLeft))
        return SnapAction::topLeft;
    if ((right && nearTop) || (top && nearRight))
        return SnapAction::topRight;
    if ((left && nearBottom) || (bottom && nearLeft))
        return SnapAction::bottomLeft;
    if ((right && nearBottom) || (bottom && nearRight))
        return SnapAction::bottomRight;
    if (left)
        return SnapAction::leftHalf;
    if (right)
        return SnapAction::rightHalf;
    // The top edge maximizes; there is no top-half zone.
    if (top)
        return SnapAction::maximize;
    if (bottom)
        return SnapAction::bottomHalf;
    return std::nullopt;
}

} // namespace SnapGeometry
