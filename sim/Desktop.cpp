/*
 * Simulates a desktop around one scene, which holds the present state such as windows, pointer and
 * held modifiers, and one journal, which records what was done. The services given to modules
 * through platform() work beside the input calls and queries on this shared state. Input calls
 * build an event and send it through Impl::input to the event taps; setters change the scene
 * directly, and queries read the scene or the journal. Applications have to be added before their
 * windows, because a window of an unknown application is refused.
 */
#include "sim/Desktop.h"

#include "sim/Journal.h"
#include "sim/Scene.h"
#include "sim/SimAccessibility.h"
#include "sim/SimCapture.h"
#include "sim/SimEventTaps.h"
#include "sim/SimHostStatistics.h"
#include "sim/SimServices.h"
#include "sim/SimStatusBar.h"
#include "sim/WindowServer.h"

#include <algorithm>

namespace sim {

// Owns the scene, the journal and the simulated services, and holds only a reference to the
// scheduler, which therefore has to outlive the desktop.
class Desktop::Impl {
public:
    explicit Impl(Scheduler& clock)
        : scheduler(clock)
        , accessibility(scene, journal)
        , server(scene, journal)
        , taps(scene, journal, server)
        , workspace(scene, journal)
        , application(journal)
        , screens(scene)
        , sounds(journal)
        , screenCapture(scene, journal)
        , windowList(scene)
        , displayCapture(scene, clock) {}

    // Hardware input with its modifiers held on the keyboard while it passes.
    void input(const Event& event) {
        // Key events leave the pointer where it is; any other event moves it before the taps run,
        // so their callbacks already see the new position.
        if (event.type() != EventType::keyDown && event.type() != EventType::keyUp)
            scene.pointer = event.location();
        const std::uint64_t held = scene.heldModifiers;
        // The event's flags are added to the keys already held and the old value is put back
        // afterwards. With 0x1 held and flags 0x2, the taps run with 0x3 and the scene then
        // returns to 0x1. A change made to heldModifiers during the dispatch is overwritten by
        // this restore.
        scene.heldModifiers = held | event.flags();
        taps.input(event);
        scene.heldModifiers = held;
    }

    Event mouse(EventType type, Point at, std::uint64_t flags) const { return Event(type, at, flags); }

