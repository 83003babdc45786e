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

Rect rect(SnapAction action, const Rect& visible, const Rect& current) {
    const double x = visible.minX();
    const double y = visible.minY();
    const double w = visible.width;
    const double h = visible.height;
    // A placement that reaches the right or top edge ends exactly there: x + 2w/3 + w/3 can land
    // a hair past the edge in floating point, and rounding outwards would then add a whole point.
    const auto toRight = [&](double left) { return visible.maxX() - left; };
    const auto toTop = [&](double bottom) { return visible.maxY() - bottom; };
    switch (action.value()) {
    case SnapAction::leftHalf:
        return {x, y, w * 0.5, h};
    case SnapAction::rightHalf:
        return {x + w * 0.5, y, toRight(x + w * 0.5), h};
    case SnapAction::topHalf:
        return {x, y + h * 0.5, w, toTop(y + h * 0.5)};
    case SnapAction::bottomHalf:
        return {x, y, w, h * 0.5};
    case SnapAction::topLeft:
        return {x, y + h * 0.5, w * 0.5, toTop(y + h * 0.5)};
    case SnapAction::topRight:
        return {x + w * 0.5, y + h * 0.5, toRight(x + w * 0.5), toTop(y + h * 0.5)};
    case SnapAction::bottomLeft:
        return {x, y, w * 0.5, h * 0.5};
    case SnapAction::bottomRight:
        return {x + w * 0.5, y, toRight(x + w * 0.5), h * 0.5};
    case SnapAction::leftThird:
        return {x, y, w / 3, h};
    case SnapAction::centerThird:
        return {x + w / 3, y, w / 3, h};
    case SnapAction::rightThird:
        return {x + (w + w) / 3, y, toRight(x + (w + w) / 3), h};
    case SnapAction::leftTwoThirds:
        return {x, y, (w + w) / 3, h};
    case SnapAction::rightTwoThirds:
        return {x + w / 3, y, toRight(x + w / 3), h};
    case SnapAction::maximize:
        return {x, y, w, h};
    case SnapAction::center: {
        // The window keeps its size, shrunk to fit, and is centred.
        const double cw = std::min(w, current.width);
        const double ch = std::min(h, current.height);
        return {visible.midX() - cw * 0.5, visible.midY() - 0.5 * ch, cw, ch};
    }
    case SnapAction::restore:
        break;
    }
    return current;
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
