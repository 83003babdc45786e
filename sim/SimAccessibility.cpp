/*
 * Answers accessibility calls from the state of a `Scene`. An element carries only an identity,
 * which is decoded and looked up anew on each call, so an element kept after its window closed or
 * its application quit yields an error instead of stale data. Reads pass through
 * `copyAttributeValue`, which checks trust, process and responsiveness before handing over to a
 * reader for the kind of element. Writes and actions make the same checks, change the scene
 * through its window rules or the live frame, and are entered in the journal whether or not they
 * succeed.
 */
#include "sim/SimAccessibility.h"

#include <cmath>

namespace sim {
namespace {

AXAttributeResult found(AXValue value) {
    return {AXError::success, std::move(value)};
}
AXAttributeResult failed(AXError error) {
    return {error, std::nullopt};
}

// The green button is one part with two possible subroles, chosen by the window's setup.
QString subroleOf(const SimWindow& window, Part part) {
    switch (part) {
    case Part::closeButton:
        return QStringLiteral("AXCloseButton");
    case Part::minimizeButton:
        return QStringLiteral("AXMinimizeButton");
    case Part::greenButton:
        return window.setup.green == GreenButton::zoom ? QStringLiteral("AXZoomButton")
                                                       : QStringLiteral("AXFullScreenButton");
    default:
        return {};
    }
}

// A button shares its window's pid and uid and differs only in the part byte, so the window can be
// found from any of its buttons.
AXElement buttonElement(const SimWindow& window, Part part) {
    return AXElement(makeIdentity(part, window.app->setup.pid, window.uid));
}

} // namespace

// Uid 0 belongs to no window, so a window lookup with an application element finds nothing.
AXElement SimAccessibility::applicationElement(Pid pid) {
    return AXElement(makeIdentity(Part::application, pid, 0));
}

AXElement SimAccessibility::windowElement(const SimWindow& window) {
    return AXElement(makeIdentity(Part::window, window.app->setup.pid, window.uid));
}

// Title bar and resize band hits carry `Part::window` and so give the window's own element;
// buttons and content give theirs. A hit on nothing gives a default element, which
// `copyElementAtPosition` reports as `noValue`.
AXElement SimAccessibility::elementFor(const Hit& hit) {
    if (hit.dockItem != nullptr)
        return AXElement(makeIdentity(Part::dockItem, Desktop::dockPid, hit.dockItem->uid));
    if (hit.window != nullptr)
        return AXElement(makeIdentity(hit.part, hit.window->app->setup.pid, hit.window->uid));
    return {};
}

// The pid is not checked here. An unknown one shows up as `invalidUIElement` when the element is
// read, written or acted on.
AXElement SimAccessibility::createApplication(Pid pid) {
    return applicationElement(pid);
}

AXElement SimAccessibility::createSystemWide() {
    return AXElement(makeIdentity(Part::systemWide, 0, 0));
}

// May return a terminated application, so callers that need a live process must test `terminated`
// themselves.
SimApp* SimAccessibility::owner(const AXElement& element) const {
    const Part part = partOf(element.identity());
    return part == Part::systemWide || part == Part::none ? nullptr : scene_.app(pidOf(element.identity()));
}

// The order of the checks decides which error is reported: missing trust hides the rest, and a
// dead process is reported before an unresponsive one. An unresponsive application answers
// `cannotComplete` even for attributes it does not have.
AXAttributeResult SimAccessibility::copyAttributeValue(const AXElement& element, const QString& attribute) {
    if (!scene_.trusted)
        return failed(AXError::apiDisabled);
    const std::uint64_t id = element.identity();
    const Part part = partOf(id);
    // Handled before the owner check, because the system-wide element has no owner and would be
    // rejected as invalid there.
    if (part == Part::systemWide) {
        if (attribute == QStringLiteral("AXRole"))
            return found(QStringLiteral("AXSystemWide"));
        if (attribute == QStringLiteral("AXFocusedApplication")) {
            if (const SimApp* front = scene_.frontmost())
                return found(applicationElement(front->setup.pid));
            return failed(AXError::noValue);
        }
        return failed(AXError::attributeUnsupported);
    }
    const SimApp* app = owner(element);
    if (app == nullptr || app->terminated)
        return failed(AXError::invalidUIElement);
    if (app->setup.unresponsive)
        return failed(AXError::cannotComplete);
    switch (part) {
    case Part::application:
        return readApplication(*app, attribute);
    case Part::dockItem: {
        const SimDockItem* item = scene_.dockItem(uidOf(id));
        return item == nullptr ? failed(AXError::invalidUIElement) : readDockItem(*item, attribute);
    }
    // Buttons and content live and die with their window: they hold its uid, and once it closes
    // they become invalid along with it.
    case Part::window:
    case Part::closeButton:
    case Part::minimizeButton:
    case Part::greenButton:
    case Part::content: {
        const SimWindow* window = scene_.window(uidOf(id));
        if (window == nullptr || window->closed)
            return failed(AXError::invalidUIElement);
        return readWindow(*window, part, attribute);
    }
    default:
        return failed(AXError::invalidUIElement);
    }
}

// An attribute that exists but has nothing to report gives `noValue`, while an unknown name gives
// `attributeUnsupported`. The other readers keep the same distinction.
AXAttributeResult SimAccessibility::readApplication(const SimApp& app, const QString& attribute) const {
    if (attribute == QStringLiteral("AXRole"))
        return found(QStringLiteral("AXApplication"));
    if (attribute == QStringLiteral("AXTitle"))
        return app.setup.name ? found(*app.setup.name) : failed(AXError::noValue);
    // The list runs front to back and includes minimized windows, as `windowsOf` supplies it.
    if (attribute == QStringLiteral("AXWindows")) {
        AXElementList list;
        for (const SimWindow* window : scene_.windowsOf(app))
            list.push_back(windowElement(*window));
        return found(std::move(list));
    }
    // The simulation does not separate main from focused: both names give the window chosen by
    // `focusedWindow`.
    if (attribute == QStringLiteral("AXFocusedWindow") || attribute == QStringLiteral("AXMainWindow")) {
        if (const SimWindow* window = scene_.focusedWindow(app))
            return found(windowElement(*window));
        return failed(AXError::noValue);
    }
    if (attribute == QStringLiteral("AXFrontmost"))
        return found(scene_.frontmost() == &app);
    if (attribute == QStringLiteral("AXHidden"))
        return found(app.hidden);
    return failed(AXError::attributeUnsupported);
}

AXAttributeResult SimAccessibility::readWindow(const SimWindow& window, Part part,
                                               const QString& attribute) const {
    const AXElement self = windowElement(window);
    // Buttons and content know only their role, subrole and enclosing window, so they must be
    // dealt with before the window's attributes. `AXRole` below would otherwise call a button a
    // window.
    if (part != Part::window) {
        if (attribute == QStringLiteral("AXRole"))
            return found(part == Part::content ? QStringLiteral("AXGroup") : QStringLiteral("AXButton"));
        if (attribute == QStringLiteral("AXSubrole"))
            return part == Part::content ? failed(AXError::noValue) : found(subroleOf(window, part));
        if (attribute == QStringLiteral("AXWindow") || attribute == QStringLiteral("AXTopLevelUIElement") ||
            attribute == QStringLiteral("AXParent"))
            return found(self);
        return failed(AXError::attributeUnsupported);
    }
    if (attribute == QStringLiteral("AXRole"))
        return found(QStringLiteral("AXWindow"));
    if (attribute == QStringLiteral("AXSubrole"))
        return window.setup.subrole ? found(*window.setup.subrole) : failed(AXError::noValue);
    if (attribute == QStringLiteral("AXTitle"))
        return found(window.setup.id);
    // Position, size and the state flags come from the live fields; `setup` still holds the values
    // the scene was declared with.
    if (attribute == QStringLiteral("AXPosition"))
        return found(window.frame.origin());
    if (attribute == QStringLiteral("AXSize"))
        return found(window.frame.size());
    if (attribute == QStringLiteral("AXMinimized"))
        return found(window.minimized);
    if (attribute == QStringLiteral("AXFullScreen"))
        return found(window.fullScreen);
    // True for the window its application would focus, even when that application is not
    // frontmost.
    if (attribute == QStringLiteral("AXMain") || attribute == QStringLiteral("AXFocused"))
        return found(scene_.focusedWindow(*window.app) == &window);
    if (attribute == QStringLiteral("AXParent"))
        return found(applicationElement(window.app->setup.pid));
    if (attribute == QStringLiteral("AXCloseButton"))
        return found(buttonElement(window, Part::closeButton));
    if (attribute == QStringLiteral("AXMinimizeButton"))
        return found(buttonElement(window, Part::minimizeButton));
    // Both names lead to the same element; its subrole tells which kind of button the window has.
    if (attribute == QStringLiteral("AXFullScreenButton") || attribute == QStringLiteral("AXZoomButton"))
        return found(buttonElement(window, Part::greenButton));
    return failed(AXError::attributeUnsupported);
}

AXAttributeResult SimAccessibility::readDockItem(const SimDockItem& item, const QString& attribute) const {
    if (attribute == QStringLiteral("AXRole"))
        return found(QStringLiteral("AXDockItem"));
    if (attribute == QStringLiteral("AXSubrole"))
        return found(item.setup.subrole.value_or(QStringLiteral("AXApplicationDockItem")));
    if (attribute == QStringLiteral("AXTitle"))
        return found(item.setup.label);
    // The URL is built from the item's own path or else its application's, which remains available
    // after that application has quit.
    if (attribute == QStringLiteral("AXURL")) {
        if (auto path = scene_.pathOf(item))
            return found(QUrl::fromLocalFile(*path));
        return failed(AXError::noValue);
    }
    if (attribute == QStringLiteral("AXPosition"))
        return found(item.setup.frame.origin());
    if (attribute == QStringLiteral("AXSize"))
        return found(item.setup.frame.size());
    return failed(AXError::attributeUnsupported);
}

AXError SimAccessibility::setAttributeValue(const AXElement& element, const QString& attribute,
                                            const AXValue& value) {
    // The outcome is collected in `result` instead of returned early, so that refused writes reach
    // the journal as well, together with their error.
    AXError result = AXError::illegalArgument;
    SimApp* app = owner(element);
    if (!scene_.trusted) {
        result = AXError::apiDisabled;
    } else if (app == nullptr || app->terminated) {
        result = AXError::invalidUIElement;
    } else if (app->setup.unresponsive) {
        result = AXError::cannotComplete;
    } else if (partOf(element.identity()) == Part::window) {
        SimWindow* window = scene_.window(uidOf(element.identity()));
        result = window == nullptr || window->closed ? AXError::invalidUIElement
                                                     : writeWindow(*window, attribute, value);
    } else {
        result = AXError::attributeUnsupported;
    }
    journal_.writes.push_back({element, attribute, value, result});
    return result;
}

AXError SimAccessibility::writeWindow(SimWindow& window, const QString& attribute, const AXValue& value) {
    if (attribute == QStringLiteral("AXPosition")) {
        // A value of another type gives a null pointer. Infinities and NaN are refused before the
        // frame is touched, so a failed write leaves it unchanged.
        const Point* p = value.point();
        if (p == nullptr || !std::isfinite(p->x) || !std::isfinite(p->y))
            return AXError::illegalArgument;
        window.frame.x = p->x;
        window.frame.y = p->y;
        return AXError::success;
    }
    if (attribute == QStringLiteral("AXSize")) {
        const Size* s = value.size();
        if (s == nullptr || !std::isfinite(s->width) || !std::isfinite(s->height))
            return AXError::illegalArgument;
        // Each dimension is raised to the minimum separately and the call still succeeds: a
        // request for 10 × 300 gives 64 × 300. Callers must read the size back to learn what was
        // applied.
        window.frame.width = std::max(s->width, minimumWindowSize.width);
        window.frame.height = std::max(s->height, minimumWindowSize.height);
        return AXError::success;
    }
    const bool* flag = value.boolean();
    if (attribute == QStringLiteral("AXMinimized")) {
        if (flag == nullptr)
            return AXError::illegalArgument;
        // Goes through the scene so that the side effects follow: minimizing drops the focus,
        // restoring raises and focuses the window.
        scene_.minimize(window, *flag);
        return AXError::success;
    }
    if (attribute == QStringLiteral("AXFullScreen")) {
        if (flag == nullptr)
            return AXError::illegalArgument;
        scene_.setFullScreen(window, *flag);
        return AXError::success;
    }
    if (attribute == QStringLiteral("AXMain") || attribute == QStringLiteral("AXFocused")) {
        if (flag == nullptr)
            return AXError::illegalArgument;
        // Writing false succeeds without effect; focus moves on only when another window receives
        // it or this one loses it in the scene.
        if (*flag)
            scene_.focus(window);
        return AXError::success;
    }
    return AXError::attributeUnsupported;
}

// The element sets the scope of the search: the system-wide one looks at the whole desktop, an
// application element only at that application. Other kinds are refused as `illegalArgument`.
AXElementResult SimAccessibility::copyElementAtPosition(const AXElement& element, float x, float y) {
    if (!scene_.trusted)
        return {AXError::apiDisabled, {}};
    const Part part = partOf(element.identity());
    const SimApp* only = nullptr;
    if (part == Part::application) {
        only = owner(element);
        if (only == nullptr || only->terminated)
            return {AXError::invalidUIElement, {}};
    } else if (part != Part::systemWide) {
        return {AXError::illegalArgument, {}};
    }
    const Hit hit = scene_.hitTest({x, y}, only);
    const AXElement result = elementFor(hit);
    if (result.isNull())
        return {AXError::noValue, {}};
    // The answer comes from the process under the point; one that does not answer times out.
    const SimApp* answering = owner(result);
    // Can only be tested after the hit test, since with a system-wide search the answering process
    // is not known before.
    if (answering != nullptr && answering->setup.unresponsive)
        return {AXError::cannotComplete, {}};
    return {AXError::success, result};
}

// Needs neither trust nor a running process: a terminated application still reports its pid. The
// system-wide element has none.
std::optional<Pid> SimAccessibility::getPid(const AXElement& element) {
    const SimApp* app = owner(element);
    if (app == nullptr)
        return std::nullopt;
    return app->setup.pid;
}

AXError SimAccessibility::performAction(const AXElement& element, const QString& action) {
    // Logged ahead of the checks, so refused actions appear too. Unlike writes, the entry holds no
    // result.
    journal_.actions.emplace_back(element, action);
    if (!scene_.trusted)
        return AXError::apiDisabled;
    SimApp* app = owner(element);
    if (app == nullptr || app->terminated)
        return AXError::invalidUIElement;
    if (app->setup.unresponsive)
        return AXError::cannotComplete;
    const Part part = partOf(element.identity());
    SimWindow* window = scene_.window(uidOf(element.identity()));
    // Dock items and windows number their uids separately, so Dock item 1 would find window 1
    // above. The part test keeps an action on the item from reaching that window.
    if (part == Part::dockItem || window == nullptr || window->closed)
        return AXError::actionUnsupported;
    // Raises and focuses within the scene but does not make the application frontmost; that takes
    // `activate` or `setFront`.
    if (part == Part::window && action == QStringLiteral("AXRaise")) {
        scene_.raise(*window);
        scene_.focus(*window);
        return AXError::success;
    }
    if (action == QStringLiteral("AXPress")) {
        switch (part) {
        case Part::closeButton:
            // Success means the press was delivered. With `hidesOnLastClose` the window may still
            // be open, its application merely hidden.
            scene_.close(*window);
            return AXError::success;
        case Part::minimizeButton:
            scene_.minimize(*window, true);
            return AXError::success;
        case Part::greenButton:
            // The button toggles: a press on a full-screen window brings back the frame saved on
            // entering.
            scene_.setFullScreen(*window, !window->fullScreen);
            return AXError::success;
        default:
            break;
        }
    }
    return AXError::actionUnsupported;
}

AXError SimAccessibility::setMessagingTimeout(const AXElement& element, float seconds) {
    // Written as a negation so that NaN, for which each comparison is false, is rejected along
    // with negative numbers. Zero is accepted.
    if (element.isNull() || !(seconds >= 0))
        return AXError::illegalArgument;
    // Kept per identity, so a later call for the same element replaces the earlier value.
    journal_.timeouts[element.identity()] = seconds;
    return AXError::success;
}

bool SimAccessibility::isProcessTrusted() {
    return scene_.trusted;
}

bool SimAccessibility::isProcessTrustedWithOptions(bool prompt) {
    // A prompt is counted only when trust is missing, and asking does not grant it.
    if (prompt && !scene_.trusted)
        ++journal_.trustPrompts;
    return scene_.trusted;
}

} // namespace sim
