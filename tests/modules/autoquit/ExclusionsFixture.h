#pragma once

#include "modules/autoquit/AutoQuitSettings.h"
#include "platform/VirtualScheduler.h"
#include "sim/Desktop.h"
#include "tests/support/TestHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A desktop whose workspace knows a few applications, an in-memory store, and a folder where
// tests write application bundles.
class ExclusionsFixture : public ::testing::Test {
protected:
    ExclusionsFixture() {
        desktop.addApp({.pid = 501,
                        .bundleIdentifier = QStringLiteral("com.example.editor"),
                        .name = QStringLiteral("Editor")});
        desktop.addApp({.pid = 502,
                        .bundleIdentifier = QStringLiteral("com.example.tools"),
                        .name = QStringLiteral("Tools"),
                        .path = QStringLiteral("/Applications/My.app Tools.app")});
        // Bundle URLs of folders usually end in a slash.
        desktop.addApp({.pid = 503,
                        .bundleIdentifier = QStringLiteral("com.example.viewer"),
                        .name = QStringLiteral("Viewer"),
                        .path = QStringLiteral("/Applications/Viewer.app/")});
    }

    // An accessory application and a background one, both with identifiers and names.
    void addAppsWithoutDockIcon() {
        desktop.addApp({.pid = 520,
                        .bundleIdentifier = QStringLiteral("z.helper"),
                        .name = QStringLiteral("Helper"),
                        .policy = ActivationPolicy::accessory});
        desktop.addApp({.pid = 521,
                        .bundleIdentifier = QStringLiteral("z.daemon"),
                        .name = QStringLiteral("Daemon"),
                        .policy = ActivationPolicy::prohibited});
    }

    QStringList storedList() const {
        return host.defaults->value(QStringLiteral("autoquit.exclusions")).toStringList();
    }

    // Writes BUNDLE/Contents/Info.plist under the bundles folder and returns the bundle's path.
    QString bundle(const QString& name, const QByteArray& info) {
        const QString path = bundles.path() + QLatin1Char('/') + name;
        QDir().mkpath(path + QStringLiteral("/Contents"));
        QFile file(path + QStringLiteral("/Contents/Info.plist"));
        if (file.open(QIODevice::WriteOnly))
            file.write(info);
        return path;
    }
    static QByteArray xmlInfo(const QString& id) {
        return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>" +
               id.toUtf8() + "</string></dict></plist>";
    }

    // Runs queued slots and deferred deletions, as the event loop would between clicks.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestHost host;
    AutoQuitSettings settings{*host.defaults};
    VirtualScheduler clock;
    sim::Desktop desktop{clock};
    Platform platform = desktop.platform(host.services());
    QTemporaryDir bundles;
};
