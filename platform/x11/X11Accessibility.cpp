/*
 * Answers accessibility reads and writes for X11 windows and applications without keeping a copy
 * of their state. An AXElement is just a number that packs a kind and an id; reads and writes on a
 * window unpack it, check that the window is still in the stacking list and describe it afresh.
 * Reads branch from copyAttributeValue to readApplication or readWindow, while writes end as
 * requests to the window manager and report success once sent, not once carried out. Geometry
 * crosses between root and accessibility coordinates through a mapping fetched when it is needed.
 */
#include "platform/x11/X11Accessibility.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

namespace {

// Values start at 1, so an identity of 0 matches none of the kinds.
enum class Kind : std::uint64_t { application = 1, window = 2, systemWide = 3 };

constexpr std::uint64_t identity(Kind kind, std::uint64_t id) {
    // The kind sits above bit 47 and the id in the 48 bits below: window 0x1C00007 becomes
    // 0x0002000001C00007. kindOf and idOf rely on this layout.
    return (static_cast<std::uint64_t>(kind) << 48) | (id & 0xFFFFFFFFFFFFULL);
}
Kind kindOf(const AXElement& element) {
    return static_cast<Kind>(element.identity() >> 48);
}
std::uint64_t idOf(const AXElement& element) {
    return element.identity() & 0xFFFFFFFFFFFFULL;
}

AXAttributeResult found(AXValue value) {
    return {AXError::success, std::move(value)};
}
AXAttributeResult failed(AXError error) {
    return {error, std::nullopt};
}

// The X protocol's StaticGravity, sent in the low byte of the first item of
// _NET_MOVERESIZE_WINDOW.
constexpr std::uint32_t staticGravity = 10;

QString subroleOf(const X11Client& client) {
    switch (client.kind) {
    case X11WindowKind::normal:
        return QStringLiteral("AXStandardWindow");
    case X11WindowKind::dialog:
        return QStringLiteral("AXDialog");
    case X11WindowKind::utility:
        return QStringLiteral("AXFloatingWindow");
    default:
        return QStringLiteral("AXUnknown");
    }
}

} // namespace

X11Accessibility::X11Accessibility(X11Windows& windows, RootMappingSource mapping)
    : windows_(windows)
    , x_(windows.connection())
    , mapping_(std::move(mapping)) {
    // Calling an empty std::function throws, so a default takes its place and later calls of
    // mapping_ need no check.
    if (!mapping_)
        mapping_ = [] { return RootMapping{}; };
    x_.intern({"_NET_MOVERESIZE_WINDOW", "_MOTIF_WM_HINTS"});
}

AXElement X11Accessibility::windowElement(xcb_window_t window) {
    return AXElement(identity(Kind::window, window));
}

AXElement X11Accessibility::applicationElement(Pid pid) {
    // Going through an unsigned 32-bit value keeps the sign of a negative pid from spreading into
    // the upper bits of the id.
    return AXElement(identity(Kind::application, static_cast<std::uint32_t>(pid)));
}

xcb_window_t X11Accessibility::windowOf(const AXElement& element) {
    // 0 stands for "not a window", since X never gives that id to one; callers test for it.
    return kindOf(element) == Kind::window ? static_cast<xcb_window_t>(idOf(element)) : 0;
}

AXElement X11Accessibility::createApplication(Pid pid) {
    return applicationElement(pid);
}

AXElement X11Accessibility::createSystemWide() {
    return AXElement(identity(Kind::systemWide, 0));
}

// Element ids can outlive their windows, so callers check here before describing or changing one.
bool X11Accessibility::isManaged(xcb_window_t window) {
    const auto stacking = windows_.stacking();
    return std::find(stacking.begin(), stacking.end(), window) != stacking.end();
}

AXAttributeResult X11Accessibility::copyAttributeValue(const AXElement& element, const QString& attribute) {
    // Checked first, so that a lost connection is told apart from an element that no longer
    // exists.
    if (x_.hasError())
        return failed(AXError::cannotComplete);
    switch (kindOf(element)) {
    case Kind::systemWide:
        if (attribute == QStringLiteral("AXRole"))
            return found(QStringLiteral("AXSystemWide"));
        if (attribute == QStringLiteral("AXFocusedApplication")) {
            const xcb_window_t active = windows_.active();
            if (const auto pid = active != 0 ? windows_.pid(active) : std::nullopt)
                return found(applicationElement(*pid));
            return failed(AXError::noValue);
        }
        return failed(AXError::attributeUnsupported);
    case Kind::application:
        return readApplication(static_cast<Pid>(idOf(element)), attribute);
    case Kind::window: {
        const xcb_window_t window = windowOf(element);
        // A window that has left the stacking list, or that closes before describe gets to it,
        // makes the element invalid.
        const auto client = isManaged(window) ? windows_.describe(window) : std::nullopt;
        if (!client)
            return failed(AXError::invalidUIElement);
        return readWindow(*client, attribute);
    }
    }
    return failed(AXError::invalidUIElement);
}

