/*
 * Reads managed client windows over xcb and sends the window manager requests to change them.
 * Reading goes from the stacking list through `describe`, which sends the requests for all windows
 * before it waits for any reply, and yields plain `X11Client` snapshots that do not follow later
 * changes. Owners are looked up separately by `pid` and `pids`, because that needs the X-Resource
 * extension. The changing methods only send a message and flush; they do not wait for the result,
 * so a caller has to read the window again to see it.
 */
#include "platform/x11/X11Windows.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/res.h>

#include <algorithm>
#include <cmath>

namespace {

// WM_STATE's iconic state, also asked for through WM_CHANGE_STATE.
constexpr std::uint32_t iconicState = 3;

// An atom the server does not know is XCB_ATOM_NONE (0). Without the guard it would match a zero
// entry in the property.
bool has(const std::vector<std::uint32_t>& items, xcb_atom_t value) {
    return value != XCB_ATOM_NONE && std::find(items.begin(), items.end(), value) != items.end();
}

// Waits for one property reply and copies its values out, so the result outlives the reply. A
// missing window, a missing property or one not made of 32-bit items gives an empty vector, which
// callers treat as "not set".
std::vector<std::uint32_t> items(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    XReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: a reply of 16 bytes holds four values.
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// Both extents properties list left, right, top, bottom, the same order as the fields of
// `FrameExtents`. A shorter list counts as no extents at all.
FrameExtents extents(const std::vector<std::uint32_t>& values) {
    if (values.size() < 4)
        return {};
    return {static_cast<double>(values[0]), static_cast<double>(values[1]), static_cast<double>(values[2]),
            static_cast<double>(values[3])};
}

// The pid in an X-Resource answer to a query for pids only.
std::optional<Pid> clientPid(xcb_connection_t* c, xcb_res_query_client_ids_cookie_t cookie) {
    XReply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(c, cookie, nullptr));
    if (!reply)
        return std::nullopt;
    // The length is in bytes too, so 4 is one complete 32-bit pid. Shorter answers are passed
    // over.
    for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem > 0;
         xcb_res_client_id_value_next(&it)) {
        // Only the pid was asked for, so every answer is one.
        if (it.data->length >= 4)
            return static_cast<Pid>(*xcb_res_client_id_value_value(it.data));
    }
    return std::nullopt;
}

// Only sends the query; `clientPid` collects the answer. Keeping the two apart lets `pids` have
// one query per window under way at once.
xcb_res_query_client_ids_cookie_t askPid(xcb_connection_t* c, xcb_window_t window) {
    const xcb_res_client_id_spec_t query{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    return xcb_res_query_client_ids(c, 1, &query);
}

xcb_get_property_cookie_t request(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                  xcb_atom_t type) {
    // The last argument counts 32-bit units, so at most 64 atoms or numbers of a property are
    // read. The leading 0 leaves the property in place after the read.
    return xcb_get_property(c, 0, window, property, type, 0, 64);
}

} // namespace

// Falls back to the identity when there is no GUI application or no screen, for instance in a test
// that runs without either. A ratio that is not positive is replaced by 1, because
// `toAccessibility` divides by it.
RootMapping qtRootMapping() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return {};
    const QRect geometry = primary->geometry();
    return {static_cast<double>(geometry.x()), static_cast<double>(geometry.y()),
            primary->devicePixelRatio() > 0 ? primary->devicePixelRatio() : 1.0};
}

// A client at x 100, 800 wide, with 4-pixel borders left and right has a frame at x 96, 808 wide.
// One that draws its own decoration with a 20-pixel shadow on both sides has a frame at x 120, 760
// wide.
Rect X11Client::frame() const {
    return {client.x - decoration.left + shadow.left, client.y - decoration.top + shadow.top,
            client.width + decoration.left + decoration.right - shadow.left - shadow.right,
            client.height + decoration.top + decoration.bottom - shadow.top - shadow.bottom};
}

