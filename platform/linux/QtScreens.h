#pragma once

#include "platform/Screens.h"
#include "platform/SystemSounds.h"

#include <QRect>

class QScreen;

// The real displays through QScreen, converted to screen space (bottom-left origin of the
// primary display, y up); the primary display comes first.
class QtScreens final : public Screens {
public:
    std::vector<Screen> screens() const override;
    // The screen under the pointer stands in for the one with the key window; else the primary.
    std::optional<Screen> mainScreen() const override;
    Point mouseLocation() const override;
    // Asks the X server whether a compositing manager owns the display's selection for it.
    bool hasCompositor() const override;

    // The Qt screen behind a display id of `screens()`; nothing for an unknown id.
    static QScreen* qtScreen(std::uint32_t displayID);

    // A rectangle in Qt's virtual-desktop coordinates (top-left origin, y down) in screen space,
    // given the primary display's geometry in the same coordinates.
    static Rect toScreenSpace(const QRect& geometry, const QRect& primary);
};

// The system beep through the desktop's bell; silent without a display (offscreen, minimal).
class QtSounds final : public SystemSounds {
public:
    void beep() override;
};