AXAttributeResult X11Accessibility::readApplication(Pid pid, const QString& attribute) {
    // The role is answered from the kind alone, without checking that the process exists.
    if (attribute == QStringLiteral("AXRole"))
        return found(QStringLiteral("AXApplication"));
    const std::vector<X11Client> clients = windows_.applicationWindowsOf(pid);
    // Signal 0 only probes: kill returns 0 for a process we may signal, and fails with EPERM for
    // one that exists but belongs to another user. Without windows, the remaining attributes fail
    // as an invalid element.
    if (clients.empty()) {
        // A process whose last window has just gone is still an application without windows.
        if (attribute == QStringLiteral("AXWindows") && (::kill(pid, 0) == 0 || errno == EPERM))
            return found(AXElementList{});
        return failed(AXError::invalidUIElement);
    }
    if (attribute == QStringLiteral("AXWindows")) {
        AXElementList list;
        for (const X11Client& client : clients)
            list.push_back(windowElement(client.id));
        return found(std::move(list));
    }
    const xcb_window_t active = windows_.active();
    // The application is in front when the active window is one of its own.
    const bool frontmost =
        std::any_of(clients.begin(), clients.end(), [&](const X11Client& c) { return c.id == active; });
    if (attribute == QStringLiteral("AXFocusedWindow") || attribute == QStringLiteral("AXMainWindow")) {
        if (frontmost)
            return found(windowElement(active));
        // An application in the background keeps its top-most window as its focused one.
        for (const X11Client& client : clients) {
            if (client.isOnScreen())
                return found(windowElement(client.id));
        }
        return failed(AXError::noValue);
    }
    if (attribute == QStringLiteral("AXFrontmost"))
        return found(frontmost);
    // The list is not empty here, so all_of cannot be true merely for lack of windows.
    if (attribute == QStringLiteral("AXHidden"))
        return found(
            std::all_of(clients.begin(), clients.end(), [](const X11Client& c) { return c.hidden; }));
    // An application has no title of its own here; its first window's title stands for it.
    if (attribute == QStringLiteral("AXTitle")) {
        if (auto title = windows_.title(clients.front().id))
            return found(*title);
        return failed(AXError::noValue);
    }
    return failed(AXError::attributeUnsupported);
}

AXAttributeResult X11Accessibility::readWindow(const X11Client& client, const QString& attribute) {
    if (attribute == QStringLiteral("AXRole"))
        return found(QStringLiteral("AXWindow"));
    if (attribute == QStringLiteral("AXSubrole"))
        return found(subroleOf(client));
    // Position and size both come from the frame, the rectangle writeFrame starts from as well, so
    // a position read here can be written back as it is.
    const Rect frame = mapping_().toAccessibility(client.frame());
    if (attribute == QStringLiteral("AXPosition"))
        return found(frame.origin());
    if (attribute == QStringLiteral("AXSize"))
        return found(frame.size());
    if (attribute == QStringLiteral("AXMinimized"))
        return found(client.hidden);
    if (attribute == QStringLiteral("AXFullScreen"))
        return found(client.fullScreen);
    if (attribute == QStringLiteral("AXMain") || attribute == QStringLiteral("AXFocused"))
        return found(windows_.active() == client.id);
    if (attribute == QStringLiteral("AXTitle")) {
        if (auto title = windows_.title(client.id))
            return found(*title);
        return failed(AXError::noValue);
    }
    if (attribute == QStringLiteral("AXWindow"))
        return found(windowElement(client.id));
    if (attribute == QStringLiteral("AXParent")) {
        if (const auto pid = windows_.pid(client.id))
            return found(applicationElement(*pid));
        return failed(AXError::noValue);
    }
    return failed(AXError::attributeUnsupported);
}

