// Keyboard shortcuts of the window-management module: Control+Option with a placement's key.
#include "modules/windows/SnapGeometry.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/Scheduler.h"

namespace {
// Only these modifiers decide; Caps Lock, Fn and the keypad flag are ignored.
constexpr std::uint64_t shortcutMask =
    EventFlags::shift | EventFlags::control | EventFlags::alternate | EventFlags::command;
constexpr std::uint64_t shortcutModifiers = EventFlags::control | EventFlags::alternate;
} // namespace

const std::unordered_map<std::uint32_t, SnapAction>& WindowSnapModule::actionsByKey() {
    if (!actionsByKey_) {
        actionsByKey_.emplace();
        for (SnapAction action : SnapAction::allCases)
            actionsByKey_->emplace(action.key().code, action);
    }
    return *actionsByKey_;
}

bool WindowSnapModule::keyDown(const Event& event) {
    if (!settings_.shortcuts())
        return false;
    if ((event.flags() & shortcutMask) != shortcutModifiers)
        return false;
    const auto code = static_cast<std::uint32_t>(event.integerValueField(EventField::keyboardEventKeycode));
    const auto& actions = actionsByKey();
    const auto found = actions.find(code);
    if (found == actions.end())
        return false;
    // A held key places once; its repeats are swallowed too, so the application never sees them.
    if (event.integerValueField(EventField::keyboardEventAutorepeat) == 0)
        platform_.scheduler.async(later([this, action = found->second] { place(action); }));
    return true;
}

void WindowSnapModule::place(SnapAction action) {
    const std::optional<AXElement> window = ax_.focusedWindow();
    if (!window) {
        platform_.sounds.beep();
        return;
    }
    const std::optional<Rect> frame = ax_.frame(*window);
    if (!frame) {
        platform_.sounds.beep();
        return;
    }
    const std::size_t key = window->hash();
    if (action == SnapAction::restore) {
        // A window that was never placed has nothing to go back to; that is not an error.
        if (const auto saved = savedFrames_.extract(key))
            ax_.setFrame(*window, saved.mapped());
        return;
    }
    savedFrames_.try_emplace(key, *frame);
    const std::vector<Screen> screens = platform_.screens.screens();
    const double h0 = SnapGeometry::primaryHeight(screens);
    const Rect current = SnapGeometry::toCocoa(*frame, h0);
    const std::optional<Screen> screen =
        SnapGeometry::screenFor(current.center(), screens, platform_.screens.mainScreen());
    if (!screen)
        return;
    ax_.setFrame(*window,
                 SnapGeometry::writableFrame(SnapGeometry::rect(action, screen->visibleFrame, current), h0));
}
