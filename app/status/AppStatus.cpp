/*
 * Caches the accessibility trust and the launch-at-login state and signals when a new reading
 * differs. The constructor reads both and starts a repeating timer; ticks, turning polling on and
 * changing the login item all go through refresh(), which alone emits the signals. timer_ doubles
 * as the polling flag. Sources may be absent: a missing fact reads as false, and without a
 * scheduler nothing polls.
 */
#include "app/status/AppStatus.h"

#include "platform/AX.h"
#include "platform/HostServices.h"
#include "platform/LoginItem.h"
#include "platform/Scheduler.h"

#include <QPointer>

#include <utility>

AppStatus::AppStatus(Sources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {
    // Set directly, since nobody can be connected to the signals yet.
    trusted_ = readTrusted();
    launchAtLogin_ = readLaunchAtLogin();
    // Just read: the first refresh is due a tick from now.
    startRefreshing();
}

void AppStatus::setPolling(bool on) {
    // Without the first check, turning polling on twice would overwrite timer_ while the old timer
    // was still running.
    if (on == isPolling() || !sources_.scheduler)
        return;
    if (!on) {
        // timer_ is null before invalidate() runs, so isPolling() is already false by then.
        std::exchange(timer_, nullptr)->invalidate();
        return;
    }
    refresh();
    startRefreshing();
}

void AppStatus::startRefreshing() {
    if (!sources_.scheduler)
        return;
    // The timer holds the object weakly: a tick after destruction does nothing.
    QPointer<AppStatus> self(this);
    timer_ = sources_.scheduler->scheduleRepeating(refreshInterval, [self] {
        if (self)
            self->refresh();
    });
}

AppStatus::~AppStatus() {
    if (timer_)
        timer_->invalidate();
}

void AppStatus::refresh() {
    const bool trusted = readTrusted();
    if (trusted != trusted_) {
        // Stored before the signal, so a slot that calls trusted() sees the new value and one that
        // calls refresh() does not repeat the signal.
        trusted_ = trusted;
        emit trustedChanged(trusted_);
    }
    const bool launchAtLogin = readLaunchAtLogin();
    if (launchAtLogin != launchAtLogin_) {
        launchAtLogin_ = launchAtLogin;
        emit launchAtLoginChanged(launchAtLogin_);
    }
}

void AppStatus::setLaunchAtLogin(bool on) {
    if (sources_.loginItem) {
        const std::optional<QString> error =
            on ? sources_.loginItem->registerItem() : sources_.loginItem->unregisterItem();
        // The system log only, without the diagnostic file: the page shows the outcome itself.
        if (error && sources_.systemLog)
            sources_.systemLog->write(QStringLiteral("Velmora: автозапуск — ") + *error);
    }
    refresh();
}

void AppStatus::openAccessibilitySettings() const {
    if (sources_.openAccessibilitySettings)
        sources_.openAccessibilitySettings();
}

const DesktopAvailability& AppStatus::availability() const {
    return sources_.availability != nullptr ? *sources_.availability : DesktopAvailability::everything();
}

bool AppStatus::readTrusted() const {
    // Tested first because calling an empty std::function throws.
    return sources_.isTrusted && sources_.isTrusted();
}

AppStatus::Sources AppStatus::Sources::asking(const AX& ax, Scheduler& scheduler, LoginItem& loginItem,
                                              SystemLog& systemLog) {
    // Both functions hold their own copy of `ax`, while the scheduler, login item and log are
    // plain pointers and must outlive the status. `availability` stays null, which availability()
    // answers with everything().
    return {&scheduler, &loginItem, [ax] { return ax.isTrusted(); }, [ax] { ax.openAccessibilitySettings(); },
            &systemLog};
}

bool AppStatus::readLaunchAtLogin() const {
    return sources_.loginItem && sources_.loginItem->status() == LoginItem::Status::enabled;
}
