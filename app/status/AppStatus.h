#pragma once

#include "platform/DesktopAvailability.h"

#include <QObject>

#include <functional>
#include <memory>

class AX;
class LoginItem;
class RepeatingTimer;
class Scheduler;
class SystemLog;

// The permission and launch-at-login facts the settings pages show. Both belong to the system
// and can change behind the application's back, so they are re-read every 1.5 s while someone
// looks at them (`setPolling`); a property is assigned only when its value changed, so an idle
// tick notifies nobody.
class AppStatus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool trusted READ trusted NOTIFY trustedChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin NOTIFY launchAtLoginChanged)

public:
    // Where the facts come from (tests inject a trust switch); a failed login change is written
    // to `systemLog`. Without a trust source the process counts as untrusted.
    struct Sources {
        Scheduler* scheduler = nullptr;
        LoginItem* loginItem = nullptr;
        std::function<bool()> isTrusted;
        std::function<void()> openAccessibilitySettings;
        SystemLog* systemLog = nullptr;
        // What of the modules can work on this desktop; everything without one.
        const DesktopAvailability* availability = nullptr;

        // Trust and the settings pane from the accessibility layer, which outlives the status.
        static Sources asking(const AX& ax, Scheduler& scheduler, LoginItem& loginItem, SystemLog& systemLog);
    };

    static constexpr double refreshInterval = 1.5;

    explicit AppStatus(Sources sources, QObject* parent = nullptr);
    ~AppStatus() override;

    bool trusted() const { return trusted_; }
    bool launchAtLogin() const { return launchAtLogin_; }
    // Found once at start: it does not change during the run.
    const DesktopAvailability& availability() const;

    // Re-reads both facts and assigns each only when it differs.
    void refresh();
    // Polling runs from construction; off, nothing wakes the application for these facts (the
    // settings window is hidden). Turned on again, the facts are re-read at once.
    void setPolling(bool on);
    bool isPolling() const { return timer_ != nullptr; }
    // Registers or unregisters the login item; a failure goes to the system log. The status is
    // read back in every case, so a switch bound to `launchAtLogin` returns to the truth.
    void setLaunchAtLogin(bool on);
    void openAccessibilitySettings() const;

signals:
    void trustedChanged(bool trusted);
    void launchAtLoginChanged(bool launchAtLogin);

private:
    void startRefreshing();
    bool readTrusted() const;
    bool readLaunchAtLogin() const;

    Sources sources_;
    bool trusted_ = false;
    bool launchAtLogin_ = false;
    std::shared_ptr<RepeatingTimer> timer_;
};