    Scheduler& scheduler;
    // The scene and the journal come before the services built on them, and the server before the
    // taps that take it. Members are constructed in this order and destroyed in reverse, so a
    // service never outlives what it was given.
    Scene scene;
    Journal journal;
    SimAccessibility accessibility;
    WindowServer server;
    SimEventTaps taps;
    SimWorkspace workspace;
    SimCurrentApplication application;
    SimScreens screens;
    SimSounds sounds;
    SimScreenCapture screenCapture;
    SimWindowList windowList;
    SimDisplayCapture displayCapture;
    SimPasteboard pasteboard;
    SimStatusBar statusBar;
    SimHostStatistics hostStatistics;
    // The simulated desktop has everything the modules use.
    DesktopAvailability availability = DesktopAvailability::everything();
};

Desktop::Desktop(Scheduler& scheduler) : impl_(std::make_unique<Impl>(scheduler)) {}
Desktop::~Desktop() = default;

Platform Desktop::platform(const HostServices& host) {
    return Platform{host,
                    impl_->accessibility,
                    impl_->taps,
                    impl_->workspace,
                    impl_->application,
                    impl_->screens,
                    impl_->sounds,
                    impl_->screenCapture,
                    impl_->windowList,
                    impl_->displayCapture,
                    impl_->pasteboard,
                    impl_->scheduler,
                    impl_->statusBar,
                    impl_->hostStatistics,
                    impl_->availability};
}

Scheduler& Desktop::scheduler() {
    return impl_->scheduler;
}

// This and the accessors below return the same objects that platform() hands to the modules, so
// what a scenario sets up or reads here is what the modules work with.
SimDisplayCapture& Desktop::displayCapture() {
    return impl_->displayCapture;
}

SimStatusBar& Desktop::statusBar() {
    return impl_->statusBar;
}

SimHostStatistics& Desktop::hostStatistics() {
    return impl_->hostStatistics;
}

SimPasteboard& Desktop::pasteboard() {
    return impl_->pasteboard;
}

void Desktop::addScreen(const Screen& screen) {
    impl_->scene.addScreen(screen);
}
bool Desktop::addApp(const AppSetup& app) {
    return impl_->scene.addApp(app);
}
bool Desktop::addWindow(const WindowSetup& window) {
    return impl_->scene.addWindow(window);
}
void Desktop::addDockItem(const DockItemSetup& item) {
    impl_->scene.addDockItem(item);
}
bool Desktop::setFront(Pid pid) {
    return impl_->scene.setFront(pid);
}

bool Desktop::setFocus(const QString& windowId) {
    SimWindow* window = impl_->scene.window(windowId);
    // Closed windows can still be found by id in the scene, so a lookup that succeeds is not
    // enough; the queries below make the same check.
    if (window == nullptr || window->closed)
        return false;
    impl_->scene.focus(*window);
    return true;
}

void Desktop::setTrust(bool trusted) {
    impl_->scene.trusted = trusted;
}
void Desktop::setScreenRecording(bool allowed) {
    impl_->scene.screenRecording = allowed;
}
void Desktop::setSystemTiling(bool supported) {
    impl_->scene.systemTiling = supported;
}
void Desktop::setHeldModifiers(std::uint64_t flags) {
    impl_->scene.heldModifiers = flags;
}

void Desktop::press(Point at, std::uint64_t flags) {
    impl_->input(impl_->mouse(EventType::leftMouseDown, at, flags));
}

void Desktop::drag(Point to, int steps, std::uint64_t flags) {
    // Taken before the loop, because each dispatched event moves the scene's pointer and would
    // shift the start of the line.
    const Point from = impl_->scene.pointer;
    // Zero or negative steps still give one event, which goes straight to the target.
    const int count = std::max(steps, 1);
    for (int i = 1; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        // From (0, 0) to (100, 50) in 4 steps the events lie at (25, 12.5), (50, 25), (75, 37.5)
        // and (100, 50). The last one uses the target itself, so rounding cannot leave it slightly
        // off.
        const Point at = i == count ? to : Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        impl_->input(impl_->mouse(EventType::leftMouseDragged, at, flags));
    }
}

void Desktop::release(std::optional<Point> at, std::uint64_t flags) {
    impl_->input(impl_->mouse(EventType::leftMouseUp, at.value_or(impl_->scene.pointer), flags));
}

void Desktop::click(Point at, std::uint64_t flags) {
    press(at, flags);
    release(at, flags);
}

void Desktop::key(std::uint16_t code, std::uint64_t flags, int repeats) {
    Event down = Event::createKeyboardEvent(code, true);
    down.setFlags(flags);
    down.setLocation(impl_->scene.pointer);
    impl_->input(down);
    // Set only after the first key down has been sent, so just the repeats carry the mark. The key
    // up is a new event and does not inherit it.
    down.setIntegerValueField(EventField::keyboardEventAutorepeat, 1);
    for (int i = 0; i < repeats; ++i)
        impl_->input(down);
    Event up = Event::createKeyboardEvent(code, false);
    up.setFlags(flags);
    up.setLocation(impl_->scene.pointer);
    impl_->input(up);
}

void Desktop::scroll(const ScrollInput& input) {
    // The pointer has to move before the event is built, since the event takes its location from
    // it.
    if (input.at)
        impl_->scene.pointer = *input.at;
    Event event(EventType::scrollWheel, impl_->scene.pointer, input.flags);
    // One line equals ten points here. A line input of dy 3 gives delta 3, point delta 30 and
    // fixed-point delta 3; a pixel input of dy 30 gives 0, 30 and 3, so its line delta stays zero
    // however far it scrolls.
    const bool lines = input.unit == ScrollInput::Unit::line;
    event.setDoubleValueField(EventField::scrollWheelEventDeltaAxis1, lines ? input.dy : 0);
    event.setDoubleValueField(EventField::scrollWheelEventDeltaAxis2, lines ? input.dx : 0);
    event.setDoubleValueField(EventField::scrollWheelEventPointDeltaAxis1, lines ? input.dy * 10 : input.dy);
    event.setDoubleValueField(EventField::scrollWheelEventPointDeltaAxis2, lines ? input.dx * 10 : input.dx);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1,
                              lines ? input.dy : input.dy / 10);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis2,
                              lines ? input.dx : input.dx / 10);
    event.setIntegerValueField(EventField::scrollWheelEventIsContinuous, input.continuous ? 1 : 0);
    event.setIntegerValueField(EventField::scrollWheelEventScrollPhase, input.phase);
    event.setIntegerValueField(EventField::scrollWheelEventMomentumPhase, input.momentum);
    event.setIntegerValueField(EventField::eventSourceUnixProcessID, 0);
    event.setIntegerValueField(EventField::eventSourceUserData, input.userData);
    impl_->input(event);
}

