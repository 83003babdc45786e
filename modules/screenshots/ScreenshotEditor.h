#pragma once

#include "platform/Geometry.h"
#include "platform/Screens.h"

#include <QImage>

#include <vector>

// Where a captured screen goes: the editing overlay, which covers `screen` with the frozen image and
// lets the user select, annotate, copy and save. At most one is open; presenting again replaces it.
class ScreenshotEditor {
public:
    virtual ~ScreenshotEditor() = default;

    // `image` is the screen in pixels; `windows` the candidate window rectangles in the screen's
    // local points, front-most first; `fullScreen` starts with the whole screen selected.
    virtual void present(const QImage& image, const Screen& screen, const std::vector<Rect>& windows,
                         bool fullScreen) = 0;
};
