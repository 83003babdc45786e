// The window and screenshot modules on a real X server and window manager: XTest input, a real
// client program, the real snap overlay and editor windows, geometry read back from the server.
#include "modules/screenshots/ScreenshotModule.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/screenshots/editor/ScreenshotOverlay.h"
#include "modules/screenshots/page/ScreenshotPage.h"
#include "modules/windows/SnapGeometry.h"
#include "modules/windows/SnapOverlayPanel.h"
#include "modules/windows/WindowSettings.h"
#include "modules/windows/WindowSnapModule.h"
#include "platform/Alerts.h"
#include "tests/app/X11AppPlatform.h"
#include "tests/support/x11/DesktopWaits.h"
#include "tests/support/x11/X11Driver.h"

#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Answers at once, so no modal dialog can block a test.
class NoAlerts final : public Alerts {
public:
    int runModal(const AlertRequest&) override { return 1; }
};

// Super and Alt are ⌃ and ⌥; the placement keys as evdev codes, in SnapAction order.
constexpr int placementKeys[16] = {105, 106, 103, 108, 22, 23, 36, 37, 32, 33, 34, 18, 20, 28, 46, 14};

// The presses of one key (evdev code) a client received; its modifier keys are not counted.
QStringList keysOf(TestClient& client, int evdev) {
    // X keycodes are evdev codes plus 8, so key 105 is looked up as "key 113". The anchor in front
    // and the space behind keep a shorter code such as 11 from matching 113.
    return client.keys().filter(QRegularExpression(QStringLiteral("^key %1 ").arg(evdev + 8)));
}

// Both modules run in the test process on the real desktop services, and the client is a process
// of its own. Input goes through the X server, so a test can see both what a module did and what
// reached the client.
class X11EndToEnd : public ::testing::Test {
protected:
    X11EndToEnd() {
        snap =
            std::make_unique<WindowSnapModule>(platform, [] { return std::make_unique<SnapOverlayPanel>(); });
        shots = std::make_unique<ScreenshotModule>(platform, alerts);
        // Built after the screenshot module, because it takes the target folder from that module's
        // settings.
        editor = std::make_unique<OverlayEditor>(OverlayEnvironment{
            session.pasteboard, session.scheduler, shots->settings().folder, [] { return false; }, {}, {}});
        shots->setEditor(editor.get());
        // Switched on before start(), so the placement shortcuts are enabled from the beginning.
        windowSettings.shortcuts.set(true);
        snap->start();
        shots->start();
    }
    ~X11EndToEnd() override {
        if (auto* overlay = editor->current())
            overlay->dismiss();
        // Dismissing does not have to clear current() at once. Waiting here keeps the editor from
        // covering the windows of the next test.
        waitFor([this] { return editor->current() == nullptr; }, 1);
    }

    // A window of the test client under a panel along the top, so the work area is smaller than the screen.
    std::unique_ptr<TestClient>
    clientWithPanel(const QString& window = QStringLiteral("normal:400x300+300+250")) {
        auto client = std::make_unique<TestClient>(QStringList{QStringLiteral("dock:1280x30+0+0"), window});
        EXPECT_TRUE(client->ready());
        EXPECT_TRUE(waitFor([&] {
            const auto all = screens.screens();
            // 770 is what the 30-point panel leaves of a screen 800 high. Placements computed
            // before Qt has noticed the panel would use the wrong work area.
            return !all.empty() && all.front().visibleFrame.height == 770;
        })) << "Qt sees the work area without the panel";
        // Windows come in the order of the arguments: 0 is the panel, 1 the window under test.
        const xcb_window_t w = client->windows().at(1);
        activate(w);
        return client;
    }

    void activate(xcb_window_t window) { activateSettled(*x11, window); }
    std::optional<Rect> frame(xcb_window_t window) { return accessibilityFrame(*x11, window); }

    // Where a placement puts a window whose frame is `current`, as the module computes it.
    Rect placed(SnapAction action, const Rect& current) {
        // Frames read from the server count y from the top, while the snap geometry works in Cocoa
        // coordinates, which count it from the bottom. The frame is turned over with the primary
        // screen's height, placed in the visible frame and turned back, so the result can be
        // compared directly with frame().
        const auto all = screens.screens();
        const double h0 = SnapGeometry::primaryHeight(all);
        return SnapGeometry::writableFrame(
            SnapGeometry::rect(action, all.front().visibleFrame, SnapGeometry::toCocoa(current, h0)), h0);
    }

    bool overlayVisible() {
        // The panel may not exist yet, which counts as not visible.
        return snap->overlay().panel() != nullptr && snap->overlay().panel()->isVisible();
    }

    // Must stay first, since the members below refer to it or are built from it.
    X11AppPlatform session;
    TestHost& host = session.host;
    X11Desktop* x11 = session.x11.get();
    QtScreens& screens = session.screens;
    Platform& platform = session.platform;
    WindowSettings windowSettings{*host.defaults};
    NoAlerts alerts;
    std::unique_ptr<WindowSnapModule> snap;
    std::unique_ptr<ScreenshotModule> shots;
    std::unique_ptr<OverlayEditor> editor;
    XTestInput input{x11->connection().raw()};
};

