/*
 * Builds a snapshot of the managed windows by asking the X server anew on each call.
 * copyWindowInfo interns the atoms, reads the stacking list from the first screen's root window
 * and hands each window to describe, which either fills a WindowInfo or drops the window. Each
 * request waits for its reply before the next is sent, so a window can vanish between two of them.
 * Frames pass through Mapping, which stays the identity for a connection the caller supplied.
 */
#include "platform/linux/X11WindowList.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The Dock's window level, for docks and panels.
constexpr std::int64_t dockLayer = 20;

// xcb allocates replies with malloc, so they must be released with free and not with delete.
template <class Reply> using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> ReplyPtr<Reply> owned(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 1 is only_if_exists: a name nobody has interned yields XCB_ATOM_NONE instead of a new
    // atom, and property and contains both treat that as absent.
    auto reply = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 32-bit items of a property (WINDOW, CARDINAL and ATOM lists alike).
std::vector<std::uint32_t> property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name,
                                    xcb_atom_t type) {
    if (name == XCB_ATOM_NONE)
        return {};
    // The length is counted in 32-bit units, so at most 65536 items are read and a longer list is
    // cut there.
    auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1 << 16), nullptr));
    // A missing property has format 0 and leaves here. One of another type comes back without a
    // value, so it ends up empty as well.
    if (!reply || reply->format != 32)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 12 bytes give 3 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

bool contains(const std::vector<std::uint32_t>& items, xcb_atom_t value) {
    return value != XCB_ATOM_NONE && std::find(items.begin(), items.end(), value) != items.end();
}

struct Atoms {
    explicit Atoms(xcb_connection_t* c)
        : clientListStacking(atom(c, "_NET_CLIENT_LIST_STACKING"))
        , frameExtents(atom(c, "_NET_FRAME_EXTENTS"))
        , state(atom(c, "_NET_WM_STATE"))
        , stateHidden(atom(c, "_NET_WM_STATE_HIDDEN"))
        , windowType(atom(c, "_NET_WM_WINDOW_TYPE"))
        , typeDesktop(atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP"))
        , typeDock(atom(c, "_NET_WM_WINDOW_TYPE_DOCK"))
        , opacity(atom(c, "_NET_WM_WINDOW_OPACITY"))
        , pid(atom(c, "_NET_WM_PID")) {}

    xcb_atom_t clientListStacking, frameExtents, state, stateHidden, windowType, typeDesktop, typeDock,
        opacity, pid;
};

// Root coordinates (device pixels) to accessibility space.
struct Mapping {
    double originX = 0;
    double originY = 0;
    double scale = 1;

    // Scales first and subtracts the origin afterwards, so the origin is in scaled units: with
    // scale 2 and origin 1920, root x 4000 becomes 2000 - 1920 = 80.
    Rect map(double x, double y, double width, double height) const {
        return {x / scale - originX, y / scale - originY, width / scale, height / scale};
    }
};

Mapping qtMapping() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    const QRect geometry = primary->geometry();
    return {static_cast<double>(geometry.x()), static_cast<double>(geometry.y()),
            primary->devicePixelRatio() > 0 ? primary->devicePixelRatio() : 1.0};
}

std::optional<WindowInfo> describe(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                                   const Atoms& atoms, std::uint32_t options, const Mapping& mapping) {
    auto attributes =
        owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    // A window's geometry is relative to its parent, often the manager's frame, so its corner is
    // translated to root coordinates instead of using geometry's x and y.
    auto origin =
        owned(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (!attributes || !geometry || !origin)
        return std::nullopt; // the window went away meanwhile
    const auto states = property(c, window, atoms.state, XCB_ATOM_ATOM);
    const auto types = property(c, window, atoms.windowType, XCB_ATOM_ATOM);
    // A window can be mapped and still carry the hidden state, so both are checked.
    const bool onScreen =
        attributes->map_state == XCB_MAP_STATE_VIEWABLE && !contains(states, atoms.stateHidden);
    if ((options & WindowListOption::onScreenOnly) != 0 && !onScreen)
        return std::nullopt;
    if ((options & WindowListOption::excludeDesktopElements) != 0 && contains(types, atoms.typeDesktop))
        return std::nullopt;

    WindowInfo info;
    info.number = window;
    const auto pid = property(c, window, atoms.pid, XCB_ATOM_CARDINAL);
    info.ownerPID = pid.empty() ? 0 : static_cast<Pid>(pid.front());
    info.layer = contains(types, atoms.typeDock) ? dockLayer : 0;
    const auto opacity = property(c, window, atoms.opacity, XCB_ATOM_CARDINAL);
    // 0xFFFFFFFF is opaque, and 0x7FFFFFFF gives about 0.5. Without the property the alpha keeps
    // its default.
    if (!opacity.empty())
        info.alpha = static_cast<double>(opacity.front()) / 0xFFFFFFFFu;
    // Extents: left, right, top, bottom.
    auto extents = property(c, window, atoms.frameExtents, XCB_ATOM_CARDINAL);
    // A missing or short property counts as zero extents, which also keeps the indexing below in
    // range.
    extents.resize(4, 0);
    // A client at (100, 130) of 800 x 600 with extents 2, 2, 30, 2 gives a frame at (98, 100) of
    // 804 x 632, before mapping.
    info.bounds = mapping.map(origin->dst_x - static_cast<double>(extents[0]),
                              origin->dst_y - static_cast<double>(extents[2]),
                              geometry->width + static_cast<double>(extents[0] + extents[1]),
                              geometry->height + static_cast<double>(extents[2] + extents[3]));
    return info;
}

} // namespace

X11WindowList::X11WindowList() {
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (application == nullptr)
        return;
    // The interface is null on other platforms; connection_ then stays null and copyWindowInfo
    // returns an empty list.
    if (auto* x11 = application->nativeInterface<QNativeInterface::QX11Application>()) {
        connection_ = x11->connection();
        fromQt_ = true;
    }
}

X11WindowList::X11WindowList(xcb_connection_t* connection) : connection_(connection) {}

// Each early exit returns an empty list, not nullopt.
std::optional<std::vector<WindowInfo>> X11WindowList::copyWindowInfo(std::uint32_t options, std::uint32_t) {
    std::vector<WindowInfo> result;
    if (connection_ == nullptr || xcb_connection_has_error(connection_) != 0)
        return result;
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (screens.rem == 0)
        return result;
    const xcb_window_t root = screens.data->root;
    const Atoms atoms(connection_);
    const Mapping mapping = fromQt_ ? qtMapping() : Mapping{};
    // The list runs bottom to top; the window list is front-most first.
    const auto stacking = property(connection_, root, atoms.clientListStacking, XCB_ATOM_WINDOW);
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window) {
        if (auto info = describe(connection_, root, *window, atoms, options, mapping))
            result.push_back(*info);
    }
    return result;
}
