#pragma once

#include "platform/WindowList.h"

#include <QRect>

struct xcb_connection_t;

// The window list of an X server: the client windows the window manager publishes in stacking
// order (_NET_CLIENT_LIST_STACKING), front-most first, each with its frame including the window
// manager's decorations (_NET_FRAME_EXTENTS). Docks and panels get the Dock's layer (20), every
// other window layer 0; the alpha is _NET_WM_WINDOW_OPACITY when a window has one. The list is
// empty when the application does not run on X11 or no window manager publishes a list.
class X11WindowList final : public WindowList {
public:
    // Qt's own connection, when Qt runs on X11; frames are converted to accessibility space with
    // the primary screen's geometry and device pixel ratio at each call.
    X11WindowList();
    // A connection of the caller's (tests run their own X server), whose root coordinates are
    // accessibility space as they are.
    explicit X11WindowList(xcb_connection_t* connection);

    std::optional<std::vector<WindowInfo>> copyWindowInfo(std::uint32_t options,
                                                          std::uint32_t relativeToWindow) override;

private:
    xcb_connection_t* connection_ = nullptr;
    bool fromQt_ = false;
};
