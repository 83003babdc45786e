// The green title-bar button of the window-management module: fill the visible frame (menu bar
// and Dock stay visible) and back, through the system's tiling command or an own animation.
#include "core/Log.h"
#include "modules/windows/SnapGeometry.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/Scheduler.h"

#include <algorithm>

namespace {
// Control+Fn: what the system's tiling commands are bound to.
constexpr std::uint64_t systemKeyFlags = EventFlags::control | EventFlags::secondaryFn;

// At e = 0 this gives `from` and at e = 1 `to`: x going from 100 to 300 at e = 0.875 gives 275.
Rect lerp(const Rect& from, const Rect& to, double e) {
    return {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e,
            from.width + (to.width - from.width) * e, from.height + (to.height - from.height) * e};
}
} // namespace

bool WindowSnapModule::handleGreenButton(const AXElement& element, const Event& event) {
    const std::optional<QString> subrole = ax_.attr<QString>(element, QStringLiteral("AXSubrole"));
    // An attribute that could not be read is an empty optional, which differs from both names, so
    // such an element is left to the application.
    if (subrole != QStringLiteral("AXFullScreenButton") && subrole != QStringLiteral("AXZoomButton"))
        return false;
    // Option keeps the button's own behaviour.
    if ((event.flags() & EventFlags::alternate) != 0)
        return false;
    const std::optional<AXElement> window = ax_.attr<AXElement>(element, QStringLiteral("AXWindow"));
    if (!window)
        return false;
    // The button of a full-screen window stays with the system. An unreadable value does not equal
    // true, so it counts as not full screen.
    if (ax_.attr<bool>(*window, QStringLiteral("AXFullScreen")) == true)
        return false;
    // The press is swallowed, so its release must be too, or the application would get a mouse-up
    // without a mouse-down. The resize is queued so that the tap callback returns without waiting
    // for it.
    swallowNextMouseUp_ = true;
    platform_.scheduler.async(later([this, window = *window] { greenButtonAction(window); }));
    return true;
}

void WindowSnapModule::greenButtonAction(const AXElement& window) {
    const std::optional<Rect> frame = ax_.frame(window);
    if (!frame)
        return;
    const std::vector<Screen> screens = platform_.screens.screens();
    const double h0 = SnapGeometry::primaryHeight(screens);
    const std::optional<Screen> screen =
        SnapGeometry::screenFor(SnapGeometry::toCocoa(*frame, h0).center(), screens, platform_.screens);
    if (!screen)
        return;
    const Rect& visible = screen->visibleFrame;
    const Rect maximized = SnapGeometry::writableFrame(visible, h0);
    const std::size_t key = window.hash();
    // Only the frame decides whether the window is maximized, so one that was filled by hand
    // counts as well. Both sides of the comparison are in accessibility space.
    if (SnapGeometry::close(*frame, maximized)) {
        // Maximized already: back to the frame from before, or, when it was maximized by other
        // means, to 80 % of the visible frame, centred.
        Rect target;
        // Extracting removes the entry, so a remembered frame is used for one return and the next
        // fill stores a fresh one.
        if (const auto earlier = maximizedFrames_.extract(key)) {
            target = earlier.mapped();
        } else {
            // A tenth is left free on each side: a visible frame of 1000 × 800 at the origin gives
            // 800 × 640 at (100, 80).
            const Rect shrunk(visible.minX() + 0.1 * visible.width, visible.minY() + 0.1 * visible.height,
                              0.8 * visible.width, 0.8 * visible.height);
            target = SnapGeometry::writableFrame(shrunk, h0);
        }
        Log::write(QStringLiteral("Окна: зелёная кнопка — вернуть размер"));
        resize(window, target, returnKey);
        return;
    }
    // Stored before the resize changes the frame. Assignment replaces an older entry, so the way
    // back leads to the frame just before this fill.
    maximizedFrames_[key] = *frame;
    Log::write(QStringLiteral("Окна: зелёная кнопка — развернуть (строка меню и Док видны)"));
    resize(window, maximized, fillKey);
}

