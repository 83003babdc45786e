// Quitting on the last window on a real X server with openbox: the real module, the real test client
// program (kept running without windows, as many applications are), and clicks on the buttons the
// window manager draws, made through XTest.
#include "core/Log.h"
#include "modules/autoquit/AutoQuitModule.h"
#include "tests/app/X11AppPlatform.h"
#include "tests/support/x11/DesktopWaits.h"
#include "tests/support/x11/X11Driver.h"

#include <gtest/gtest.h>

namespace {

const QString clientName = QStringLiteral("Velmora Test Client");

// Runs the module over the X11 services inside the test process, while the windows belong to a
// separate client process. Tests click through XTest and then judge by the client's state and
// output and by the exact log lines.
class X11AutoQuit : public ::testing::Test {
protected:
    X11AutoQuit() {
        // Set before the module is created, so the lines of its start are recorded too.
        Log::setObserver([this](const QString& line) { log << line; });
        module = std::make_unique<AutoQuitModule>(platform);
        module->start();
    }
    ~X11AutoQuit() override {
        // The module goes first, while the log and the platform it uses still exist. Left to the
        // implicit order it would outlive log, which is declared after it. The observer is cleared
        // next because it points to this fixture.
        module.reset();
        Log::setObserver({});
    }

    // A client that stays without windows until it is asked to end, with its windows shown.
    std::unique_ptr<TestClient> client(QStringList arguments) {
        arguments.prepend(QStringLiteral("--stay"));
        auto started = std::make_unique<TestClient>(arguments);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
        // return a client.
        EXPECT_TRUE(started->ready());
        EXPECT_TRUE(waitFor([&] {
            // Waits until the workspace lists as many windows as the client opened; a click made
            // earlier could be judged against an incomplete list.
            return x11->workspace().windowsOf(Pid(started->pid())).size() == started->windows().size();
        }));
        return started;
    }

    // A click on a button of the title bar openbox draws (layout "NLIMC": iconify, maximize, close
    // at the right end), `fromRight` points left of the frame's right edge.
    void clickTitleBar(xcb_window_t window, double fromRight) {
        // The frame is measured from its right and top edges: with the right edge at 700 and the
        // top at 200, clickClose presses at (688, 211) and clickIconify at (654, 211).
        const auto frame = accessibilityFrame(*x11, window);
        ASSERT_TRUE(frame);
        input.moveTo({frame->maxX() - fromRight, frame->minY() + 11});
        input.sync();
        // The condition is never true, so this is a plain pause of 0.05 s between moving and
        // pressing; the next one separates press and release.
        waitFor([] { return false; }, 0.05);
        input.button(1, true);
        input.sync();
        waitFor([] { return false; }, 0.05);
        input.button(1, false);
        input.sync();
    }
    void clickClose(xcb_window_t window) { clickTitleBar(window, 12); }
    void clickIconify(xcb_window_t window) { clickTitleBar(window, 46); }

    // Waits past the module's 0.6 s check.
    void settle() {
        // With the 0.6 s delay this comes to 1.5 s. Tests that expect the application to survive
        // need it, since before the check has run they would pass for no reason.
        waitFor([] { return false; }, AutoQuitModule::checkDelay + 0.9);
    }

    // Matches a whole line, not a part of one.
    bool logged(const QString& line) const { return log.contains(line); }

