#pragma once

#include "platform/x11/X11Desktop.h"
#include "tests/support/x11/XServer.h"

#include <gtest/gtest.h>

#include <optional>

// The frame the accessibility layer reads for a window.
inline std::optional<Rect> accessibilityFrame(X11Desktop& desktop, xcb_window_t window) {
    const AXElement element = X11Accessibility::windowElement(window);
    const auto position = desktop.accessibility().copyAttributeValue(element, QStringLiteral("AXPosition"));
    const auto size = desktop.accessibility().copyAttributeValue(element, QStringLiteral("AXSize"));
    if (!position.ok() || !size.ok())
        return std::nullopt;
    return Rect(*position.value->point(), *size.value->size());
}

// Activates a window and waits until the manager has settled on it (a window mapped just before
// may still take the focus for itself).
inline void activateSettled(X11Desktop& desktop, xcb_window_t window) {
    int steady = 0;
    ASSERT_TRUE(waitFor([&] {
        if (desktop.windows().active() != window) {
            steady = 0;
            desktop.accessibility().performAction(X11Accessibility::windowElement(window),
                                                  QStringLiteral("AXRaise"));
            waitFor([] { return false; }, 0.02);
            return false;
        }
        return ++steady >= 10;
    }));
}
