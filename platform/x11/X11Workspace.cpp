/*
 * Presents the processes that own client windows as running applications, and answers questions
 * about installed applications from their desktop entries. A window leads to its pid through
 * `X11Windows`, and its WM_CLASS leads to a desktop entry; `make` joins the two and remembers the
 * match by pid. The application objects hold only that identity and read their windows again
 * through the workspace on each question, so they must not outlive it.
 */
#include "platform/x11/X11Workspace.h"

#include "platform/x11/WindowClassMatch.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

// The entry is the object's own copy, so a later reload of the application list does not affect
// it. Without an entry the application has no identifier, URL or icon, only a pid and perhaps a
// fallback name.
class X11RunningApplication final : public RunningApplication {
public:
    X11RunningApplication(X11Workspace& workspace, Pid pid, std::optional<DesktopEntry> entry,
                          QString fallbackName)
        : workspace_(workspace)
        , pid_(pid)
        , entry_(std::move(entry))
        , fallbackName_(std::move(fallbackName)) {}

    Pid processIdentifier() const override { return pid_; }
    std::optional<QString> localizedName() const override {
        if (entry_)
            return entry_->name;
        if (!fallbackName_.isEmpty())
            return fallbackName_;
        return std::nullopt;
    }
    std::optional<QString> bundleIdentifier() const override {
        return entry_ ? std::optional(applicationId(*entry_)) : std::nullopt;
    }
    std::optional<QUrl> bundleURL() const override {
        return entry_ ? std::optional(QUrl::fromLocalFile(entry_->path)) : std::nullopt;
    }
    std::optional<QString> iconName() const override {
        return entry_ && !entry_->icon.isEmpty() ? std::optional(entry_->icon) : std::nullopt;
    }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isActive() const override {
        const xcb_window_t active = workspace_.activeWindow();
        const auto windows = workspace_.windowsOf(pid_);
        return std::any_of(windows.begin(), windows.end(),
                           [active](const X11Client& c) { return c.id == active; });
    }
    bool isHidden() const override {
        const auto windows = workspace_.windowsOf(pid_);
        // The test for empty is needed because `all_of` is true for an empty list, and a process
        // without windows would count as hidden.
        return !windows.empty() &&
               std::all_of(windows.begin(), windows.end(), [](const X11Client& c) { return c.hidden; });
    }
    bool isTerminated() const override {
        // A process that is gone, or one left with no window, is no longer an application here.
        return ::kill(pid_, 0) != 0 && errno == ESRCH;
    }
    bool activate(unsigned options) override {
        const auto windows = workspace_.windowsOf(pid_);
        if (windows.empty())
            return false;
        if ((options & ActivationOptions::allWindows) != 0) {
            // Goes from back to front, so the front-most window is activated last and ends on top.
            // For windows A, B, C from the front, the order is C, B, A, which keeps their
            // stacking.
            for (auto it = windows.rbegin(); it != windows.rend(); ++it)
                workspace_.activate(it->id);
        } else {
            workspace_.activate(windows.front().id);
        }
        return true;
    }
    bool hide() override {
        const auto windows = workspace_.windowsOf(pid_);
        for (const X11Client& client : windows) {
            if (!client.hidden)
                workspace_.iconify(client.id);
        }
        // True means that there were windows, even if all of them were hidden already.
        return !windows.empty();
    }
    bool unhide() override {
        const auto windows = workspace_.windowsOf(pid_);
        // Back to front for the same reason as in `activate`. Windows that are not hidden are left
        // alone.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (it->hidden)
                workspace_.activate(it->id);
        }
        return !windows.empty();
    }
    bool terminate() override {
        // A polite request: each window is asked to close, the application decides. One left
        // running without windows gets SIGTERM, never a forced kill.
        const auto windows = workspace_.windowsOf(pid_);
        // True is returned once the requests are sent; the application may still keep running, for
        // example to ask about unsaved work.
        for (const X11Client& client : windows)
            workspace_.close(client.id);
        if (windows.empty())
            return ::kill(pid_, SIGTERM) == 0;
        return true;
    }

private:
    X11Workspace& workspace_;
    Pid pid_;
    std::optional<DesktopEntry> entry_;
    QString fallbackName_;
};

} // namespace

X11Workspace::X11Workspace(X11Windows& windows, const DesktopEntries& entries, LanguageSource language)
    : windows_(windows)
    , entries_(entries)
    , language_(std::move(language)) {}

// Builds the application for a pid from one of its windows. The fallback name is the class name,
// or the process name from /proc when the class is empty; if that cannot be read either, it stays
// empty.
RunningApplicationRef X11Workspace::make(Pid pid, xcb_window_t window) {
    const auto [instance, className] = windows_.wmClass(window);
    QString fallback = className;
    if (fallback.isEmpty()) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly))
            fallback = QString::fromUtf8(comm.readAll()).trimmed();
    }
    // Signal 0 delivers nothing and only checks that the process exists; a failure other than
    // ESRCH, such as a lack of permission, means it is still there. Ended processes are dropped
    // only once more than 256 are remembered, and before the reference below is taken, so it
    // cannot point at an erased item.
    if (known_.size() > 256)
        std::erase_if(known_, [](const auto& item) { return ::kill(item.first, 0) != 0 && errno == ESRCH; });
    Known& known = known_[pid];
    known = {entryForWindowClass(applications(), instance, className), fallback};
    return std::make_shared<X11RunningApplication>(*this, pid, known.entry, known.fallbackName);
}

