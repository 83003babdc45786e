#pragma once

#include "platform/Geometry.h"

#include <QString>

// Where the editor's bars and labels go around a selection, as pure functions of the selection
// and the view size (points, origin top-left, y down).
namespace OverlayLayout {

// The tools bar's content: one 34-point row per tool plus the divider and the undo button.
Size toolsSize();
inline constexpr Size actionsSize{470, 44};

// Right of the selection; else left of it; else inside its right edge.
Point toolsBarOrigin(const Rect& selection, Size view);
// Below the selection; else above it; else inside its bottom edge; right-aligned with it and
// kept 4 points from the screen edges.
Point actionsBarOrigin(const Rect& selection, Size view);
// Above the selection's top edge, or just inside it when there is no room above.
Point sizeLabelOrigin(const Rect& selection);
// The selection's size in pixels, "W × H".
QString sizeLabelText(const Rect& selection, double scale);

} // namespace OverlayLayout
