// The wheel reversal of the real application on a real X server: the built program is started, killed
// with SIGKILL, started again and ended with SIGTERM, while the test watches the mouse's property.
#include "tests/support/x11/InputDevices.h"
#include "tests/support/x11/XServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

namespace {

// The application runs as a separate process, and the test reads the mouse's property over a
// connection of its own. The home folder lasts for the whole test, so a later start finds the
// files an earlier run left.
class X11WheelReversal : public ::testing::Test {
protected:
    void SetUp() override {
        x = std::make_unique<X11Connection>(XServer::current()->connect(), true);
        devices = std::make_unique<InputDevices>(*x);
        const auto pointer = devices->testMouse();
        // A fatal assertion in SetUp skips the test body, so the tests never run with the mouse id
        // still at 0.
        ASSERT_TRUE(pointer);
        mouse = *pointer;
    }
    void TearDown() override {
        // Also runs after a failed assertion, so no application stays behind to change the mouse
        // during another test.
        if (app && app->state() != QProcess::NotRunning) {
            app->kill();
            app->waitForFinished(5000);
        }
    }

    // The settings file the application reads at start.
    void settings(const QJsonObject& values) {
        // Creates the folder on the first call and succeeds if it is already there. The file is
        // then rewritten as a whole, so a key left out of values is gone and its default applies
        // at the next start.
        QDir().mkpath(home.filePath(QStringLiteral("config")));
        QFile file(home.filePath(QStringLiteral("config/app.velmora.json")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(values).toJson());
    }

    void start() {
        // Replaces the previous process object, so the earlier run must have ended before this is
        // called.
        app = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(XServer::current()->display()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        // The state folder is the same for each start within a test. That is how the journal of a
        // killed run reaches the next one.
        environment.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // These could carry the session the tests were started from into the application, which is
        // meant to see only the test's X server.
        for (const char* name : {"XDG_SESSION_TYPE", "WAYLAND_DISPLAY", "VELMORA_DESKTOP"})
            environment.remove(QString::fromLatin1(name));
        app->setProcessEnvironment(environment);
        app->setProgram(QStringLiteral(VELMORA_APP));
        app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app->start();
        ASSERT_TRUE(app->waitForStarted(10000));
    }

    bool naturalBecomes(bool value, double seconds = 30) {
        return waitFor([&] { return devices->natural(mouse) == value; }, seconds);
    }
    bool ended(double seconds = 30) {
        return waitFor([&] { return app->state() == QProcess::NotRunning; }, seconds);
    }
    QString journal() const { return home.filePath(QStringLiteral("state/app.velmora.wheel.json")); }
    QString log() const {
        QFile file(home.filePath(QStringLiteral("state/Velmora.log")));
        // A log that does not exist yet reads as empty, so the caller can keep polling.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared before app, so the folders are deleted only after the process object is gone;
    // devices likewise follows the connection it uses.
    QTemporaryDir home;
    QTemporaryDir runtime;
    std::unique_ptr<X11Connection> x;
    std::unique_ptr<InputDevices> devices;
    std::uint16_t mouse = 0;
    std::unique_ptr<QProcess> app;
};

TEST_F(X11WheelReversal, reversedWhileRunningRestoredAfterAKillAndOnQuit) {
    settings({{QStringLiteral("app.launchedBefore"), true}});
    start();
    ASSERT_TRUE(naturalBecomes(true)) << "reversal is on by default";
    EXPECT_TRUE(QFile::exists(journal()));

    // kill -9: nothing of the application runs to give the value back.
    ::kill(static_cast<pid_t>(app->processId()), SIGKILL);
    ASSERT_TRUE(ended());
    // Leaves time for a late change before the value is read. It must still be reversed, or the
    // next start would have nothing to give back.
    waitFor([] { return false; }, 0.3);
    EXPECT_EQ(devices->natural(mouse), true);

    // The next start gives it back first; with reversal switched off it stays back.
    settings({{QStringLiteral("app.launchedBefore"), true}, {QStringLiteral("scroll.reverse"), false}});
    start();
    // Waits for the log line and not just the value, since it shows that the change came from
    // cleaning up after the last run and not merely from reversal being off.
    ASSERT_TRUE(waitFor([&] { return log().contains(QStringLiteral("оставленное прошлым запуском")); }, 30))
        << log().toStdString();
    EXPECT_EQ(devices->natural(mouse), false);
    EXPECT_FALSE(QFile::exists(journal()));
    app->terminate();
    ASSERT_TRUE(ended());

    // Quitting (SIGTERM, as at logout) gives the value back as well.
    settings({{QStringLiteral("app.launchedBefore"), true}});
    start();
    // The settings no longer name scroll.reverse, so the default turns reversal on again.
    ASSERT_TRUE(naturalBecomes(true));
    app->terminate();
    ASSERT_TRUE(ended());
    // A process ended by an unhandled SIGTERM would be reported as a crash, so this shows that the
    // application caught the signal and quit in order.
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(devices->natural(mouse), false);
    EXPECT_FALSE(QFile::exists(journal()));
}

} // namespace
