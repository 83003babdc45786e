#pragma once

#include "modules/autoquit/AutoQuitSettings.h"
#include "platform/AX.h"
#include "platform/EventTaps.h"
#include "platform/ModuleTap.h"
#include "platform/Platform.h"
#include "platform/ProcessId.h"

#include <QString>

#include <memory>
#include <optional>

// Quits an application when the user closes its last window with the red button. It only
// listens: a press on a close button arms it with the owning process, and 0.6 s after the
// release it counts that application's windows and asks it to terminate when none is left.
// The file manager, this application and the user's exclusions are never touched.
class AutoQuitModule {
public:
    static constexpr double checkDelay = 0.6;

    explicit AutoQuitModule(const Platform& platform);
    ~AutoQuitModule();
    AutoQuitModule(const AutoQuitModule&) = delete;
    AutoQuitModule& operator=(const AutoQuitModule&) = delete;

    // Installs the listen-only tap once.
    void start();

    // The process whose close button was pressed and not yet released.
    std::optional<Pid> pendingPid() const { return pendingPid_; }
    bool isActive() const { return tap_.isActive(); }

    // Whether an application with this bundle identifier is never quit (read anew each time): the
    // user's exclusions, this application and the desktop's file manager; one without an identifier
    // is treated as excluded.
    bool isExcluded(const std::optional<QString>& bundleIdentifier) const;

private:
    void press(const Event& event);
    void release();
    // `onTitleBar`: armed by a press on a title bar the window manager draws, not on a close button.
    void check(Pid pid, bool onTitleBar);

    Platform platform_;
    AX ax_;
    AutoQuitSettings settings_;
    std::optional<Pid> pendingPid_;
    bool pendingOnTitleBar_ = false;
    // Delayed checks hold this weakly, so a module that is gone is never called back.
    std::shared_ptr<AutoQuitModule*> self_;
    ModuleTap tap_;
};
