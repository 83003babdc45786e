#pragma once

#include "platform/Geometry.h"
#include "platform/ProcessId.h"
#include "platform/x11/X11Connection.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

// Root-window coordinates (device pixels) and the accessibility space (points, origin at the
// primary display's top-left). Tests use the identity; the application follows Qt's primary screen.
struct RootMapping {
    double originX = 0;
    double originY = 0;
    double scale = 1;

    Rect toAccessibility(const Rect& root) const {
        return {root.x / scale - originX, root.y / scale - originY, root.width / scale, root.height / scale};
    }
    Point toAccessibility(Point root) const { return {root.x / scale - originX, root.y / scale - originY}; }
    Rect toRoot(const Rect& ax) const {
        return {(ax.x + originX) * scale, (ax.y + originY) * scale, ax.width * scale, ax.height * scale};
    }
    Point toRoot(Point ax) const { return {(ax.x + originX) * scale, (ax.y + originY) * scale}; }
};
using RootMappingSource = std::function<RootMapping()>;
// The mapping of Qt's primary screen at each call (identity when Qt has no screen).
RootMapping qtRootMapping();

// What a window's type and transient hint make of it.
enum class X11WindowKind { normal, dialog, utility, dock, desktop, other };

// Edges a window's frame adds (_NET_FRAME_EXTENTS) or a client-side-decorated window's shadow
// takes away (_GTK_FRAME_EXTENTS).
struct FrameExtents {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// One managed client window as read at one moment.
struct X11Client {
    xcb_window_t id = 0;
    bool viewable = false;
    bool hidden = false; // iconified (_NET_WM_STATE_HIDDEN or WM_STATE Iconic)
    bool maximized = false;
    bool fullScreen = false;
    X11WindowKind kind = X11WindowKind::normal;
    Rect client;             // the client window, root coordinates
    FrameExtents decoration; // the window manager's frame
    FrameExtents shadow;     // a client-side-decorated window's invisible margin
    std::optional<double> opacity;
    std::optional<Pid> declaredPid; // _NET_WM_PID

    // The frame a user sees: client plus decoration, less the shadow. Root coordinates.
    Rect frame() const;
    bool isOnScreen() const { return viewable && !hidden; }
    // Docks, panels and the desktop are part of the desktop, not windows of an application.
    bool isApplicationWindow() const { return kind != X11WindowKind::dock && kind != X11WindowKind::desktop; }
};

// Reads the window manager's client list and the client windows. Replies are collected after all
// requests for a window (or a list of windows) have been sent, so a read costs one round trip.
class X11Windows {
public:
    explicit X11Windows(X11Connection& connection);

    // _NET_CLIENT_LIST_STACKING, bottom to top.
    std::vector<xcb_window_t> stacking();
    // _NET_ACTIVE_WINDOW; 0 when none.
    xcb_window_t active();
    std::vector<X11Client> describe(const std::vector<xcb_window_t>& windows);
    // Every managed client, front-most first.
    std::vector<X11Client> frontToBack();
    // The managed application windows of a process, front-most first.
    std::vector<X11Client> applicationWindowsOf(Pid pid);
    std::optional<X11Client> describe(xcb_window_t window);

    // The process of a client: the X server's record of the connection that made the window
    // (X-Resource), else the window's own _NET_WM_PID.
    std::optional<Pid> pid(xcb_window_t window);
    // The process of each client, as `pid` finds it, in one round trip for all.
    std::vector<std::optional<Pid>> pids(const std::vector<X11Client>& clients);
    std::optional<QString> title(xcb_window_t window);
    // WM_CLASS: instance and class names.
    std::pair<QString, QString> wmClass(xcb_window_t window);

    // WM_NORMAL_HINTS as far as a size is concerned.
    struct SizeHints {
        Size base;
        Size increment; // 0 for none
        Size minimum;
        std::optional<Size> maximum;
    };
    SizeHints sizeHints(xcb_window_t window);
    // The client size the window manager accepts nearest below `wanted` (increments, limits).
    static Size allowedSize(Size wanted, const SizeHints& hints);

    // Client rectangle for an outer frame, both root coordinates.
    static Rect clientFor(const Rect& frame, const FrameExtents& decoration, const FrameExtents& shadow);

    // Requests to the window manager, sent at once as pagers send them.
    void activate(xcb_window_t window);
    void iconify(xcb_window_t window);
    void close(xcb_window_t window);
    // Adds or removes one or two _NET_WM_STATE properties (by name).
    void setState(xcb_window_t window, bool add, const char* first, const char* second = nullptr);

    // Pagers and tools like us identify as source 2, so the window manager honours the request.
    static constexpr std::uint32_t sourcePager = 2;

    X11Connection& connection() { return connection_; }

private:
    X11Connection& connection_;
};
