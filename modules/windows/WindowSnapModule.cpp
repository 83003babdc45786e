/*
 * Receives the mouse and key events of one tap and turns window drags into placements, passing
 * green-button presses and shortcuts to their own handlers. A press arms a candidate window, drag
 * events confirm that the window really moves and then keep the zone and its preview up to date,
 * and the release queues the placement. These steps share the drag fields, which resetDrag()
 * clears at each new press and when a drag ends. Returning no event swallows it; an event that is
 * returned goes on to the application. Work put off through later() is skipped once the module is
 * destroyed.
 */
#include "modules/windows/WindowSnapModule.h"

#include "core/Log.h"
#include "modules/windows/SnapGeometry.h"
#include "platform/Scheduler.h"

#include <cmath>

namespace {

// The swallowedKeys closure keeps a reference to `settings`, which must therefore outlive the tap.
// It reads the switch at each call, so the answer follows the current setting.
TapDescription tapDescription(const WindowSettings& settings) {
    TapDescription d;
    d.placement = TapPlacement::headInsert;
    d.options = TapOptions::defaultTap;
    d.eventsOfInterest = eventMaskBit(EventType::leftMouseDown) | eventMaskBit(EventType::leftMouseUp) |
                         eventMaskBit(EventType::leftMouseDragged) | eventMaskBit(EventType::keyDown);
    // mouseDown() hit-tests through this element.
    d.systemWideElement = true;
    d.startLine = [] { return QStringLiteral("Окна: перехват запущен"); };
    d.failureLine = QStringLiteral("Окна: НЕ удалось создать перехват");
    d.disabledLine =
        TapDescription::disabledLineFixed(QStringLiteral("Окна: система отключила перехват, включаю снова"));
    // Where keys must be claimed in advance, the sixteen shortcuts are claimed while they are on.
    d.swallowedKeys = [&settings] {
        std::vector<KeyCombo> keys;
        if (settings.shortcuts()) {
            for (SnapAction action : SnapAction::allCases)
                keys.push_back({action.key().code, EventFlags::control | EventFlags::alternate});
        }
        return keys;
    };
    d.takenLine = [](const KeyCombo& key) {
        // The bare key code is the fallback label for a key that belongs to no placement.
        QString label = QString::number(key.code);
        for (SnapAction action : SnapAction::allCases) {
            if (action.key().code == key.code)
                label = action.shortcut();
        }
        return QStringLiteral("Окна: сочетание ") + label + QStringLiteral(" занято другой программой");
    };
    return d;
}

// The window an element belongs to: the element itself when it is a window.
std::optional<AXElement> windowOf(const AX& ax, const AXElement& element) {
    // Asked first because a hit can land on the window itself; other elements name their window
    // through an attribute.
    if (ax.attr<QString>(element, QStringLiteral("AXRole")) == QStringLiteral("AXWindow"))
        return element;
    return ax.attr<AXElement>(element, QStringLiteral("AXWindow"));
}

} // namespace

// Members are built in the order of their declaration, not of this list. settings_ has to stay
// declared before tap_, because the tap's description refers to it.
WindowSnapModule::WindowSnapModule(const Platform& platform, SnapOverlay::PanelFactory makeOverlayPanel)
    : platform_(platform)
    , ax_(platform.accessibility, platform.workspace)
    , settings_(platform.settings)
    , tap_(
          platform, tapDescription(settings_),
          [this](EventType type, Event& event) { return handle(type, event); }, &Log::write)
    , overlay_(std::move(makeOverlayPanel)) {}

WindowSnapModule::~WindowSnapModule() {
    if (animTimer_)
        animTimer_->invalidate();
}

void WindowSnapModule::start() {
    tap_.start();
}

std::optional<Event> WindowSnapModule::handle(EventType type, Event& event) {
    switch (type) {
    case EventType::leftMouseDown:
        if (mouseDown(event))
            return std::nullopt;
        return event;
    case EventType::leftMouseUp:
        // The release of a press the green button took goes with it.
        if (swallowNextMouseUp_) {
            // The flag covers one release only. mouseUp() can be skipped because the press that
            // set the flag had already cleared the drag state.
            swallowNextMouseUp_ = false;
            return std::nullopt;
        }
        mouseUp(event);
        return event;
    case EventType::leftMouseDragged:
        mouseDragged(event);
        return event;
    case EventType::keyDown:
        if (keyDown(event))
            return std::nullopt;
        return event;
    default:
        return event;
    }
}

void WindowSnapModule::resetDrag() {
    dragWindow_.reset();
    dragStartFrame_.reset();
    isWindowDrag_ = false;
    dragChecks_ = 0;
    if (zone_) {
        zone_.reset();
        overlay_.hide();
    }
}