    // Must stay first: the references and pointers below lead into it, and input uses its X
    // connection.
    X11AppPlatform session;
    TestHost& host = session.host;
    X11Desktop* x11 = session.x11.get();
    Platform& platform = session.platform;
    std::unique_ptr<AutoQuitModule> module;
    QStringList log;
    XTestInput input{x11->connection().raw()};
};

TEST_F(X11AutoQuit, closingTheLastWindowWithTheWindowManagersButtonAsksTheApplicationToQuit) {
    auto app = client({QStringLiteral("normal:400x300+300+200")});
    clickClose(app->windows().front());
    EXPECT_TRUE(waitFor([&] { return !app->running(); }, 4)) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(app->lines().contains(QStringLiteral("terminated"))) << "a polite SIGTERM, never a kill";
    EXPECT_TRUE(logged(QStringLiteral("Автозакрытие: нажата красная кнопка в ") + clientName));
    EXPECT_TRUE(logged(QStringLiteral("Автозакрытие: последнее окно ") + clientName +
                       QStringLiteral(" закрыто — завершаю")));
}

TEST_F(X11AutoQuit, closingOneOfTwoWindowsKeepsItRunning) {
    // The windows cover about x 100 to 500 and 650 to 1050, so neither hides the other's title bar
    // buttons.
    auto app = client({QStringLiteral("normal:400x300+100+150"), QStringLiteral("normal:400x300+650+150")});
    clickClose(app->windows().back());
    settle();
    EXPECT_TRUE(app->running());
    EXPECT_TRUE(
        logged(QStringLiteral("Автозакрытие: у ") + clientName + QStringLiteral(" осталось окон: 1")));
}

TEST_F(X11AutoQuit, minimizingNeverCounts) {
    auto app = client({QStringLiteral("normal:400x300+300+200")});
    clickIconify(app->windows().front());
    // Makes sure the window really was minimized. The log line expected below then shows that the
    // hidden window is still counted as one that is left.
    ASSERT_TRUE(waitFor([&] { return x11->windows().describe(app->windows().front())->hidden; }));
    settle();
    EXPECT_TRUE(app->running());
    EXPECT_FALSE(app->lines().contains(QStringLiteral("terminated")));
    EXPECT_TRUE(
        logged(QStringLiteral("Автозакрытие: у ") + clientName + QStringLiteral(" осталось окон: 1")));
}

TEST_F(X11AutoQuit, anExcludedApplicationIsNeverAskedToQuit) {
    auto app = client({QStringLiteral("normal:400x300+300+200")});
    const RunningApplicationRef running = x11->workspace().runningApplication(Pid(app->pid()));
    ASSERT_TRUE(running && running->bundleIdentifier());
    // Written after the module has started, so the exclusion must reach a module that is already
    // running. The ASSERT above protects both dereferences.
    AutoQuitSettings(*host.defaults).exclusions.set({*running->bundleIdentifier()});
    clickClose(app->windows().front());
    settle();
    EXPECT_TRUE(app->running());
    // Proves that the click did close the window; a missed click would also leave the application
    // running.
    EXPECT_TRUE(app->lines().contains(QStringLiteral("closed %1").arg(app->windows().front())));
    EXPECT_TRUE(
        logged(QStringLiteral("Автозакрытие: ") + clientName + QStringLiteral(" в исключениях — не трогаю")));
}

TEST_F(X11AutoQuit, anApplicationWhoseWindowComesBackWithinTheDelayKeepsRunning) {
    // The 200 ms lie well within the 0.6 s delay, so the check finds one window again and logs the
    // same line as when another window had stayed.
    auto app = client({QStringLiteral("--reopen=200"), QStringLiteral("normal:400x300+300+200")});
    clickClose(app->windows().front());
    settle();
    EXPECT_TRUE(app->running());
    EXPECT_TRUE(
        logged(QStringLiteral("Автозакрытие: у ") + clientName + QStringLiteral(" осталось окон: 1")));
}

TEST_F(X11AutoQuit, aPressInsideTheWindowArmsNothing) {
    auto app = client({QStringLiteral("normal:400x300+300+200")});
    const auto frame = accessibilityFrame(*x11, app->windows().front());
    ASSERT_TRUE(frame);
    input.moveTo({frame->midX(), frame->midY()});
    input.button(1, true);
    input.button(1, false);
    input.sync();
    settle();
    // filter looks for part of a line, so a press recorded for any application would fail this,
    // whatever its name.
    EXPECT_TRUE(log.filter(QStringLiteral("Автозакрытие: нажата")).isEmpty());
    EXPECT_TRUE(app->running());
}

} // namespace