// The list is read again only when the language changes, so entries installed meanwhile do not
// appear until then. Without a language source it is English. The reference is to the cached list,
// whose contents are replaced on a reload.
const std::vector<DesktopEntry>& X11Workspace::applications() {
    const QString language = language_ ? language_() : QStringLiteral("en");
    if (listedLanguage_ != language) {
        applications_ = entries_.applications(language);
        listedLanguage_ = language;
    }
    return applications_;
}

RunningApplicationRef X11Workspace::frontmostApplication() {
    const xcb_window_t active = windows_.active();
    if (active == 0)
        return nullptr;
    const auto pid = windows_.pid(active);
    return pid ? make(*pid, active) : nullptr;
}

// Lists each process once, at the place of its lowest window in the stacking order, and that
// window supplies the class. Owners 10, 20, 10 give the applications 10 and 20.
std::vector<RunningApplicationRef> X11Workspace::runningApplications() {
    std::vector<RunningApplicationRef> result;
    std::vector<Pid> seen;
    std::vector<X11Client> clients = windows_.describe(windows_.stacking());
    std::erase_if(clients, [](const X11Client& client) { return !client.isApplicationWindow(); });
    const auto owners = windows_.pids(clients);
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const auto& pid = owners[i];
        if (!pid || std::find(seen.begin(), seen.end(), *pid) != seen.end())
            continue;
        seen.push_back(*pid);
        result.push_back(make(*pid, clients[i].id));
    }
    return result;
}

std::vector<RunningApplicationRef> X11Workspace::runningApplications(const QString& bundleIdentifier) {
    std::vector<RunningApplicationRef> result;
    for (auto& app : runningApplications()) {
        // An application without a desktop entry has no identifier and so matches nothing, not
        // even an empty string.
        if (app->bundleIdentifier() == bundleIdentifier)
            result.push_back(std::move(app));
    }
    return result;
}

RunningApplicationRef X11Workspace::runningApplication(Pid pid) {
    const auto windows = windows_.applicationWindowsOf(pid);
    if (!windows.empty())
        return make(pid, windows.front().id);
    // A process seen with windows before that lives on without any is still that application
    // (many keep running after their last window closes).
    const auto known = known_.find(pid);
    if (known == known_.end())
        return nullptr;
    // A remembered process that has ended is forgotten here, so its number does not keep bringing
    // back the old application.
    if (::kill(pid, 0) != 0 && errno == ESRCH) {
        known_.erase(known);
        return nullptr;
    }
    return std::make_shared<X11RunningApplication>(*this, pid, known->second.entry,
                                                   known->second.fallbackName);
}

bool X11Workspace::openURL(const QUrl& url) {
    // The macOS settings panes have no counterpart here.
    if (!url.isValid() || url.scheme().startsWith(QStringLiteral("x-apple")))
        return false;
    return QDesktopServices::openUrl(url);
}

std::optional<QUrl> X11Workspace::urlForApplication(const QString& bundleIdentifier) {
    // When several entries share an identifier, the first in the list wins.
    for (const DesktopEntry& entry : applications()) {
        if (applicationId(entry) == bundleIdentifier)
            return QUrl::fromLocalFile(entry.path);
    }
    return std::nullopt;
}

std::optional<QString> X11Workspace::fileManagerIdentifier() {
    const auto id = entries_.defaultApplicationId(QStringLiteral("inode/directory"));
    if (!id)
        return std::nullopt;
    // A bare entry holding just the id lets the handler go through the same `applicationId`
    // conversion as the listed applications, so the result can be compared with theirs.
    DesktopEntry entry;
    entry.id = *id;
    return applicationId(entry);
}

std::optional<Workspace::ApplicationLabel> X11Workspace::applicationLabel(const QString& identifier) {
    for (const DesktopEntry& entry : applications()) {
        if (applicationId(entry) == identifier)
            return ApplicationLabel{entry.name, entry.icon};
    }
    return std::nullopt;
}

std::optional<QString> X11Workspace::identifierOfApplicationFile(const QString& path) {
    if (!path.endsWith(QStringLiteral(".desktop")))
        return std::nullopt;
    // Resolving links lets a path through a symbolic link match the entry it leads to. The
    // canonical path of a file that does not exist is empty, so without the check below it would
    // match any entry whose file is gone as well.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    for (const DesktopEntry& entry : applications()) {
        if (entry.path == path ||
            (!canonical.isEmpty() && QFileInfo(entry.path).canonicalFilePath() == canonical))
            return applicationId(entry);
    }
    return std::nullopt;
}
