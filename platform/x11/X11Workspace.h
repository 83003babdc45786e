#pragma once

#include "platform/DesktopEntries.h"
#include "platform/Workspace.h"
#include "platform/x11/X11Windows.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The workspace of an X session: the running applications are the processes that own managed
// windows, named and given icons by their desktop entries where one matches the window class;
// the frontmost one owns the active window. Activating, hiding and quitting go to the window
// manager as requests; quitting asks the windows to close (a process left without any gets
// SIGTERM) and never kills.
class X11Workspace final : public Workspace {
public:
    // The interface language ("pl", "ru", "en") the applications' names are read in.
    using LanguageSource = std::function<QString()>;

    // `entries` outlives the workspace; without a language source names are read in English.
    X11Workspace(X11Windows& windows, const DesktopEntries& entries, LanguageSource language = {});

    RunningApplicationRef frontmostApplication() override;
    std::vector<RunningApplicationRef> runningApplications() override;
    std::vector<RunningApplicationRef> runningApplications(const QString& bundleIdentifier) override;
    RunningApplicationRef runningApplication(Pid pid) override;
    bool openURL(const QUrl& url) override;
    std::optional<QUrl> urlForApplication(const QString& bundleIdentifier) override;
    // The default application for folders; nothing when the desktop names none.
    std::optional<QString> fileManagerIdentifier() override;
    std::optional<ApplicationLabel> applicationLabel(const QString& identifier) override;
    // A desktop entry's application id; nothing for other files.
    std::optional<QString> identifierOfApplicationFile(const QString& path) override;

    // The managed application windows of a process, front-most first.
    std::vector<X11Client> windowsOf(Pid pid) { return windows_.applicationWindowsOf(pid); }
    void activate(xcb_window_t window) { windows_.activate(window); }
    void iconify(xcb_window_t window) { windows_.iconify(window); }
    void close(xcb_window_t window) { windows_.close(window); }
    xcb_window_t activeWindow() { return windows_.active(); }

private:
    RunningApplicationRef make(Pid pid, xcb_window_t window);
    // The installed applications, read once per interface language (the listing blocks).
    const std::vector<DesktopEntry>& applications();

    // What each process seen with a window was, for when its last window has gone.
    struct Known {
        std::optional<DesktopEntry> entry;
        QString fallbackName;
    };

    X11Windows& windows_;
    const DesktopEntries& entries_;
    LanguageSource language_;
    std::optional<QString> listedLanguage_;
    std::vector<DesktopEntry> applications_;
    std::map<Pid, Known> known_;
};