// The taps are not called, so modules get no event for this move and find the new position only
// when they next ask for it.
void Desktop::move(Point to) {
    impl_->scene.pointer = to;
}

void Desktop::input(const Event& event) {
    impl_->input(event);
}

// Goes to the taps directly rather than through Impl::input, so the pointer and the held modifiers
// stay as they are.
void Desktop::disableTaps(EventType reason) {
    impl_->taps.disableAll(reason);
}

Point Desktop::pointer() const {
    return impl_->scene.pointer;
}
std::vector<Screen> Desktop::screens() const {
    return impl_->scene.screens();
}

bool Desktop::windowExists(const QString& id) const {
    const SimWindow* window = impl_->scene.window(id);
    return window != nullptr && !window->closed;
}

// A closed window gives no frame, just like an unknown id, although the scene may still hold its
// record.
std::optional<Rect> Desktop::windowFrame(const QString& id) const {
    const SimWindow* window = impl_->scene.window(id);
    if (window == nullptr || window->closed)
        return std::nullopt;
    return window->frame;
}

bool Desktop::isMinimized(const QString& id) const {
    const SimWindow* window = impl_->scene.window(id);
    return window != nullptr && !window->closed && window->minimized;
}

bool Desktop::isFullScreen(const QString& id) const {
    const SimWindow* window = impl_->scene.window(id);
    return window != nullptr && !window->closed && window->fullScreen;
}

// Unlike the queries above, this also returns the element of a closed window, so writes() and
// actions() can still report what was done to a window before it closed.
AXElement Desktop::windowElement(const QString& id) const {
    const SimWindow* window = impl_->scene.window(id);
    return window != nullptr ? SimAccessibility::windowElement(*window) : AXElement();
}

std::vector<QString> Desktop::windowOrder() const {
    std::vector<QString> ids;
    for (const SimWindow* window : impl_->scene.windowsFrontToBack())
        ids.push_back(window->setup.id);
    return ids;
}

std::optional<QString> Desktop::focusedWindow(Pid pid) const {
    const SimApp* app = impl_->scene.app(pid);
    // An unknown pid and an application without a focused window both end in no value.
    const SimWindow* window = app != nullptr ? impl_->scene.focusedWindow(*app) : nullptr;
    if (window == nullptr)
        return std::nullopt;
    return window->setup.id;
}

std::optional<Pid> Desktop::frontmost() const {
    const SimApp* front = impl_->scene.frontmost();
    if (front == nullptr)
        return std::nullopt;
    return front->setup.pid;
}

