#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <vector>

// One display (NSScreen). Frames are in screen space: bottom-left origin of the primary display, y up.
struct Screen {
    Rect frame;
    // The frame without the menu bar and the Dock.
    Rect visibleFrame;
    // backingScaleFactor: pixels per point.
    double scale = 1;
    // The device description's "NSScreenNumber".
    std::uint32_t displayID = 0;

    bool operator==(const Screen&) const = default;
};

class Screens {
public:
    virtual ~Screens() = default;

    // NSScreen screens: the first is the primary display (the one whose top-left corner is the
    // origin of the accessibility space).
    virtual std::vector<Screen> screens() const = 0;
    // NSScreen mainScreen; nothing when there are no screens.
    virtual std::optional<Screen> mainScreen() const = 0;
    // NSEvent mouseLocation: the pointer in screen space.
    virtual Point mouseLocation() const = 0;
    // Whether windows are composited, so that a window can be translucent and cast a shadow (the
    // platform always composites; an X11 desktop only while a compositing manager runs).
    virtual bool hasCompositor() const { return false; }
};