void WindowSnapModule::resize(const AXElement& window, const Rect& target, std::uint16_t systemKey) {
    if (!settings_.animation()) {
        ax_.setFrame(window, target);
        return;
    }
    // The optional has three states: empty is untried, true has worked, false has failed. An empty
    // one does not equal false, so the first click still tries the system command.
    if (systemTilingWorks_ == false) {
        animate(window, target);
        return;
    }
    trySystemTiling(window, target, systemKey);
}

void WindowSnapModule::trySystemTiling(const AXElement& window, const Rect& target, std::uint16_t systemKey) {
    // The command acts on the focused window of the frontmost application, so make it both.
    if (const std::optional<Pid> pid = platform_.accessibility.getPid(window)) {
        if (const RunningApplicationRef app = platform_.workspace.runningApplication(*pid))
            app->activate(0);
    }
    platform_.accessibility.performAction(window, QStringLiteral("AXRaise"));
    ax_.set(window, QStringLiteral("AXMain"), AXValue(true));

    // The keys go to whatever is focused when they arrive, so the activation and the raise get a
    // moment to take effect first.
    platform_.scheduler.asyncAfter(
        systemKeyDelay, later([this, window, target, systemKey] {
            for (const bool down : {true, false}) {
                Event key = Event::createKeyboardEvent(systemKey, down);
                key.setFlags(systemKeyFlags);
                platform_.eventTaps.post(TapLocation::hid, key);
            }
            // Posting keys reports no result, so the outcome is read from the window's frame once
            // the system's animation has had time to end.
            platform_.scheduler.asyncAfter(
                systemCheckDelay, later([this, window, target] { verifySystemTiling(window, target); }));
        }));
}

void WindowSnapModule::verifySystemTiling(const AXElement& window, const Rect& target) {
    const std::optional<Rect> frame = ax_.frame(window);
    // An unreadable frame counts as a failure, just like a frame that is not close to the target.
    if (frame && SnapGeometry::close(*frame, target)) {
        if (systemTilingWorks_ != true)
            Log::write(QStringLiteral("Окна: системная анимация работает"));
        systemTilingWorks_ = true;
        return;
    }
    // The test below asks whether the optional is empty, not whether it holds false. A result of
    // true is therefore never overwritten here.
    Log::write(QStringLiteral("Окна: системная команда не сработала — включаю свою анимацию"));
    // Once seen to work, the command stays in use; this click alone falls back.
    if (!systemTilingWorks_)
        systemTilingWorks_ = false;
    animate(window, target);
}

bool WindowSnapModule::isAnimating() const {
    return animTimer_ && animTimer_->isValid();
}

void WindowSnapModule::animate(const AXElement& window, const Rect& target) {
    // One timer serves the whole module: a new animation stops the previous one wherever its
    // window stands, even if that is another window.
    if (animTimer_) {
        animTimer_->invalidate();
        animTimer_.reset();
    }
    const std::optional<Rect> start = ax_.frame(window);
    // Without a starting frame there is nothing to interpolate from, so the target is written at
    // once.
    if (!start) {
        ax_.setFrame(window, target);
        return;
    }
    // Progress is measured from this time, not by counting ticks, so late ticks skip ahead and do
    // not stretch the animation.
    const double t0 = platform_.scheduler.now();
    animTimer_ = platform_.scheduler.scheduleRepeating(
        animationInterval,
        later([this, window, from = *start, target, t0] { animationTick(window, from, target, t0); }));
}

void WindowSnapModule::animationTick(const AXElement& window, const Rect& start, const Rect& target,
                                     double t0) {
    // With a duration of 0.22 s, a tick 0.11 s after the start gives p = 0.5. The cap keeps a late
    // tick from overshooting the target.
    const double p = std::min((platform_.scheduler.now() - t0) / animationDuration, 1.0);
    if (p >= 1) {
        // The last write is the careful one, with the exact target.
        ax_.setFrame(window, target);
        // The timer repeats until it is invalidated, and dropping it makes isAnimating() false.
        if (animTimer_) {
            animTimer_->invalidate();
            animTimer_.reset();
        }
        return;
    }
    // Cubic ease-out, fast at first and slow at the end: p = 0.5 leaves rest = 0.5, so 1 - 0.125 =
    // 0.875 of the way is already done.
    const double rest = 1 - p;
    ax_.setFrameFast(window, lerp(start, target, 1 - rest * rest * rest));
}
