/*
 * Picks the screen under a point and turns a window list into rectangles local to one screen.
 * Screen frames have y growing upwards, while window bounds and the results have y growing
 * downwards.
 */
#include "modules/screenshots/CaptureGeometry.h"

namespace CaptureGeometry {

bool mouseInRect(Point point, const Rect& rect) {
    // With y up, the top edge is maxY. For a frame from y 0 to 100, a point at 100 is inside and
    // one at 0 is not, so two stacked screens never both claim their shared edge.
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y > rect.minY() && point.y <= rect.maxY();
}

std::optional<Screen> screenUnderPointer(Point pointer, const std::vector<Screen>& screens,
                                         const std::optional<Screen>& mainScreen) {
    for (const Screen& screen : screens) {
        if (mouseInRect(pointer, screen.frame))
            return screen;
    }
    return mainScreen;
}

std::vector<Rect> windowCandidates(const std::vector<WindowInfo>& windows, const Rect& screenFrame,
                                   double primaryHeight) {
    std::vector<Rect> result;
    const Rect local(0, 0, screenFrame.width, screenFrame.height);
    for (const WindowInfo& window : windows) {
        if (window.layer != 0)
            continue;
        // A window whose alpha is unknown is kept.
        if (window.alpha && *window.alpha <= 0)
            continue;
        if (!window.bounds || !(window.bounds->width > minimumWindowSize) ||
            !(window.bounds->height > minimumWindowSize))
            continue;
        // Accessibility space to the screen's local points: the screen's top lies at
        // primaryHeight − maxY in accessibility space.
        const Rect visible = window.bounds->offsetBy(-screenFrame.minX(), screenFrame.maxY() - primaryHeight)
                                 .intersection(local);
        // Here exactly 40 points pass, while the total size above must exceed 40.
        if (visible.isEmpty() || visible.width < minimumWindowSize || visible.height < minimumWindowSize)
            continue;
        result.push_back(visible);
    }
    return result;
}

} // namespace CaptureGeometry