// One drag that ends at a screen edge or corner, and the placement it should produce.
struct DragRow {
    const char* name;
    Point to; // where the pointer is released
    SnapAction action;
};

class DragSnapping : public X11EndToEnd, public ::testing::WithParamInterface<DragRow> {};

TEST_P(DragSnapping, aTitleBarDragToAnEdgeLeavesTheWindowAtThePlacementInsideTheWorkArea) {
    auto client = clientWithPanel();
    const xcb_window_t window = client->windows().at(1);
    const Rect start = *frame(window);
    const Point grab{start.x + 80, start.y + 8}; // on the title bar
    // Windows of an earlier case (an editor just dismissed) may take a moment to leave the screen.
    ASSERT_TRUE(waitFor([&] {
        // The drag may start only when the grab point hits this very window; otherwise the press
        // would land on whatever still lies above it.
        const auto hit = x11->accessibility().copyElementAtPosition(
            x11->accessibility().createSystemWide(), static_cast<float>(grab.x), static_cast<float>(grab.y));
        return hit.ok() && hit.element == X11Accessibility::windowElement(window);
    }));
    input.moveTo(grab);
    input.sync();
    input.button(1, true);
    input.sync();
    bool shownDuringDrag = false;
    constexpr int steps = 40;
    for (int i = 1; i <= steps; ++i) {
        // Moves in 40 equal parts with a short pause after each, so motion is seen along the way
        // as in a real drag. From x = 380 to x = 1, step 20 has t = 0.5 and lands on 190.5; the
        // last step has t = 1 and lands exactly on the target.
        const double t = static_cast<double>(i) / steps;
        input.moveTo({grab.x + (GetParam().to.x - grab.x) * t, grab.y + (GetParam().to.y - grab.y) * t});
        input.sync();
        waitFor([] { return false; }, 0.005);
    }
    // Has to be looked at before the release, which ends the drag and hides the preview. The
    // result is only checked after the button is up again.
    shownDuringDrag = waitFor([&] { return overlayVisible(); }, 2);
    input.button(1, false);
    input.sync();
    EXPECT_TRUE(shownDuringDrag) << "the preview shows while the pointer is at the edge";
    // Computed from the frame before the drag, because the window has moved with the pointer
    // since.
    const Rect expected = placed(GetParam().action, start);
    EXPECT_TRUE(waitFor([&] { return frame(window) == expected; }, 3))
        << "frame " << frame(window)->x << "," << frame(window)->y << " " << frame(window)->width << "x"
        << frame(window)->height << " expected " << expected.x << "," << expected.y << " " << expected.width
        << "x" << expected.height;
    EXPECT_FALSE(overlayVisible());
    EXPECT_GE(expected.y, 30) << "inside the work area, below the panel";
    EXPECT_TRUE(host.systemLog.lines().join(u'\n').contains(QStringLiteral("Окна: перетаскивание → ") +
                                                            GetParam().action.title()));
}

