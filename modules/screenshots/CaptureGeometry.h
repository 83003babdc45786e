#pragma once

#include "platform/Geometry.h"
#include "platform/Screens.h"
#include "platform/WindowList.h"

#include <optional>
#include <vector>

// Which screen a capture takes and which windows on it the editor offers, as pure functions.
namespace CaptureGeometry {

// A candidate window must be wider and taller than this, in points, and keep at least this much
// visible on the captured screen.
inline constexpr double minimumWindowSize = 40;

// NSMouseInRect on unflipped coordinates: left and top edges inside, right and bottom edges outside.
bool mouseInRect(Point point, const Rect& rect);

// The first screen whose frame holds the pointer (screen space), else the main screen.
std::optional<Screen> screenUnderPointer(Point pointer, const std::vector<Screen>& screens,
                                         const std::optional<Screen>& mainScreen);

// The windows of the window list that the editor offers on a screen, front-most first, in the
// screen's local points (origin at its top-left corner, y down): layer 0, not fully transparent, and
// more than 40 points in each direction both in total and where they lie on the screen.
// `primaryHeight` is the height of the primary screen's frame.
std::vector<Rect> windowCandidates(const std::vector<WindowInfo>& windows, const Rect& screenFrame,
                                   double primaryHeight);

} // namespace CaptureGeometry
