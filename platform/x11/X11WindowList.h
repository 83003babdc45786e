#pragma once

#include "platform/WindowList.h"
#include "platform/x11/X11Windows.h"

// The window list of an X server: the client windows the window manager publishes in stacking
// order (_NET_CLIENT_LIST_STACKING), front-most first, each with its outer frame as the
// accessibility layer reads it. Docks and panels get the Dock's layer (20), every other window
// layer 0; the alpha is _NET_WM_WINDOW_OPACITY when a window has one. Without a connection, or
// when no window manager publishes a list, the list is empty.
class X11WindowList final : public WindowList {
public:
    X11WindowList(X11Windows* windows, RootMappingSource mapping);

    std::optional<std::vector<WindowInfo>> copyWindowInfo(std::uint32_t options,
                                                          std::uint32_t relativeToWindow) override;

private:
    X11Windows* windows_ = nullptr;
    RootMappingSource mapping_;
};
