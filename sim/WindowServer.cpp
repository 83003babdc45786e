/*
 * Acts on events that got through the taps, the way the system and its applications would. A press
 * of the left button is remembered with what it hit; drags are measured from it, and the release
 * acts only if it lands on the same target. Keys are tried as tiling commands before they reach
 * the frontmost application, while scrolls go to what lies under the pointer. Effects land in the
 * scene, and delivered keys and scrolls in the journal.
 */
#include "sim/WindowServer.h"

#include <algorithm>

namespace sim {
namespace {

// The flags that decide a tiling command; other bits in an event's flags are masked out before the
// comparison.
constexpr std::uint64_t modifierMask = EventFlags::shift | EventFlags::control | EventFlags::alternate |
                                       EventFlags::command | EventFlags::secondaryFn;
constexpr std::int64_t fillKey = 3;
constexpr std::int64_t returnKey = 15;

// A new frame for a drag of the resize band by (dx, dy); the opposite edges stay put.
Rect resized(const Rect& start, unsigned edges, double dx, double dy) {
    Rect r = start;
    if ((edges & Edge::left) != 0) {
        // The left edge moves while the right one holds: a window from x 100 to 500 dragged by 50
        // runs from 150 to 500, width 350. The limit stops the edge where the minimum width is
        // left, so the window is not pushed to the right.
        const double left = std::min(start.minX() + dx, start.maxX() - minimumWindowSize.width);
        r.x = left;
        r.width = start.maxX() - left;
    } else if ((edges & Edge::right) != 0) {
        r.width = std::max(start.width + dx, minimumWindowSize.width);
    }
    if ((edges & Edge::top) != 0) {
        const double top = std::min(start.minY() + dy, start.maxY() - minimumWindowSize.height);
        r.y = top;
        r.height = start.maxY() - top;
    } else if ((edges & Edge::bottom) != 0) {
        r.height = std::max(start.height + dy, minimumWindowSize.height);
    }
    return r;
}

// Comparing the part as well means that pressing one title-bar button and releasing on another
// does nothing.
bool sameTarget(const Hit& a, const Hit& b) {
    return a.region == b.region && a.part == b.part && a.window == b.window && a.dockItem == b.dockItem;
}

} // namespace

void WindowServer::deliver(const Event& event, EventOrigin origin) {
    switch (event.type()) {
    case EventType::leftMouseDown:
        mouseDown(event);
        break;
    case EventType::leftMouseDragged:
        mouseDragged(event);
        break;
    case EventType::leftMouseUp:
        mouseUp(event);
        break;
    case EventType::keyDown:
    case EventType::keyUp:
        key(event, origin);
        break;
    case EventType::scrollWheel:
        scroll(event);
        break;
    default:
        break;
    }
}

void WindowServer::mouseDown(const Event& event) {
    const Hit hit = scene_.hitTest(event.location());
    // Stored even when nothing was hit, so a release over a button after a press elsewhere is not
    // a click.
    press_ = Press{hit, event.location(), hit.window != nullptr ? hit.window->frame : Rect()};
    // A press on a window makes its application active and the window front and focused;
    // title-bar buttons act on release and leave the focus alone.
    if (hit.window != nullptr && hit.region != Hit::Region::button) {
        scene_.activate(*hit.window->app);
        scene_.raise(*hit.window);
        scene_.focus(*hit.window);
    }
}

void WindowServer::mouseDragged(const Event& event) {
    if (!press_ || press_->hit.window == nullptr)
        return;
    SimWindow& window = *press_->hit.window;
    // The window may have been hidden, minimized or made full screen since the press.
    if (!scene_.isVisible(window) || window.fullScreen)
        return;
    // Offsets count from the press and apply to the frame of that moment, so they do not add up:
    // drags at 10 and then 30 leave the window 30 from its start.
    const double dx = event.location().x - press_->start.x;
    const double dy = event.location().y - press_->start.y;
    if (press_->hit.region == Hit::Region::titleBar)
        window.frame = press_->startFrame.offsetBy(dx, dy);
    else if (press_->hit.region == Hit::Region::resizeBand)
        window.frame = resized(press_->startFrame, press_->hit.edges, dx, dy);
}

void WindowServer::mouseUp(const Event& event) {
    if (!press_)
        return;
    const Press press = *press_;
    // The press ends here whatever the release hits, so later drags without a new press do
    // nothing.
    press_.reset();
    const Hit hit = scene_.hitTest(event.location());
    if (!sameTarget(press.hit, hit))
        return;
    if (hit.region == Hit::Region::button)
        clickButton(*hit.window, hit.part, event.flags());
    else if (hit.region == Hit::Region::dockItem)
        clickDockItem(*hit.dockItem);
}

void WindowServer::clickButton(SimWindow& window, Part button, std::uint64_t flags) {
    switch (button) {
    case Part::closeButton:
        scene_.close(window);
        break;
    case Part::minimizeButton:
        scene_.minimize(window, true);
        break;
    case Part::greenButton:
        // Leaving full screen comes first, whatever the modifiers. Otherwise Option fills the
        // visible frame, and a plain click enters full screen.
        if (window.fullScreen)
            scene_.setFullScreen(window, false);
        else if ((flags & EventFlags::alternate) != 0)
            window.frame = visibleFrameFor(window);
        else
            scene_.setFullScreen(window, true);
        break;
    default:
        break;
    }
}

void WindowServer::clickDockItem(const SimDockItem& item) {
    SimApp* app = scene_.applicationOf(item);
    if (app == nullptr)
        return;
    scene_.activate(*app);
    const auto windows = scene_.windowsOf(*app);
    // Looks only at the minimized flag. One window that is not minimized is enough to leave the
    // others in the Dock.
    const bool anyVisible =
        std::any_of(windows.begin(), windows.end(), [](const SimWindow* w) { return !w->minimized; });
    if (anyVisible)
        return;
    const auto firstMinimized =
        std::find_if(windows.begin(), windows.end(), [](const SimWindow* w) { return w->minimized; });
    // Only one window comes back per click; an application without windows is just activated.
    if (firstMinimized != windows.end())
        scene_.minimize(**firstMinimized, false);
}

void WindowServer::key(const Event& event, EventOrigin origin) {
    if (tilingCommand(event, origin))
        return;
    if (SimApp* front = scene_.frontmost())
        journal_.received.push_back({front->setup.pid, event});
}

bool WindowServer::tilingCommand(const Event& event, EventOrigin origin) {
    const std::int64_t code = event.integerValueField(EventField::keyboardEventKeycode);
    // Only keys posted at the HID level count, and the modifiers must match exactly: adding Shift
    // makes it an ordinary key for the application.
    if (origin != EventOrigin::postedHID || !scene_.systemTiling || (code != fillKey && code != returnKey) ||
        (event.flags() & modifierMask) != (EventFlags::control | EventFlags::secondaryFn))
        return false;
    // The release is consumed too, or the application would receive a key-up without its key-down.
    if (event.type() != EventType::keyDown)
        return true;
    SimApp* front = scene_.frontmost();
    SimWindow* window = front != nullptr ? scene_.focusedWindow(*front) : nullptr;
    // Still consumed when there is no window to tile.
    if (window == nullptr || window->fullScreen)
        return true;
    if (code == fillKey) {
        const Rect target = visibleFrameFor(*window);
        // A second fill must not overwrite the remembered frame with the filled one, or the return
        // command would have nothing to go back to.
        if (window->frame != target) {
            window->frameBeforeTiling = window->frame;
            window->frame = target;
        }
    } else if (window->frameBeforeTiling) {
        window->frame = *window->frameBeforeTiling;
        // Forgotten once used, so repeating the return command changes nothing.
        window->frameBeforeTiling.reset();
    }
    return true;
}

void WindowServer::scroll(const Event& event) {
    const Hit hit = scene_.hitTest(event.location());
    SimApp* target = nullptr;
    // The window under the pointer gets the scroll even if its application is not in front.
    if (hit.window != nullptr)
        target = hit.window->app;
    else if (hit.dockItem != nullptr)
        target = scene_.app(Desktop::dockPid);
    else
        target = scene_.frontmost();
    if (target != nullptr)
        journal_.received.push_back({target->setup.pid, event});
}

Rect WindowServer::visibleFrameFor(const SimWindow& window) const {
    const auto screen = scene_.screenOf(window.frame);
    // Without a screen the window's own frame comes back, which makes filling a no-op.
    return screen ? scene_.toAccessibility(screen->visibleFrame) : window.frame;
}

} // namespace sim
