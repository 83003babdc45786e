#pragma once

#include "platform/Geometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cmath>

// Placing a window given in screen space (bottom-left origin of the primary display, y up) in
// Qt's global coordinates (top-left origin, y down). For code that shows its own windows with Qt
// Gui; the platform library itself never includes this header, so it keeps to Qt Core.
namespace ScreenSpaceQt {

// `frame` flipped about the primary display's height and moved to where Qt places that display
// (`primaryGeometry`); each value rounded to whole points.
inline QRect toGlobal(const Rect& frame, const QRect& primaryGeometry) {
    const double top = primaryGeometry.height() - frame.maxY();
    return {primaryGeometry.x() + static_cast<int>(std::lround(frame.minX())),
            primaryGeometry.y() + static_cast<int>(std::lround(top)),
            static_cast<int>(std::lround(frame.width)), static_cast<int>(std::lround(frame.height))};
}

// The same about the primary screen Qt reports now; without one, about an empty geometry.
inline QRect toGlobal(const Rect& frame) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return toGlobal(frame, primary ? primary->geometry() : QRect());
}

} // namespace ScreenSpaceQt
