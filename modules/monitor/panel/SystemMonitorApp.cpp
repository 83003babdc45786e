/*
 * Launches the first system monitor it can find from a fixed list of program names; the lookup is
 * passed in as a function, so the choice does not depend on how programs are located.
 */
#include "modules/monitor/panel/SystemMonitorApp.h"

#include <QProcess>
#include <QStandardPaths>

QStringList SystemMonitorApp::candidates() {
    return {QStringLiteral("gnome-system-monitor"),
            QStringLiteral("plasma-systemmonitor"),
            QStringLiteral("ksysguard"),
            QStringLiteral("mate-system-monitor"),
            QStringLiteral("xfce4-taskmanager"),
            QStringLiteral("lxtask")};
}

QString SystemMonitorApp::choose(const std::function<QString(const QString&)>& find) {
    for (const QString& name : candidates()) {
        const QString path = find(name);
        // An empty path means "not found", so the search goes on to the next name.
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void SystemMonitorApp::open() {
    const QString path = choose([](const QString& name) { return QStandardPaths::findExecutable(name); });
    if (!path.isEmpty())
        QProcess::startDetached(path, {});
}