// The exact inverse of `X11Client::frame`: a frame at x 96, 808 wide, with 4-pixel borders gives
// the client back at x 100, 800 wide. Change the two together, or a window moved to its own frame
// would drift.
Rect X11Windows::clientFor(const Rect& frame, const FrameExtents& decoration, const FrameExtents& shadow) {
    return {frame.x + decoration.left - shadow.left, frame.y + decoration.top - shadow.top,
            frame.width - decoration.left - decoration.right + shadow.left + shadow.right,
            frame.height - decoration.top - decoration.bottom + shadow.top + shadow.bottom};
}

// Asks for the atoms this class names itself in one call. A new property used below belongs in
// this list as well.
X11Windows::X11Windows(X11Connection& connection) : connection_(connection) {
    connection_.intern({"_NET_CLIENT_LIST_STACKING",
                        "_NET_ACTIVE_WINDOW",
                        "_NET_FRAME_EXTENTS",
                        "_GTK_FRAME_EXTENTS",
                        "_NET_WM_STATE",
                        "_NET_WM_STATE_HIDDEN",
                        "_NET_WM_STATE_MAXIMIZED_VERT",
                        "_NET_WM_STATE_MAXIMIZED_HORZ",
                        "_NET_WM_STATE_FULLSCREEN",
                        "_NET_WM_WINDOW_TYPE",
                        "_NET_WM_WINDOW_TYPE_NORMAL",
                        "_NET_WM_WINDOW_TYPE_DIALOG",
                        "_NET_WM_WINDOW_TYPE_UTILITY",
                        "_NET_WM_WINDOW_TYPE_TOOLBAR",
                        "_NET_WM_WINDOW_TYPE_MENU",
                        "_NET_WM_WINDOW_TYPE_SPLASH",
                        "_NET_WM_WINDOW_TYPE_DOCK",
                        "_NET_WM_WINDOW_TYPE_DESKTOP",
                        "_NET_WM_WINDOW_OPACITY",
                        "_NET_WM_PID",
                        "WM_STATE",
                        "WM_CHANGE_STATE",
                        "_NET_CLOSE_WINDOW",
                        "_NET_WM_NAME",
                        "UTF8_STRING"});
}

std::vector<xcb_window_t> X11Windows::stacking() {
    return connection_.cardinals(connection_.root(), connection_.atom("_NET_CLIENT_LIST_STACKING"),
                                 XCB_ATOM_WINDOW);
}