bool WindowSnapModule::mouseDown(const Event& event) {
    // Clears whatever an earlier press left behind, for instance when its release never arrived.
    resetDrag();
    // Read once here: a drag that started goes on even if the switch flips meanwhile.
    const bool drag = settings_.dragSnap();
    const bool green = settings_.greenButton();
    if (!drag && !green)
        return false;
    const Point at = event.location();
    const AXElementResult hit = platform_.accessibility.copyElementAtPosition(
        tap_.systemWide(), static_cast<float>(at.x), static_cast<float>(at.y));
    if (!hit.ok())
        return false;
    // Tried before arming a drag, so a press that the green button takes leaves no candidate
    // window.
    if (green && handleGreenButton(hit.element, event))
        return true;
    if (!drag)
        return false;
    // Any point of a standard window arms a candidate; title bars are never hit-tested.
    const std::optional<AXElement> window = windowOf(ax_, hit.element);
    if (!window ||
        ax_.attr<QString>(*window, QStringLiteral("AXSubrole")) != QStringLiteral("AXStandardWindow"))
        return false;
    // Window and frame are set together or not at all. Without a starting frame, movement could
    // not be measured, so the press arms nothing.
    if (const std::optional<Rect> frame = ax_.frame(*window)) {
        dragWindow_ = window;
        dragStartFrame_ = frame;
    }
    // Arming a candidate only watches: the press still reaches the application, which moves the
    // window itself.
    return false;
}

void WindowSnapModule::mouseDragged(const Event& event) {
    if (!dragWindow_ || !dragStartFrame_)
        return;
    if (!isWindowDrag_) {
        // Every second event is enough to see whether the window itself follows the pointer.
        ++dragChecks_;
        // Odd counts return here, so the frame is read at events 2, 4, 6 and so on, which halves
        // the accessibility calls.
        if (dragChecks_ % 2 == 1)
            return;
        const std::optional<Rect> now = ax_.frame(*dragWindow_);
        if (!now)
            return;
        const Rect& start = *dragStartFrame_;
        // The shift must exceed 2 points on one axis: from x = 100, 102 is not yet a move and 103
        // is.
        const bool moved =
            std::abs(now->minX() - start.minX()) > 2 || std::abs(now->minY() - start.minY()) > 2;
        const bool keptSize =
            std::abs(now->width - start.width) < 1 && std::abs(now->height - start.height) < 1;
        // Size matters as well as position, since resizing from the left edge also shifts minX. A
        // window that keeps its size but stays put is given up at event 42: 40 is still within the
        // limit and 41 is skipped as odd.
        if (keptSize && moved) {
            isWindowDrag_ = true;
        } else if (keptSize && dragChecks_ <= maxDragChecks) {
            return;
        } else {
            // A resize, or a press that never moved the window (a text selection).
            resetDrag();
            return;
        }
    }
    // Events and window frames share accessibility space, while screens are compared in Cocoa
    // space, hence the conversion.
    const double h0 = SnapGeometry::primaryHeight(platform_.screens.screens());
    showZone(SnapGeometry::toCocoa(event.location(), h0));
}

void WindowSnapModule::showZone(Point screenPoint) {
    const std::vector<Screen> screens = platform_.screens.screens();
    const std::optional<Screen> screen = SnapGeometry::screenFor(screenPoint, screens, platform_.screens);
    const std::optional<SnapAction> next =
        screen ? SnapGeometry::zone(screenPoint, screen->frame) : std::nullopt;
    // Within one zone the preview stays as it is.
    if (next == zone_)
        return;
    // An empty zone is stored too, so leaving the edge hides the preview and a release there
    // places nothing.
    zone_ = next;
    if (!next || !screen) {
        overlay_.hide();
        return;
    }
    // The caller has checked that dragStartFrame_ is set. The zone is found on the full screen
    // frame, but the preview fills part of the visible one, clear of the menu bar and Dock.
    const Rect start = SnapGeometry::toCocoa(*dragStartFrame_, SnapGeometry::primaryHeight(screens));
    overlay_.show(SnapGeometry::rect(*next, screen->visibleFrame, start));
}

void WindowSnapModule::mouseUp(const Event& event) {
    // Ordinary clicks, text selections and drags released away from a zone end here without a
    // placement.
    if (!isWindowDrag_ || !zone_ || !dragWindow_ || !dragStartFrame_) {
        resetDrag();
        return;
    }
    const std::vector<Screen> screens = platform_.screens.screens();
    const double h0 = SnapGeometry::primaryHeight(screens);
    const std::optional<Screen> screen =
        SnapGeometry::screenFor(SnapGeometry::toCocoa(event.location(), h0), screens, platform_.screens);
    if (!screen) {
        resetDrag();
        return;
    }
    // Copied out, like the window and frame below, because resetDrag() clears the fields before
    // the delayed write runs.
    const SnapAction action = *zone_;
    const Rect target =
        SnapGeometry::rect(action, screen->visibleFrame, SnapGeometry::toCocoa(*dragStartFrame_, h0));
    // Only the first placement is remembered, so restore goes back to the frame from before it.
    savedFrames_.try_emplace(dragWindow_->hash(), *dragStartFrame_);
    Log::write(QStringLiteral("Окна: перетаскивание → ") + action.title());
    // Written after the release has reached the system, which then no longer moves the window.
    platform_.scheduler.asyncAfter(
        placeDelay, [ax = ax_, window = *dragWindow_, frame = SnapGeometry::writableFrame(target, h0)] {
            // The closure owns copies and does not use the module, so it needs no later() and a
            // drop is still carried out if the module goes away.
            ax.setFrame(window, frame);
        });
    resetDrag();
}

// The weak pointer expires when the module's alive_ is destroyed. It is checked when the work
// runs, not when it is queued, and the check holds for the whole call because everything stays on
// the main thread.
std::function<void()> WindowSnapModule::later(std::function<void()> work) const {
    return [alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        if (alive.lock())
            work();
    };
}
