#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/x11/X11Windows.h"

#include <map>
#include <optional>

// The workspace of an X session: the running applications are the processes that own managed
// windows, named and given icons by their desktop entries where one matches the window class;
// the frontmost one owns the active window. Activating, hiding and quitting go to the window
// manager as requests; quitting asks the windows to close and never kills.
class X11Workspace final : public Workspace {
public:
    X11Workspace(X11Windows& windows, const DesktopEntries& entries);

    RunningApplicationRef frontmostApplication() override;
    std::vector<RunningApplicationRef> runningApplications() override;
    std::vector<RunningApplicationRef> runningApplications(const QString& bundleIdentifier) override;
    RunningApplicationRef runningApplication(Pid pid) override;
    bool openURL(const QUrl& url) override;
    std::optional<QUrl> urlForApplication(const QString& bundleIdentifier) override;

    // The managed application windows of a process, front-most first.
    std::vector<X11Client> windowsOf(Pid pid);
    void activate(xcb_window_t window);
    void iconify(xcb_window_t window);
    void close(xcb_window_t window);
    xcb_window_t activeWindow() { return windows_.active(); }

private:
    RunningApplicationRef make(Pid pid, xcb_window_t window);

    // What each process seen with a window was, for when its last window has gone.
    struct Known {
        std::optional<DesktopEntries::Entry> entry;
        QString fallbackName;
    };

    X11Windows& windows_;
    const DesktopEntries& entries_;
    std::map<Pid, Known> known_;
};
