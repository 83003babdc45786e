#pragma once

#include "platform/Platform.h"
#include "platform/linux/LinuxStatusBar.h"

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <memory>
#include <optional>
#include <vector>

// A status bar of `kind` drawing figures in black, as the tray tests look at them.
std::unique_ptr<LinuxStatusBar> trayTestStatusBar(LinuxStatusBar::Tray::Kind kind, bool labels,
                                                  const QString& busAddress);
// `simulated` with `bar` in place of its status bar.
Platform withStatusBar(const Platform& simulated, StatusBar& bar);

// The programs a tray test runs beside itself: an X server of its own (Xvfb on a free display),
// a real XEmbed tray on it, and a private D-Bus bus. Each is stopped when the object goes.
class TrayHostProcesses {
public:
    TrayHostProcesses() = default;
    ~TrayHostProcesses();
    TrayHostProcesses(const TrayHostProcesses&) = delete;
    TrayHostProcesses& operator=(const TrayHostProcesses&) = delete;

    // Starts trayer docked at the top left of the display, its slots `slot` pixels square; true
    // once the tray has claimed the display's system-tray selection.
    bool startXEmbedTray(const QString& display, int slot);
    // Starts dbus-daemon with a configuration written for this run (a session bus that only this
    // user can reach, without service activation); returns the bus address.
    std::optional<QString> startBus();

private:
    pid_t spawn(const QStringList& command, int keepFd = -1);

    std::vector<pid_t> children_;
    QString busFolder_;
};