xcb_window_t X11Windows::active() {
    const auto values =
        connection_.cardinals(connection_.root(), connection_.atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return values.empty() ? 0 : values.front();
}

// Spelling out the vector type selects the list overload; passing the bare window would call this
// function again without end.
std::optional<X11Client> X11Windows::describe(xcb_window_t window) {
    auto all = describe(std::vector<xcb_window_t>{window});
    if (all.empty())
        return std::nullopt;
    return all.front();
}

// Works in two passes, first sending the requests for all windows, then collecting the replies in
// the same order. Windows that vanish in between are left out, so the result can be shorter than
// `windows`: match the two by `id`, not by index. The order of those that remain is kept.
std::vector<X11Client> X11Windows::describe(const std::vector<xcb_window_t>& windows) {
    xcb_connection_t* c = connection_.raw();
    const xcb_window_t root = connection_.root();
    X11Connection& x = connection_;
    struct Cookies {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t decoration, shadow, state, types, transient, opacity, pid, wmState;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows) {
        // The values must follow the order of the fields in `Cookies`. Eight of them have the same
        // cookie type, so a swapped pair would compile and silently fill the wrong fields.
        cookies.push_back({xcb_get_window_attributes(c, w), xcb_get_geometry(c, w),
                           xcb_translate_coordinates(c, w, root, 0, 0),
                           request(c, w, x.atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL),
                           request(c, w, x.atom("_GTK_FRAME_EXTENTS"), XCB_ATOM_CARDINAL),
                           request(c, w, x.atom("_NET_WM_STATE"), XCB_ATOM_ATOM),
                           request(c, w, x.atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM),
                           request(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW),
                           request(c, w, x.atom("_NET_WM_WINDOW_OPACITY"), XCB_ATOM_CARDINAL),
                           request(c, w, x.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL),
                           request(c, w, x.atom("WM_STATE"), x.atom("WM_STATE"))});
    }
    std::vector<X11Client> result;
    result.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Cookies& k = cookies[i];
        // All replies of a window are collected before the check for a vanished one. Skipping
        // earlier would leave the remaining replies waiting inside xcb. The null error argument
        // drops the errors a destroyed window causes.
        XReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, k.attributes, nullptr));
        XReply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, k.geometry, nullptr));
        XReply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, k.origin, nullptr));
        const auto decoration = items(c, k.decoration);
        const auto shadow = items(c, k.shadow);
        const auto state = items(c, k.state);
        const auto types = items(c, k.types);
        const auto transient = items(c, k.transient);
        const auto opacity = items(c, k.opacity);
        const auto pid = items(c, k.pid);
        const auto wmState = items(c, k.wmState);
        if (!attributes || !geometry || !origin)
            continue; // gone meanwhile
        X11Client client;
        client.id = windows[i];
        client.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        // Either sign is enough, since a window manager may set only one of the two.
        client.hidden = has(state, x.atom("_NET_WM_STATE_HIDDEN")) ||
                        (!wmState.empty() && wmState.front() == iconicState);
        // A window maximized in just one direction counts as maximized too.
        client.maximized = has(state, x.atom("_NET_WM_STATE_MAXIMIZED_VERT")) ||
                           has(state, x.atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
        client.fullScreen = has(state, x.atom("_NET_WM_STATE_FULLSCREEN"));
        // WM_TRANSIENT_FOR with the value 0 names no parent, so the window is not treated as a
        // dialog. The kind set here stays when the window lists no type, or none known below.
        const bool isTransient = !transient.empty() && transient.front() != 0;
        client.kind = isTransient ? X11WindowKind::dialog : X11WindowKind::normal;
        // The first type the window lists that this layer knows decides.
        for (std::uint32_t type : types) {
            // A transient window that calls itself normal is still a dialog. As an example of the
            // order, a list of an unknown type followed by DOCK gives `dock`, and UTILITY followed
            // by NORMAL gives `utility`.
            if (type == x.atom("_NET_WM_WINDOW_TYPE_NORMAL"))
                client.kind = isTransient ? X11WindowKind::dialog : X11WindowKind::normal;
            else if (type == x.atom("_NET_WM_WINDOW_TYPE_DIALOG"))
                client.kind = X11WindowKind::dialog;
            else if (type == x.atom("_NET_WM_WINDOW_TYPE_UTILITY") ||
                     type == x.atom("_NET_WM_WINDOW_TYPE_TOOLBAR") ||
                     type == x.atom("_NET_WM_WINDOW_TYPE_MENU"))
                client.kind = X11WindowKind::utility;
            else if (type == x.atom("_NET_WM_WINDOW_TYPE_DOCK"))
                client.kind = X11WindowKind::dock;
            else if (type == x.atom("_NET_WM_WINDOW_TYPE_DESKTOP"))
                client.kind = X11WindowKind::desktop;
            else if (type == x.atom("_NET_WM_WINDOW_TYPE_SPLASH"))
                client.kind = X11WindowKind::other;
            else
                continue;
            break;
        }
        // The position comes from the translated origin, because the geometry reply is relative to
        // the parent, which is the frame when the window manager has reparented the window. Only
        // the size is taken from the geometry.
        client.client = {static_cast<double>(origin->dst_x), static_cast<double>(origin->dst_y),
                         static_cast<double>(geometry->width), static_cast<double>(geometry->height)};
        client.decoration = extents(decoration);
        client.shadow = extents(shadow);
        // The property spans the full 32-bit range: 0xFFFFFFFF is 1.0 and 0x7FFFFFFF about 0.5.
        // Without it `opacity` stays empty rather than 1.0.
        if (!opacity.empty())
            client.opacity = static_cast<double>(opacity.front()) / 0xFFFFFFFFu;
        if (!pid.empty() && pid.front() != 0)
            client.declaredPid = static_cast<Pid>(pid.front());
        result.push_back(client);
    }
    return result;
}