// The points lie 1 or 2 points inside the 1280-wide screen. The names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Edges, DragSnapping,
                         ::testing::Values(DragRow{"leftEdge", {1, 420}, SnapAction::leftHalf},
                                           DragRow{"topRightCorner", {1278, 1}, SnapAction::topRight},
                                           DragRow{"topEdge", {640, 1}, SnapAction::maximize}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(X11EndToEnd, everyPlacementShortcutPlacesTheFocusedWindowAndTheClientNeverGetsTheKey) {
    auto client = clientWithPanel();
    const xcb_window_t window = client->windows().at(1);
    const Rect original = *frame(window);
    // The placements build on each other: each starts from the frame the previous one left, which
    // is why it is read anew every time. Restore is the exception and must bring back the frame
    // from before the first placement, not the one just before it.
    for (std::size_t i = 0; i < SnapAction::allCases.size(); ++i) {
        const SnapAction action = SnapAction::allCases[i];
        const Rect before = *frame(window);
        const Rect expected = action == SnapAction::restore ? original : placed(action, before);
        input.chord({Keys::leftSuper, Keys::leftAlt}, placementKeys[i]);
        EXPECT_TRUE(waitFor([&] { return frame(window) == expected; }, 3)) << action.title().toStdString();
    }
    // Looked at after the whole round, so a key passed on to the client late in the loop is caught
    // too.
    for (int key : placementKeys)
        EXPECT_TRUE(keysOf(*client, key).isEmpty()) << client->keys().join(u',').toStdString();

    // Switched off, the shortcut belongs to the application again.
    windowSettings.shortcuts.set(false);
    const Rect before = *frame(window);
    input.chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    // Waiting for the key to arrive comes first; only then does an unchanged frame show that the
    // module left the press alone and not that it was slow.
    EXPECT_TRUE(waitFor([&] { return keysOf(*client, Keys::left).size() == 1; }));
    EXPECT_EQ(frame(window), before);
}

TEST_F(X11EndToEnd, aStoppedApplicationIsStillPlacedAndNeverHoldsTheKeyboard) {
    auto client = clientWithPanel();
    const xcb_window_t window = client->windows().at(1);
    TestClient other({QStringLiteral("normal:200x150+900+500")});
    activate(window);
    // From here until resume() the client cannot respond, so the placement has to succeed without
    // its help.
    client->stop();
    const Rect expected = placed(SnapAction::leftHalf, *frame(window));
    input.chord({Keys::leftSuper, Keys::leftAlt}, Keys::left);
    EXPECT_TRUE(waitFor([&] { return frame(window) == expected; }, 3));
    // The next keys go straight on: the keyboard was never left frozen.
    activate(other.windows().front());
    input.chord({}, Keys::a);
    // The limit is only 1 s, so a keyboard held back while waiting for the stopped client would
    // fail the test.
    EXPECT_TRUE(waitFor([&] { return keysOf(other, Keys::a).size() == 1; }, 1));
    client->resume();
}

TEST_F(X11EndToEnd, panelsAndMaximizedWindowsDoNotSnapWhenDragged) {
    auto client = clientWithPanel(QStringLiteral("maximized:400x300+300+250"));
    const xcb_window_t window = client->windows().at(1);
    // The drags below mean nothing until the window manager has really maximized the window.
    ASSERT_TRUE(waitFor([&] { return x11->windows().describe(window)->maximized; }));
    // The panel covers y 0 to 30, so y = 10 is on it and y = 40 is just below it, on the title bar
    // of the maximized window.
    for (const Point& from : {Point{640, 10}, Point{640, 40}}) { // the panel, the maximized title bar
        const Rect before = *frame(window);
        // Ends at the same point that snaps to the left half in the drag test above, so only the
        // starting point makes the difference.
        input.drag(from, {1, 420}, 50, 0.002);
        waitFor([] { return false; }, 0.2);
        EXPECT_FALSE(overlayVisible());
        EXPECT_FALSE(snap->isWindowDrag());
        EXPECT_EQ(frame(window), before);
    }
    // Covers both drags at once: neither was even logged as a snap.
    EXPECT_FALSE(host.systemLog.lines().join(u'\n').contains(QStringLiteral("перетаскивание")));
}

TEST_F(X11EndToEnd, theCaptureShortcutsOpenTheEditorAndATakenOneIsReportedWhileTheOtherWorks) {
    TestClient client({QStringLiteral("normal:400x300+300+250")});
    ASSERT_TRUE(client.ready());
    activate(client.windows().front());
    // Created before the key is changed, so its notes have to follow the change while the page
    // exists.
    ScreenshotPage page(*shots, platform);
    // Openbox holds Super+Shift+3: give it to the screen capture.
    shots->settings().setKey(HotKey{20, HotKey::control | HotKey::shift, QStringLiteral("3")},
                             ScreenshotModule::Mode::screen);
    EXPECT_TRUE(waitFor([&] { return !shots->takenKeys().list().empty(); }, 1));
    EXPECT_TRUE(host.systemLog.lines().join(u'\n').contains(
        QStringLiteral("Скриншоты: сочетание ⌃⇧3 занято другой программой")))
        << host.systemLog.lines().join(u'\n').toStdString();
    EXPECT_TRUE(page.takenNotes().at(0)->isHidden());
    // Only the note at index 1, which goes with the screen capture, appears. The page itself is
    // never shown, so isHidden is asked; isVisible would be false for both.
    EXPECT_FALSE(page.takenNotes().at(1)->isHidden());
    input.chord({Keys::leftSuper, Keys::leftShift}, Keys::one);
    // ASSERT, because current() is dereferenced below. That the key also stays away from the
    // client shows the shortcut was taken before it got there.
    ASSERT_TRUE(waitFor([this] { return editor->current() != nullptr; }, 5));
    EXPECT_TRUE(keysOf(client, Keys::one).isEmpty());
    editor->current()->dismiss();

    // Back to the default: the screen shortcut is free and opens the editor with the whole screen.
    shots->settings().setKey(std::nullopt, ScreenshotModule::Mode::screen);
    EXPECT_TRUE(waitFor([&] { return shots->takenKeys().list().empty(); }, 1));
    EXPECT_TRUE(page.takenNotes().at(1)->isHidden());
    // Without this wait the next check for an open editor could be met by the one just dismissed.
    waitFor([this] { return editor->current() == nullptr; }, 1);
    input.chord({Keys::leftSuper, Keys::leftShift}, Keys::two);
    ASSERT_TRUE(waitFor([this] { return editor->current() != nullptr; }, 5));
    EXPECT_TRUE(keysOf(client, Keys::two).isEmpty());
}

} // namespace
