#pragma once

#include "platform/Accessibility.h"
#include "platform/EventTaps.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Scheduler;

// The simulated macOS desktop: a deterministic, in-process stand-in for the services only macOS
// has (accessibility, event taps, the workspace and other applications, the Dock, screens, the
// beep, the screen-recording permission, the window list). Build a scene, hand `platform()` to
// the modules, play input, then query what happened. Coordinates are in accessibility space
// (top-left of the primary screen, y down) except screen frames, which are in screen space.
namespace sim {

class SimDisplayCapture;
class SimHostStatistics;
class SimPasteboard;
class SimStatusBar;

// What the green title-bar button is: "AXFullScreenButton" or "AXZoomButton".
enum class GreenButton { fullScreen, zoom };

struct AppSetup {
    Pid pid = 0;
    std::optional<QString> bundleIdentifier{};
    std::optional<QString> name{};
    // Bundle location; absent means "/Applications/" + name + ".app".
    std::optional<QString> path{};
    ActivationPolicy policy = ActivationPolicy::regular;
    bool hidden = false;
    // A terminate request is recorded but the application keeps running.
    bool ignoresQuit = false;
    // Closing its last window hides the application instead and keeps the window.
    bool hidesOnLastClose = false;
    // Closing its last window makes the application quit by itself at once.
    bool quitsOnLastClose = false;
    // Every accessibility query of its elements fails as a missed messaging timeout does.
    bool unresponsive = false;
};

struct WindowSetup {
    QString id{};
    Pid pid = 0;
    Rect frame{}; // accessibility space
    // "AXSubrole"; nothing means the window has none.
    std::optional<QString> subrole = QStringLiteral("AXStandardWindow");
    bool minimized = false;
    bool fullScreen = false;
    GreenButton green = GreenButton::fullScreen;
    int layer = 0;
    double alpha = 1;
};

struct DockItemSetup {
    QString label{};
    // The application it stands for, or the bundle path of one that is not running.
    std::optional<Pid> app{};
    std::optional<QString> path{};
    Rect frame{}; // accessibility space
    // "AXSubrole"; absent means "AXApplicationDockItem".
    std::optional<QString> subrole{};
};

// A wheel event as hardware makes it (source process id 0).
struct ScrollInput {
    enum class Unit { line, pixel };
    Unit unit = Unit::line;
    double dy = 0;
    double dx = 0;
    bool continuous = false;   // field 88
    std::int64_t phase = 0;    // field 99
    std::int64_t momentum = 0; // field 123
    // Field 42, which a program that posts events may set (0 for hardware).
    std::int64_t userData = 0;
    std::uint64_t flags = 0;
    // Moves the pointer there first.
    std::optional<Point> at{};
};

struct AttributeWrite {
    AXElement element{};
    QString attribute{};
    AXValue value{};
    AXError result = AXError::success;
};

struct PostedEvent {
    TapLocation location = TapLocation::session;
    Event event{};
};

// An input event that reached an application.
struct ReceivedEvent {
    Pid pid = 0;
    Event event{};
};

class Desktop {
public:
    // The Dock's process, added by the desktop itself with bundle identifier "com.apple.dock".
    static constexpr Pid dockPid = 88;