std::vector<X11Client> X11Windows::frontToBack() {
    auto windows = stacking();
    // The list runs bottom to top.
    std::reverse(windows.begin(), windows.end());
    return describe(windows);
}

std::vector<X11Client> X11Windows::applicationWindowsOf(Pid pid) {
    std::vector<X11Client> clients = frontToBack();
    // Dropping docks and the desktop before `pids` saves their queries, and it keeps `owners[i]`
    // the owner of `clients[i]`. Filtering between the two steps would break that pairing.
    std::erase_if(clients, [](const X11Client& client) { return !client.isApplicationWindow(); });
    const auto owners = pids(clients);
    std::vector<X11Client> result;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // A client whose owner is unknown matches no pid.
        if (owners[i] == pid)
            result.push_back(clients[i]);
    }
    return result;
}

// The result has one entry per client, in the same order, and an entry is empty when neither
// source knows the pid. The fallback uses the pid already stored in each client, so it needs no
// further request.
std::vector<std::optional<Pid>> X11Windows::pids(const std::vector<X11Client>& clients) {
    xcb_connection_t* c = connection_.raw();
    std::vector<xcb_res_query_client_ids_cookie_t> cookies;
    if (connection_.extension(&xcb_res_id)) {
        cookies.reserve(clients.size());
        for (const X11Client& client : clients)
            cookies.push_back(askPid(c, client.id));
    }
    std::vector<std::optional<Pid>> result;
    result.reserve(clients.size());
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // `cookies` is empty when the extension is missing; otherwise it has one cookie for each
        // client. It must not be indexed in the first case.
        const std::optional<Pid> owner = cookies.empty() ? std::nullopt : clientPid(c, cookies[i]);
        result.push_back(owner ? owner : clients[i].declaredPid);
    }
    return result;
}

