#pragma once

class QAbstractScrollArea;

namespace ScrollStyle {
// A slim vertical scroll bar with a rounded grey thumb on a clear track, like the platform's
// overlay scrollers, instead of the desktop style's boxed bar.
void applySlimScrollBar(QAbstractScrollArea* area);
} // namespace ScrollStyle
