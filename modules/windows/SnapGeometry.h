#pragma once

#include "modules/windows/SnapAction.h"
#include "platform/Geometry.h"
#include "platform/Screens.h"

#include <optional>
#include <vector>

// The display geometry of window placement, as pure functions of their inputs and the screen
// list. Accessibility space has its origin at the top-left of the primary display with y down;
// screen space at its bottom-left with y up. Target frames are computed in screen space.
namespace SnapGeometry {

// Edge bands of the drag zones: 6 points on the left and bottom, 7 on the right and top.
inline constexpr double nearBand = 6;
inline constexpr double farBand = 7;
// How far from a corner along an edge the corner's zone reaches.
inline constexpr double cornerReach = 120;

// H0: the height of the first screen's frame; 0 without screens.
double primaryHeight(const std::vector<Screen>& screens);

// Converts between the two spaces (its own inverse): x stays, y becomes H0 − maxY.
Rect toCocoa(const Rect& rect, double primaryHeight);
// A point in accessibility space in screen space (or back).
Point toCocoa(Point point, double primaryHeight);

// The first screen whose frame, grown by a point on every side, holds `point` (screen space);
// else the main screen, which may be absent.
std::optional<Screen> screenFor(Point point, const std::vector<Screen>& screens,
                                const std::optional<Screen>& mainScreen);
// The same with the main screen of `source`, asked for only when no screen holds the point:
// finding it reads the pointer, a round trip to the display server on every drag event.
std::optional<Screen> screenFor(Point point, const std::vector<Screen>& screens, const Screens& source);

// The target of `action` in the visible frame `visible` for a window at `current` (all in screen
// space), unrounded. `restore` has no computed target: the window stays at `current`.
Rect rect(SnapAction action, const Rect& visible, const Rect& current);

// Whether a window at `a` counts as sitting at `b`: origins within 12 points, sizes within 24.
bool close(const Rect& a, const Rect& b);

// What is written for a target in screen space: the smallest whole-point rectangle holding it,
// in accessibility space.
Rect writableFrame(const Rect& target, double primaryHeight);

// The drag zone under `point` (screen space) of a screen whose full frame is `frame`; the first
// rule that matches wins, corners before edges.
std::optional<SnapAction> zone(Point point, const Rect& frame);

} // namespace SnapGeometry
