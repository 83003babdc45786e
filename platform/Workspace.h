#pragma once

#include "platform/ProcessId.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

// NSApplicationActivationPolicy.
enum class ActivationPolicy { regular = 0, accessory = 1, prohibited = 2 };

// NSApplicationActivationOptions.
namespace ActivationOptions {
inline constexpr unsigned allWindows = 1;
inline constexpr unsigned ignoringOtherApps = 2;
} // namespace ActivationOptions

// Another running application (NSRunningApplication). The object stays valid after the process
// has ended; then `isTerminated` is true and the requests do nothing.
class RunningApplication {
public:
    virtual ~RunningApplication() = default;

    virtual Pid processIdentifier() const = 0;
    virtual std::optional<QString> localizedName() const = 0;
    virtual std::optional<QString> bundleIdentifier() const = 0;
    // A file URL of the application's bundle, when it has one.
    virtual std::optional<QUrl> bundleURL() const = 0;
    virtual ActivationPolicy activationPolicy() const = 0;
    // The application's icon where the desktop names one (a theme icon name or a file path); on
    // macOS the icon comes from the bundle instead.
    virtual std::optional<QString> iconName() const { return std::nullopt; }
    virtual bool isActive() const = 0;
    virtual bool isHidden() const = 0;
    virtual bool isTerminated() const = 0;

    // activateWithOptions:; false when the request could not be made.
    virtual bool activate(unsigned options = 0) = 0;
    virtual bool hide() = 0;
    virtual bool unhide() = 0;
    // A request: the application decides whether it quits.
    virtual bool terminate() = 0;
};

using RunningApplicationRef = std::shared_ptr<RunningApplication>;

// NSWorkspace and the class operations of NSRunningApplication.
class Workspace {
public:
    virtual ~Workspace() = default;

    virtual RunningApplicationRef frontmostApplication() = 0;
    // All running applications, in the system's order.
    virtual std::vector<RunningApplicationRef> runningApplications() = 0;
    // runningApplicationsWithBundleIdentifier:.
    virtual std::vector<RunningApplicationRef> runningApplications(const QString& bundleIdentifier) = 0;
    // runningApplicationWithProcessIdentifier:; nothing when no such process runs.
    virtual RunningApplicationRef runningApplication(Pid pid) = 0;
    // openURL:; false when nothing could open it.
    virtual bool openURL(const QUrl& url) = 0;
    // URLForApplicationWithBundleIdentifier: the file URL of an installed application's bundle;
    // nothing when no application with that identifier is known (the default).
    virtual std::optional<QUrl> urlForApplication(const QString& bundleIdentifier) {
        Q_UNUSED(bundleIdentifier)
        return std::nullopt;
    }

    // The desktop's file manager (the default application for folders), which auto-quit never quits;
    // nothing when the desktop names none. The Finder on macOS.
    virtual std::optional<QString> fileManagerIdentifier() { return QStringLiteral("com.apple.finder"); }

    // The name and icon (a theme icon name or a file path) the desktop lists for an installed
    // application; nothing where both come from the application's bundle (macOS, the default).
    struct ApplicationLabel {
        QString name;
        QString iconName;
    };
    virtual std::optional<ApplicationLabel> applicationLabel(const QString& identifier) {
        Q_UNUSED(identifier)
        return std::nullopt;
    }

    // The identifier of the application described by the file at `path` where the desktop describes
    // applications in files of their own (a desktop entry on Linux); nothing for anything else.
    virtual std::optional<QString> identifierOfApplicationFile(const QString& path) {
        Q_UNUSED(path)
        return std::nullopt;
    }
};

// The application object of this process (NSApplication): its own activation policy.
class CurrentApplication {
public:
    virtual ~CurrentApplication() = default;

    virtual ActivationPolicy activationPolicy() const = 0;
    // setActivationPolicy:; regular shows a Dock icon and a menu bar, accessory neither.
    virtual bool setActivationPolicy(ActivationPolicy policy) = 0;
};