bool Desktop::isRunning(Pid pid) const {
    const SimApp* app = impl_->scene.app(pid);
    // A terminated application can still be found in the scene, so being found does not mean that
    // it runs.
    return app != nullptr && !app->terminated;
}

bool Desktop::isHidden(Pid pid) const {
    const SimApp* app = impl_->scene.app(pid);
    return app != nullptr && app->hidden;
}

bool Desktop::isActive(Pid pid) const {
    // With no frontmost application the empty optional equals no pid, so the answer is false.
    return frontmost() == pid;
}

bool Desktop::quitRequested(Pid pid) const {
    const SimApp* app = impl_->scene.app(pid);
    return app != nullptr && app->quitRequested;
}

int Desktop::beeps() const {
    return impl_->journal.beeps;
}
// This and received() return the live journal list, which grows with later input; copy it to
// compare before and after.
const std::vector<PostedEvent>& Desktop::posted() const {
    return impl_->journal.posted;
}
const std::vector<ReceivedEvent>& Desktop::received() const {
    return impl_->journal.received;
}

// Auto-repeated key downs count too: key() with 2 repeats adds 3 if all of them reach the
// application.
int Desktop::receivedKeyDowns(Pid pid) const {
    return static_cast<int>(std::count_if(
        impl_->journal.received.begin(), impl_->journal.received.end(),
        [pid](const ReceivedEvent& r) { return r.pid == pid && r.event.type() == EventType::keyDown; }));
}

std::vector<Event> Desktop::receivedScrolls(Pid pid) const {
    std::vector<Event> scrolls;
    for (const ReceivedEvent& r : impl_->journal.received) {
        if (r.pid == pid && r.event.type() == EventType::scrollWheel)
            scrolls.push_back(r.event);
    }
    return scrolls;
}

std::vector<AttributeWrite> Desktop::writes(const QString& windowId) const {
    const AXElement element = windowElement(windowId);
    std::vector<AttributeWrite> result;
    // Without this an unknown window id would compare a null element with the recorded ones.
    if (element.isNull())
        return result;
    for (const AttributeWrite& write : impl_->journal.writes) {
        // Only writes to the window's own element match; those to other elements are found through
        // allWrites().
        if (write.element == element)
            result.push_back(write);
    }
    return result;
}

const std::vector<AttributeWrite>& Desktop::allWrites() const {
    return impl_->journal.writes;
}

std::vector<QString> Desktop::actions(const QString& windowId) const {
    const AXElement element = windowElement(windowId);
    std::vector<QString> result;
    for (const auto& [target, action] : impl_->journal.actions) {
        if (!element.isNull() && target == element)
            result.push_back(action);
    }
    return result;
}

float Desktop::messagingTimeout(const AXElement& element) const {
    // Timeouts are stored by the element's identity, so any element object with the same identity
    // finds the value.
    const auto found = impl_->journal.timeouts.find(element.identity());
    return found == impl_->journal.timeouts.end() ? 0.0f : found->second;
}

const std::vector<QUrl>& Desktop::openedURLs() const {
    return impl_->journal.openedURLs;
}
int Desktop::trustPrompts() const {
    return impl_->journal.trustPrompts;
}
int Desktop::screenCaptureRequests() const {
    return impl_->journal.screenCaptureRequests;
}
ActivationPolicy Desktop::ownActivationPolicy() const {
    return impl_->journal.ownPolicy;
}
int Desktop::tapCount() const {
    return impl_->taps.tapCount();
}

std::unique_ptr<Desktop> makeDesktopFromScreens(const std::vector<Screen>& screens, Scheduler& scheduler) {
    auto desktop = std::make_unique<Desktop>(scheduler);
    // The order matters, because the first screen added becomes the primary one.
    for (const Screen& screen : screens)
        desktop->addScreen(screen);
    desktop->setTrust(true);
    desktop->setScreenRecording(true);
    return desktop;
}

} // namespace sim