    // `scheduler` is handed on in `platform()`; the desktop itself never waits.
    explicit Desktop(Scheduler& scheduler);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The services for the modules: the desktop's own, beside the host's side given (settings
    // store, folders, files, …); the desktop's references live as long as the desktop.
    Platform platform(const HostServices& host);
    Scheduler& scheduler();
    // Screen capture (what the screens show, sim/SimCapture.h) and the general pasteboard.
    SimDisplayCapture& displayCapture();
    SimPasteboard& pasteboard();
    // The status bar (the monitor's item, sim/SimStatusBar.h) and the host's figures.
    SimStatusBar& statusBar();
    SimHostStatistics& hostStatistics();

    // Scene. The first screen is the primary one; a display id of 0 becomes its 1-based index.
    void addScreen(const Screen& screen);
    // False when the pid is 0 or already taken.
    bool addApp(const AppSetup& app);
    // Stacked in front of the windows added before. False when the id is taken or the app unknown.
    bool addWindow(const WindowSetup& window);
    void addDockItem(const DockItemSetup& item);
    // Makes the application frontmost (without reordering windows); false when it is not running.
    bool setFront(Pid pid);
    // Makes the window its application's focused window; false when there is no such window.
    bool setFocus(const QString& windowId);
    void setTrust(bool trusted);
    void setScreenRecording(bool allowed);
    void setSystemTiling(bool supported);
    // The modifier keys held on the keyboard (what `flagsState` reports outside of input).
    void setHeldModifiers(std::uint64_t flags);

    // Input. Each call moves the pointer to the event's location, passes the event through the
    // taps as hardware input, and lets the desktop act on it if it gets through. The input's
    // modifiers count as held on the keyboard while it is dispatched.
    void press(Point at, std::uint64_t flags = 0);
    // `steps` drag events evenly spaced from the pointer to `to`, the last exactly at `to`.
    void drag(Point to, int steps = 1, std::uint64_t flags = 0);
    // At the pointer unless `at` is given.
    void release(std::optional<Point> at = {}, std::uint64_t flags = 0);
    void click(Point at, std::uint64_t flags = 0);
    // Key down, `repeats` auto-repeated key downs (field 8 = 1), key up.
    void key(std::uint16_t code, std::uint64_t flags = 0, int repeats = 0);
    void scroll(const ScrollInput& input);
    // Moves the pointer without an event.
    void move(Point to);
    // Any hardware event, dispatched as is (the pointer moves to its location for mouse events).
    void input(const Event& event);
    // The system disables every enabled tap for `reason` (one of the two tap-disabled types) and
    // calls each one's callback with it.
    void disableTaps(EventType reason);

    // Queries.
    Point pointer() const;
    std::vector<Screen> screens() const;
    bool windowExists(const QString& id) const;
    std::optional<Rect> windowFrame(const QString& id) const;
    bool isMinimized(const QString& id) const;
    bool isFullScreen(const QString& id) const;
    // The window's accessibility element (null when there is no such window), for tests that call
    // the accessibility layer directly.
    AXElement windowElement(const QString& id) const;
    // Open windows, front-most first.
    std::vector<QString> windowOrder() const;
    std::optional<QString> focusedWindow(Pid pid) const;

    std::optional<Pid> frontmost() const;
    bool isRunning(Pid pid) const;
    bool isHidden(Pid pid) const;
    bool isActive(Pid pid) const;
    // terminate was requested, whether or not the application quit.
    bool quitRequested(Pid pid) const;

    int beeps() const;
    // Every event posted through `EventTaps::post`, in order.
    const std::vector<PostedEvent>& posted() const;
    // Key and scroll events that reached applications, in order.
    const std::vector<ReceivedEvent>& received() const;
    int receivedKeyDowns(Pid pid) const;
    std::vector<Event> receivedScrolls(Pid pid) const;
    // Attribute writes to the window's own element since the start, in order (failed ones too).
    std::vector<AttributeWrite> writes(const QString& windowId) const;
    const std::vector<AttributeWrite>& allWrites() const;
    // Actions performed on the window's element ("AXRaise", …), in order.
    std::vector<QString> actions(const QString& windowId) const;
    // The messaging timeout last set on an element (0 when none was set).
    float messagingTimeout(const AXElement& element) const;
    const std::vector<QUrl>& openedURLs() const;
    int trustPrompts() const;
    int screenCaptureRequests() const;
    ActivationPolicy ownActivationPolicy() const;
    // Taps currently installed (not invalidated), enabled or not.
    int tapCount() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A desktop for the running application on a system without these services: the given screens,
// trusted, screen recording allowed, no other applications but the Dock.
std::unique_ptr<Desktop> makeDesktopFromScreens(const std::vector<Screen>& screens, Scheduler& scheduler);

} // namespace sim