// The server's record comes first because _NET_WM_PID is only what the client says about itself.
// The property is requested only when that record gives no pid, which costs a second round trip.
std::optional<Pid> X11Windows::pid(xcb_window_t window) {
    if (connection_.extension(&xcb_res_id)) {
        if (const auto owner = clientPid(connection_.raw(), askPid(connection_.raw(), window)))
            return owner;
    }
    const auto declared = connection_.cardinals(window, connection_.atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    if (!declared.empty() && declared.front() != 0)
        return static_cast<Pid>(declared.front());
    return std::nullopt;
}

void X11Windows::activate(xcb_window_t window) {
    // The fields are the source, a timestamp and the sender's own active window, with 0 for none.
    // The flush matters in all these requests: xcb buffers them, and an unflushed one could wait
    // until something else is sent.
    connection_.sendRootMessage(window, connection_.atom("_NET_ACTIVE_WINDOW"),
                                {sourcePager, XCB_CURRENT_TIME, 0, 0, 0});
    connection_.flush();
}

void X11Windows::iconify(xcb_window_t window) {
    // A client asks for the iconic state through a message to the root, as ICCCM lays down. Coming
    // back from it goes through `activate`.
    connection_.sendRootMessage(window, connection_.atom("WM_CHANGE_STATE"), {iconicState, 0, 0, 0, 0});
    connection_.flush();
}

void X11Windows::close(xcb_window_t window) {
    // Here the timestamp comes before the source, the reverse of _NET_ACTIVE_WINDOW.
    connection_.sendRootMessage(window, connection_.atom("_NET_CLOSE_WINDOW"),
                                {XCB_CURRENT_TIME, sourcePager, 0, 0, 0});
    connection_.flush();
}

// The first field is the action, 1 to add and 0 to remove. Passing both maximized properties in
// one call lets the window manager change height and width in a single step; without a second name
// its field is 0.
void X11Windows::setState(xcb_window_t window, bool add, const char* first, const char* second) {
    X11Connection& x = connection_;
    x.sendRootMessage(
        window, x.atom("_NET_WM_STATE"),
        {add ? 1u : 0u, x.atom(first), second != nullptr ? x.atom(second) : 0u, sourcePager, 0});
    x.flush();
}

// The UTF-8 name wins; WM_NAME serves older programs that set nothing else.
std::optional<QString> X11Windows::title(xcb_window_t window) {
    if (auto name = connection_.text(window, connection_.atom("_NET_WM_NAME")))
        return name;
    return connection_.text(window, XCB_ATOM_WM_NAME);
}

std::pair<QString, QString> X11Windows::wmClass(xcb_window_t window) {
    const QByteArray value = connection_.bytes(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    // The two names are each ended by a zero byte: "xterm\0XTerm\0" splits into "xterm", "XTerm"
    // and an empty rest that is ignored. A window without the property gives two empty names.
    const QList<QByteArray> parts = value.split('\0');
    return {parts.size() > 0 ? QString::fromLatin1(parts[0]) : QString(),
            parts.size() > 1 ? QString::fromLatin1(parts[1]) : QString()};
}

X11Windows::SizeHints X11Windows::sizeHints(xcb_window_t window) {
    // WM_SIZE_HINTS: flags, x, y, w, h, min w/h, max w/h, inc w/h, min aspect, max aspect, base w/h, gravity.
    const auto v = connection_.cardinals(window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    SizeHints hints;
    // Fifteen values reach up to the aspect fields, which is the shorter form old clients set. A
    // shorter reply yields default hints, meaning no limits.
    if (v.size() < 15)
        return hints;
    constexpr std::uint32_t minSize = 16, maxSize = 32, resizeInc = 64, baseSize = 256;
    const std::uint32_t flags = v[0];
    if (flags & minSize)
        hints.minimum = {static_cast<double>(v[5]), static_cast<double>(v[6])};
    if (flags & maxSize)
        hints.maximum = Size{static_cast<double>(v[7]), static_cast<double>(v[8])};
    if (flags & resizeInc)
        hints.increment = {static_cast<double>(v[9]), static_cast<double>(v[10])};
    // The base size sits at indexes 15 and 16, so it needs 17 values even when its flag is set.
    if ((flags & baseSize) && v.size() >= 17)
        hints.base = {static_cast<double>(v[15]), static_cast<double>(v[16])};
    else if (flags & minSize)
        hints.base = hints.minimum; // ICCCM: the minimum stands in for a missing base size
    return hints;
}

// Fits width and height separately. With base 20 and increment 9, a wanted width of 500 becomes 20
// + 53 * 9 = 497, because only 53 whole steps fit into the remaining 480.
Size X11Windows::allowedSize(Size wanted, const SizeHints& hints) {
    auto fit = [](double value, double base, double increment, double minimum,
                  std::optional<double> maximum) {
        value = std::max(value, minimum);
        if (maximum && *maximum > 0)
            value = std::min(value, *maximum);
        // The maximum is applied before this step, and since rounding only goes down, the result
        // cannot pass it again. An increment of 0 or 1 skips the division, and a value at or below
        // the base is left as it is.
        if (increment > 1 && value > base)
            value = base + std::floor((value - base) / increment) * increment;
        // X does not accept a window with a width or height of 0.
        return std::max(value, 1.0);
    };
    return {fit(wanted.width, hints.base.width, hints.increment.width, hints.minimum.width,
                hints.maximum ? std::optional(hints.maximum->width) : std::nullopt),
            fit(wanted.height, hints.base.height, hints.increment.height, hints.minimum.height,
                hints.maximum ? std::optional(hints.maximum->height) : std::nullopt)};
}