AXError X11Accessibility::setAttributeValue(const AXElement& element, const QString& attribute,
                                            const AXValue& value) {
    if (x_.hasError())
        return AXError::cannotComplete;
    const xcb_window_t window = windowOf(element);
    // windowOf gave 0, so the element is an application, the system-wide element or no known kind;
    // only an application is reported as lacking the attribute.
    if (window == 0)
        return kindOf(element) == Kind::application ? AXError::attributeUnsupported
                                                    : AXError::illegalArgument;
    const auto client = isManaged(window) ? windows_.describe(window) : std::nullopt;
    if (!client)
        return AXError::invalidUIElement;
    // Windows that are no application's can be read but not changed.
    if (!client->isApplicationWindow())
        return AXError::attributeUnsupported;
    if (attribute == QStringLiteral("AXPosition")) {
        const Point* p = value.point();
        // NaN and infinity must stop here, because lround in writeFrame has no defined result for
        // them.
        if (p == nullptr || !std::isfinite(p->x) || !std::isfinite(p->y))
            return AXError::illegalArgument;
        return writeFrame(*client, *p, std::nullopt);
    }
    if (attribute == QStringLiteral("AXSize")) {
        const Size* s = value.size();
        if (s == nullptr || !std::isfinite(s->width) || !std::isfinite(s->height))
            return AXError::illegalArgument;
        return writeFrame(*client, std::nullopt, *s);
    }
    // The attributes left all take a boolean, so the type is checked before the name: an unknown
    // attribute with a non-boolean value gives illegalArgument, not attributeUnsupported.
    const bool* flag = value.boolean();
    if (flag == nullptr)
        return AXError::illegalArgument;
    if (attribute == QStringLiteral("AXMinimized")) {
        if (*flag)
            windows_.iconify(window);
        else
            windows_.activate(window);
        return AXError::success;
    }
    if (attribute == QStringLiteral("AXFullScreen")) {
        windows_.setState(window, *flag, "_NET_WM_STATE_FULLSCREEN");
        return AXError::success;
    }
    if (attribute == QStringLiteral("AXMain") || attribute == QStringLiteral("AXFocused")) {
        // Writing false changes nothing and still succeeds; focus moves only when another window
        // is activated.
        if (*flag)
            windows_.activate(window);
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

// Only requests the change. The manager applies it later, which is why writeFrame waits
// afterwards.
void X11Accessibility::clearMaximized(const X11Client& client) {
    // A maximized or full-screen window would keep its state and ignore the new geometry.
    if (client.maximized)
        windows_.setState(client.id, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
    if (client.fullScreen)
        windows_.setState(client.id, false, "_NET_WM_STATE_FULLSCREEN");
}

AXError X11Accessibility::writeFrame(const X11Client& original, std::optional<Point> position,
                                     std::optional<Size> size) {
    // A copy, because the wait below replaces it with newer descriptions whose frame and
    // decoration differ from the caller's.
    X11Client client = original;
    if (client.maximized || client.fullScreen) {
        clearMaximized(client);
        // The frame changes with the state (a maximized frame has no borders): wait, briefly, for
        // the manager to restore it, so the new geometry is computed from the frame it will have.
        // Usually a few milliseconds; a busy machine can take a good part of the quarter second.
        for (int attempt = 0; attempt < 60 && (client.maximized || client.fullScreen); ++attempt) {
            // Sixty rounds of 4 ms bound the sleeping at 240 ms. If the state never clears, or
            // describe fails, the write goes on with the last description obtained.
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            if (auto now = windows_.describe(client.id))
                client = *now;
        }
    }
    const RootMapping mapping = mapping_();
    // The frame as it is, with the part being written replaced, in root coordinates.
    const Rect current = client.frame();
    Rect wanted = current;
    if (position) {
        const Point root = mapping.toRoot(*position);
        wanted.x = root.x;
        wanted.y = root.y;
    }
    // A size is only scaled and has no origin to add: 400 x 300 at scale 2 becomes 800 x 600 root
    // pixels.
    if (size) {
        wanted.width = size->width * mapping.scale;
        wanted.height = size->height * mapping.scale;
    }
    // Callers speak of the frame but the message carries the client window's rectangle, so
    // decoration and shadow are taken into account here.
    Rect target = X11Windows::clientFor(wanted, client.decoration, client.shadow);
    // Bits 8 to 11 tell the manager which of x, y, width and height to use; all four are sent
    // regardless. Together with the gravity, a position alone gives 0x30A in the low 12 bits and a
    // size alone 0xC0A.
    std::uint32_t flags = 0;
    if (size) {
        // Size hints describe the client window and not its frame, so they are applied after the
        // conversion. A move alone skips them and leaves the size untouched.
        const Size allowed = X11Windows::allowedSize(target.size(), windows_.sizeHints(client.id));
        target.width = allowed.width;
        target.height = allowed.height;
        flags |= (1u << 10) | (1u << 11);
    }
    // Coordinates may be negative; the casts below keep their two's complement form, so -5 travels
    // as 0xFFFFFFFB. Width and height are raised to at least 1, as X allows no empty window.
    if (position)
        flags |= (1u << 8) | (1u << 9);
    // Static gravity: the coordinates are the client window's own, whatever the decoration.
    x_.sendRootMessage(client.id, x_.atom("_NET_MOVERESIZE_WINDOW"),
                       {staticGravity | flags | (X11Windows::sourcePager << 12),
                        static_cast<std::uint32_t>(std::lround(target.x)),
                        static_cast<std::uint32_t>(std::lround(target.y)),
                        static_cast<std::uint32_t>(std::max(1L, std::lround(target.width))),
                        static_cast<std::uint32_t>(std::max(1L, std::lround(target.height)))});
    // No reply is awaited that would push the message out, so it is flushed explicitly.
    x_.flush();
    return AXError::success;
}

AXElementResult X11Accessibility::copyElementAtPosition(const AXElement& element, float x, float y) {
    if (x_.hasError())
        return {AXError::cannotComplete, {}};
    const Kind kind = kindOf(element);
    if (kind != Kind::systemWide && kind != Kind::application)
        return {AXError::illegalArgument, {}};
    // The windows' frames are in root coordinates, so the point is converted once before the
    // search.
    const Point root = mapping_().toRoot(Point{x, y});
    // The frames under the point, front-most first, down to the first that is no application's.
    std::vector<X11Client> under;
    for (const X11Client& client : windows_.frontToBack()) {
        if (!client.isOnScreen() || !client.frame().contains(root))
            continue;
        // The top-most frame under the point answers; a panel or the desktop there is no window.
        if (!client.isApplicationWindow())
            break;
        under.push_back(client);
    }
    // For an application the search looks past windows of others: its front-most window under the
    // point is found even when another application covers it, but not when a panel does, since the
    // list ended there.
    if (kind == Kind::application) {
        // Owners are fetched for the whole list at once and share its indexes.
        const auto owners = windows_.pids(under);
        for (std::size_t i = 0; i < under.size(); ++i) {
            if (owners[i] == static_cast<Pid>(idOf(element)))
                return {AXError::success, windowElement(under[i].id)};
        }
        return {AXError::noValue, {}};
    }
    if (under.empty())
        return {AXError::noValue, {}};
    return {AXError::success, windowElement(under.front().id)};
}

std::optional<Pid> X11Accessibility::getPid(const AXElement& element) {
    switch (kindOf(element)) {
    case Kind::application:
        return static_cast<Pid>(idOf(element));
    case Kind::window:
        return windows_.pid(windowOf(element));
    default:
        return std::nullopt;
    }
}

AXError X11Accessibility::performAction(const AXElement& element, const QString& action) {
    const xcb_window_t window = windowOf(element);
    // A missing window is reported before an unknown action, so actionUnsupported implies that the
    // window is still managed.
    if (window == 0 || !isManaged(window))
        return AXError::invalidUIElement;
    if (action != QStringLiteral("AXRaise"))
        return AXError::actionUnsupported;
    windows_.activate(window);
    return AXError::success;
}

// The value is checked and then dropped. Writing the test as !(seconds >= 0) rejects NaN along
// with negative numbers.
AXError X11Accessibility::setMessagingTimeout(const AXElement& element, float seconds) {
    // Nothing here waits for another application, so there is nothing to bound.
    if (element.isNull() || !(seconds >= 0))
        return AXError::illegalArgument;
    return AXError::success;
}

bool X11Accessibility::isOnManagedTitleBar(const AXElement& element, Point point) {
    const xcb_window_t window = windowOf(element);
    if (window == 0 || x_.hasError() || !isManaged(window))
        return false;
    const auto client = windows_.describe(window);
    // A full-screen window shows no title bar, and one that is off screen cannot be under the
    // pointer.
    if (!client || !client->isApplicationWindow() || !client->isOnScreen() || client->fullScreen)
        return false;
    const RootMapping mapping = mapping_();
    const Point root = mapping.toRoot(point);
    const Rect frame = client->frame();
    if (!frame.contains(root))
        return false;
    // With a decorated top, the title bar is the part of the frame above the client window: a
    // frame starting at y 100 with its client at y 130 answers true from 100 up to, but not
    // including, 130.
    if (client->decoration.top > 0)
        return root.y < client->client.y;
    // No frame from the manager: a window that draws its own title bar (it asks for no
    // decorations through the Motif hints, or draws a shadow around itself).
    const auto motif = x_.cardinals(window, x_.atom("_MOTIF_WM_HINTS"), x_.atom("_MOTIF_WM_HINTS"));
    constexpr std::uint32_t decorationsGiven = 1u << 1;
    // In the Motif hints, bit 1 of item 0 says that item 2, the decorations, is meaningful. Hints
    // of 2, 0, 0 therefore ask for no decorations, while 0, 0, 0 ask for nothing in particular.
    const bool ownDecorations =
        client->shadow.top > 0 || (motif.size() >= 3 && (motif[0] & decorationsGiven) != 0 && motif[2] == 0);
    // headerBand is in accessibility units and is scaled to root pixels: a band of 40 would cover
    // 80 pixels at scale 2.
    return ownDecorations && root.y < frame.y + headerBand * mapping.scale;
}

bool X11Accessibility::isProcessTrusted() {
    // X11 has no separate accessibility permission to grant, so a working connection is the whole
    // condition.
    return !x_.hasError();
}

bool X11Accessibility::isProcessTrustedWithOptions(bool) {
    return isProcessTrusted();
}
