#pragma once

#include "modules/windows/SnapAction.h"
#include "modules/windows/SnapOverlay.h"
#include "modules/windows/WindowSettings.h"
#include "platform/AX.h"
#include "platform/Accessibility.h"
#include "platform/EventTaps.h"
#include "platform/Geometry.h"
#include "platform/ModuleTap.h"
#include "platform/Platform.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

class RepeatingTimer;

// The window-management module: one event tap that snaps dragged windows to screen edges and
// corners, places the focused window by Control+Option shortcuts, and makes the green title-bar
// button fill the visible screen instead of entering full screen. Its switches are read from the
// settings store when it handles an event. Main thread only.
class WindowSnapModule {
public:
    using FrameMap = std::unordered_map<std::size_t, Rect>;

    // Drag events examined while deciding whether the window itself moves.
    static constexpr int maxDragChecks = 40;
    // Delay between a drop and the window write.
    static constexpr double placeDelay = 0.05;
    // The system tiling command: its keys are posted this long after the activation, and checked
    // this long after that.
    static constexpr double systemKeyDelay = 0.08;
    static constexpr double systemCheckDelay = 0.6;
    static constexpr std::uint16_t fillKey = 3;    // F
    static constexpr std::uint16_t returnKey = 15; // R
    static constexpr double animationDuration = 0.22;
    static constexpr double animationInterval = 1.0 / 60.0;

    WindowSnapModule(const Platform& platform, SnapOverlay::PanelFactory makeOverlayPanel);
    ~WindowSnapModule();
    WindowSnapModule(const WindowSnapModule&) = delete;
    WindowSnapModule& operator=(const WindowSnapModule&) = delete;

    // Installs the tap once; later calls do nothing.
    void start();
    bool isActive() const { return tap_.isActive(); }
    // The placement shortcuts another program holds (empty where nothing must be claimed).
    const TakenKeys& takenShortcuts() const { return tap_.takenKeys(); }

    // The tap callback for every event but the tap-disabled ones: nothing swallows the event.
    std::optional<Event> handle(EventType type, Event& event);
    // True when the key press is a shortcut and is swallowed.
    bool keyDown(const Event& event);
    // True when the press on `element` is a green-button press the module takes and swallows.
    bool handleGreenButton(const AXElement& element, const Event& event);
    // Moves a window to a frame in accessibility space: at once, through the system tiling
    // command `systemKey`, or with the module's own animation.
    void resize(const AXElement& window, const Rect& target, std::uint16_t systemKey);
    void animate(const AXElement& window, const Rect& target);
    // Forgets the current drag and hides the preview.
    void resetDrag();

    // Observable state, for tests.
    const FrameMap& savedFrames() const { return savedFrames_; }
    const FrameMap& maximizedFrames() const { return maximizedFrames_; }
    std::optional<bool> systemTilingWorks() const { return systemTilingWorks_; }
    std::optional<SnapAction> zone() const { return zone_; }
    bool isWindowDrag() const { return isWindowDrag_; }
    const std::optional<AXElement>& dragWindow() const { return dragWindow_; }
    int dragChecks() const { return dragChecks_; }
    bool isAnimating() const;
    SnapOverlay& overlay() { return overlay_; }

private:
    bool mouseDown(const Event& event);
    void mouseDragged(const Event& event);
    void mouseUp(const Event& event);
    void showZone(Point screenPoint);
    // Places the focused window as a shortcut asks; runs on the main queue.
    void place(SnapAction action);
    void greenButtonAction(const AXElement& window);
    void trySystemTiling(const AXElement& window, const Rect& target, std::uint16_t systemKey);
    void verifySystemTiling(const AXElement& window, const Rect& target);
    void animationTick(const AXElement& window, const Rect& start, const Rect& target, double t0);
    const std::unordered_map<std::uint32_t, SnapAction>& actionsByKey();

    // Wraps work for the main queue so that it does nothing once the module is gone.
    std::function<void()> later(std::function<void()> work) const;

    Platform platform_;
    AX ax_;
    WindowSettings settings_;
    ModuleTap tap_;
    FrameMap savedFrames_;
    std::optional<std::unordered_map<std::uint32_t, SnapAction>> actionsByKey_;
    std::optional<AXElement> dragWindow_;
    std::optional<Rect> dragStartFrame_;
    bool isWindowDrag_ = false;
    int dragChecks_ = 0;
    std::optional<SnapAction> zone_;
    SnapOverlay overlay_;
    bool swallowNextMouseUp_ = false;
    FrameMap maximizedFrames_;
    std::optional<bool> systemTilingWorks_;
    std::shared_ptr<RepeatingTimer> animTimer_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};
