/*
 * Checks that the simulated desktop answers accessibility, workspace, screen and window-list calls
 * the way the code under test relies on. Tests arrange the scene through desktop, act or ask
 * through platform or the ax wrapper, and then compare the answers with the state and records
 * desktop keeps. Windows w1 of process 501 and w2 of process 502 come from the fixture, with w2's
 * application in front at the start. Several tests change the scene step by step, so the order of
 * their lines matters.
 */
#include "SimFixture.h"

namespace {

class DesktopAccessibilityTest : public SimFixture {
protected:
    // Hit-tests a point through the system-wide element, so the answer may come from any
    // application. The result holds either an element or an error, such as noValue where nothing
    // lies.
    AXElementResult at(Point p) {
        return platform.accessibility.copyElementAtPosition(platform.accessibility.createSystemWide(),
                                                            static_cast<float>(p.x), static_cast<float>(p.y));
    }
    // An attribute the element lacks gives nullopt, which the anatomy test uses to check that
    // content has no subrole.
    std::optional<QString> text(const AXElement& element, const char* attribute) {
        return ax.attr<QString>(element, QString::fromLatin1(attribute));
    }
};

TEST_F(DesktopAccessibilityTest, WindowAnatomy) {
    // Added last, so it lies in front of w1 where the two overlap, as at (300, 550). It also
    // supplies the zoom button, since w1 has a full-screen button in that place.
    desktop.addWindow({.id = QStringLiteral("z"),
                       .pid = 501,
                       .frame = Rect(100, 500, 300, 200),
                       .green = sim::GreenButton::zoom});
    struct Row {
        const char* name;
        Point p;
        const char* role;
        std::optional<const char*> subrole;
        const char* window;
    };
    // Several points sit right at an edge: y 227 is still title bar and y 228 is content, while
    // (239.9, 219.9) still hits the minimize button. The gap between buttons and the resize band
    // report the window itself, not a part of it.
    const Row rows[] = {
        {"close button", {208, 208}, "AXButton", "AXCloseButton", "w1"},
        {"minimize button", {239.9, 219.9}, "AXButton", "AXMinimizeButton", "w1"},
        {"full-screen button", {250, 210}, "AXButton", "AXFullScreenButton", "w1"},
        {"zoom button", {150, 510}, "AXButton", "AXZoomButton", "z"},
        {"title bar", {400, 227}, "AXWindow", "AXStandardWindow", "w1"},
        {"between the buttons", {222, 210}, "AXWindow", "AXStandardWindow", "w1"},
        {"resize band", {500, 599}, "AXWindow", "AXStandardWindow", "w1"},
        {"content", {400, 228}, "AXGroup", std::nullopt, "w1"},
        {"front window wins", {300, 550}, "AXGroup", std::nullopt, "z"},
    };
    for (const Row& row : rows) {
        const auto hit = at(row.p);
        ASSERT_TRUE(hit.ok()) << row.name;
        EXPECT_EQ(text(hit.element, "AXRole"), QString::fromLatin1(row.role)) << row.name;
        EXPECT_EQ(text(hit.element, "AXSubrole"),
                  row.subrole ? std::optional<QString>(QString::fromLatin1(*row.subrole)) : std::nullopt)
            << row.name;
        // A button or the content names its window through AXWindow, while a hit on the window is
        // compared directly. If the attribute is missing, the empty element makes the comparison
        // below fail.
        const AXElement window =
            row.role == std::string_view("AXWindow")
                ? hit.element
                : ax.attr<AXElement>(hit.element, QStringLiteral("AXWindow")).value_or(AXElement());
        EXPECT_EQ(window, desktop.windowElement(QString::fromLatin1(row.window))) << row.name;
    }
    EXPECT_EQ(at({5, 5}).error, AXError::noValue) << "nothing there";
}

TEST_F(DesktopAccessibilityTest, DockItemsFloatAboveWindows) {
    // All three items lie over w1, so a hit there shows that the Dock wins. This one has no path
    // of its own: its AXURL comes from the application with pid 501. The second gives its path
    // directly, and Trash has neither, hence no URL.
    desktop.addDockItem({.label = QStringLiteral("Editor"), .app = 501, .frame = Rect(300, 300, 60, 60)});
    desktop.addDockItem({.label = QStringLiteral("Gone"),
                         .path = QStringLiteral("/Applications/Gone.app"),
                         .frame = Rect(360, 300, 60, 60)});
    desktop.addDockItem({.label = QStringLiteral("Trash"),
                         .frame = Rect(420, 300, 60, 60),
                         .subrole = QStringLiteral("AXTrashDockItem")});
    const auto editor = at({310, 310});
    ASSERT_TRUE(editor.ok());
    EXPECT_EQ(platform.accessibility.getPid(editor.element), sim::Desktop::dockPid);
    EXPECT_EQ(text(editor.element, "AXRole"), QStringLiteral("AXDockItem"));
    EXPECT_EQ(text(editor.element, "AXSubrole"), QStringLiteral("AXApplicationDockItem"));
    EXPECT_EQ(ax.attr<QUrl>(editor.element, QStringLiteral("AXURL")),
              QUrl::fromLocalFile(QStringLiteral("/Applications/Editor.app")));
    EXPECT_EQ(ax.attr<QUrl>(at({370, 310}).element, QStringLiteral("AXURL")),
              QUrl::fromLocalFile(QStringLiteral("/Applications/Gone.app")));
    const auto trash = at({430, 310});
    EXPECT_EQ(text(trash.element, "AXSubrole"), QStringLiteral("AXTrashDockItem"));
    EXPECT_FALSE(ax.attr<QUrl>(trash.element, QStringLiteral("AXURL")).has_value());

    // The Dock is also listed as a running application, under the same pid that its items report.
    const auto dock = platform.workspace.runningApplications(QStringLiteral("com.apple.dock"));
    ASSERT_EQ(dock.size(), 1u);
    EXPECT_EQ(dock[0]->processIdentifier(), sim::Desktop::dockPid);
}

TEST_F(DesktopAccessibilityTest, HiddenAndMinimizedWindowsAreNotUnderThePointer) {
    // Only w2 goes away here; w1 stays under the pointer until its whole application is hidden.
    ax.setMinimized(desktop.windowElement(w2), true);
    EXPECT_EQ(at({950, 150}).error, AXError::noValue);
    EXPECT_TRUE(at({400, 227}).ok());
    platform.workspace.runningApplication(501)->hide();
    EXPECT_EQ(at({400, 227}).error, AXError::noValue);
}

// ax.windows keeps just the standard windows, so the dialog and the window without a subrole drop
// out. The minimized w3 stays and comes first, as it was added last. The raw AXWindows attribute
// counts all four windows of process 501.
TEST_F(DesktopAccessibilityTest, WindowsListsStandardWindowsFrontMostFirst) {
    desktop.addWindow({.id = QStringLiteral("dialog"),
                       .pid = 501,
                       .frame = Rect(0, 0, 100, 100),
                       .subrole = QStringLiteral("AXDialog")});
    desktop.addWindow(
        {.id = QStringLiteral("bare"), .pid = 501, .frame = Rect(0, 0, 100, 100), .subrole = std::nullopt});
    desktop.addWindow(
        {.id = QStringLiteral("w3"), .pid = 501, .frame = Rect(0, 0, 100, 100), .minimized = true});
    EXPECT_EQ(ax.windows(501),
              (AXElementList{desktop.windowElement(QStringLiteral("w3")), desktop.windowElement(w1)}));
    const AXElement app = platform.accessibility.createApplication(501);
    EXPECT_EQ(ax.attr<AXElementList>(app, QStringLiteral("AXWindows"))->size(), 4u)
        << "every window counts there";
    EXPECT_FLOAT_EQ(desktop.messagingTimeout(app), 0.5f);
    EXPECT_TRUE(ax.windows(999).empty()) << "no such process";
}

// The raw call reports cannotComplete, but the wrapper turns that into an empty list, nullopt or
// false. So false from isMinimized can also mean that the application did not answer.
TEST_F(DesktopAccessibilityTest, UnresponsiveApplicationTimesOut) {
    desktop.addApp({.pid = 700, .name = QStringLiteral("Stuck"), .unresponsive = true});
    desktop.addWindow({.id = QStringLiteral("s"), .pid = 700, .frame = Rect(0, 600, 300, 200)});
    const AXElement app = platform.accessibility.createApplication(700);
    EXPECT_EQ(platform.accessibility.copyAttributeValue(app, QStringLiteral("AXWindows")).error,
              AXError::cannotComplete);
    EXPECT_TRUE(ax.windows(700).empty());
    EXPECT_FALSE(ax.frame(desktop.windowElement(QStringLiteral("s"))).has_value());
    EXPECT_FALSE(ax.isMinimized(desktop.windowElement(QStringLiteral("s"))));
    // The window is found under the pointer, but its process does not answer, so the error differs
    // from the noValue of an empty spot.
    EXPECT_EQ(at({150, 700}).error, AXError::cannotComplete);
    EXPECT_TRUE(platform.workspace.runningApplication(700)) << "it still runs";
}

TEST_F(DesktopAccessibilityTest, WritesAreRecordedInOrderAndAct) {
    const AXElement window = desktop.windowElement(w1);
    ax.setFrame(window, Rect(10, 20, 300, 200));
    ax.setFrameFast(window, Rect(11, 21, 301, 201));
    EXPECT_FALSE(ax.set(window, QStringLiteral("AXPosition"), AXValue(Size{1, 1}))) << "wrong kind";
    std::vector<QString> names;
    for (const auto& write : desktop.writes(w1))
        names.push_back(write.attribute);
    // The two frame calls make five writes between them: size, position, size, position, size. The
    // sixth is the rejected AXPosition, which received a Size; it is recorded with its error but
    // leaves the frame as it was.
    EXPECT_EQ(names,
              (std::vector<QString>{"AXSize", "AXPosition", "AXSize", "AXPosition", "AXSize", "AXPosition"}));
    EXPECT_EQ(desktop.writes(w1).back().result, AXError::illegalArgument);
    EXPECT_EQ(desktop.windowFrame(w1), Rect(11, 21, 301, 201));
    EXPECT_EQ(ax.frame(window), Rect(11, 21, 301, 201));
    EXPECT_TRUE(desktop.writes(w2).empty());
}

TEST_F(DesktopAccessibilityTest, FocusRaiseAndMain) {
    EXPECT_EQ(ax.focusedWindow(), desktop.windowElement(w2));
    desktop.addWindow({.id = QStringLiteral("w3"), .pid = 502, .frame = Rect(0, 0, 100, 100)});
    // No focus has been set for the application yet, so its front-most window counts as focused.
    EXPECT_EQ(ax.focusedWindow(), desktop.windowElement(QStringLiteral("w3"))) << "front-most of its windows";
    desktop.setFocus(w2);
    EXPECT_EQ(ax.focusedWindow(), desktop.windowElement(w2));
    // Raising changes the window order and is recorded as an action. Setting AXMain afterwards
    // makes w2 the focused window of 502, although w3 is in front.
    EXPECT_EQ(platform.accessibility.performAction(desktop.windowElement(QStringLiteral("w3")),
                                                   QStringLiteral("AXRaise")),
              AXError::success);
    EXPECT_EQ(desktop.windowOrder().front(), QStringLiteral("w3"));
    EXPECT_EQ(desktop.actions(QStringLiteral("w3")), std::vector<QString>{"AXRaise"});
    EXPECT_TRUE(ax.set(desktop.windowElement(w2), QStringLiteral("AXMain"), true));
    EXPECT_EQ(desktop.focusedWindow(502), w2);
    // Without trust the wrapper finds no focused window, though the desktop still has one.
    desktop.setTrust(false);
    EXPECT_FALSE(ax.focusedWindow().has_value());
    EXPECT_FALSE(ax.isTrusted());
}

TEST_F(DesktopAccessibilityTest, RunningApplications) {
    desktop.addApp({.pid = 800,
                    .bundleIdentifier = QStringLiteral("com.example.stubborn"),
                    .name = QStringLiteral("Stubborn"),
                    .path = QStringLiteral("/Apps/S.app"),
                    .ignoresQuit = true});
    auto stubborn = platform.workspace.runningApplication(800);
    ASSERT_TRUE(stubborn);
    EXPECT_EQ(stubborn->bundleURL(), QUrl::fromLocalFile(QStringLiteral("/Apps/S.app")));
    // terminate() returning true means only that the request was delivered: this application
    // ignores it, so the request is recorded and the process keeps running.
    EXPECT_TRUE(stubborn->terminate());
    EXPECT_TRUE(desktop.quitRequested(800));
    EXPECT_TRUE(desktop.isRunning(800));

    auto mail = platform.workspace.runningApplication(502);
    EXPECT_TRUE(mail->isActive());
    EXPECT_TRUE(mail->terminate());
    EXPECT_TRUE(mail->isTerminated()) << "a handle outlives its process";
    EXPECT_FALSE(platform.workspace.runningApplication(502));
    EXPECT_FALSE(desktop.windowExists(w2));
    // Stubborn also still runs but has no window, so the front place passes to Editor.
    EXPECT_EQ(desktop.frontmost(), 501) << "the next application with a visible window";
    EXPECT_EQ(platform.workspace.runningApplications().size(), 3u) << "Dock, Editor, Stubborn";
}

TEST_F(DesktopAccessibilityTest, ScreensAndPointer) {
    desktop.addScreen({Rect(1440, 100, 1920, 1080), Rect(1440, 100, 1920, 1055), 1, 0});
    const auto screens = platform.screens.screens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].displayID, 2u);
    EXPECT_EQ(platform.screens.mainScreen(), screens[0]);
    // The window now spans y -100 to 200 and x 1600 to 2000. Only its lower 100 points lie on a
    // screen, the second one, and that makes it the main screen.
    ax.setFrame(desktop.windowElement(w2), Rect(1600, -100, 400, 300));
    EXPECT_EQ(platform.screens.mainScreen(), screens[1]) << "the screen of the focused window";
    desktop.move({30, 40});
    // mouseLocation counts y up from the bottom of the first screen, which is 900 high: 900 - 40 =
    // 860. The event tap counts down from the top and keeps 40.
    EXPECT_EQ(platform.screens.mouseLocation(), (Point{30, 860}));
    EXPECT_EQ(platform.eventTaps.pointerLocation(), (Point{30, 40}));
}

TEST_F(DesktopAccessibilityTest, PermissionsAndSettingsPane) {
    desktop.setTrust(false);
    // true asks for the system prompt as well; the simulation counts it and still answers no.
    EXPECT_FALSE(platform.accessibility.isProcessTrustedWithOptions(true));
    EXPECT_EQ(desktop.trustPrompts(), 1);
    // The URL is recorded by the desktop, so the test can compare the exact settings pane asked
    // for.
    ax.openAccessibilitySettings();
    ASSERT_EQ(desktop.openedURLs().size(), 1u);
    EXPECT_EQ(
        desktop.openedURLs()[0].toString(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
    desktop.setScreenRecording(false);
    EXPECT_FALSE(platform.screenCapture.preflightScreenCaptureAccess());
    EXPECT_FALSE(platform.screenCapture.requestScreenCaptureAccess());
    // One preflight and one request were made, yet the count is 1: merely checking access does not
    // ask the user.
    EXPECT_EQ(desktop.screenCaptureRequests(), 1);
    platform.sounds.beep();
    EXPECT_EQ(desktop.beeps(), 1);
    platform.application.setActivationPolicy(ActivationPolicy::accessory);
    EXPECT_EQ(desktop.ownActivationPolicy(), ActivationPolicy::accessory);
}

TEST_F(DesktopAccessibilityTest, WindowListIsFrontMostFirst) {
    desktop.addWindow(
        {.id = QStringLiteral("panel"), .pid = 501, .frame = Rect(0, 0, 50, 50), .layer = 3, .alpha = 0.5});
    // A minimized window is not on screen, so w1 drops out of the list. The panel and w2 remain,
    // and w2 is recognised by its bounds.
    ax.setMinimized(desktop.windowElement(w1), true);
    const auto list = platform.windowList.copyWindowInfo(WindowListOption::onScreenOnly, 0);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].layer, 3);
    EXPECT_EQ((*list)[0].alpha, 0.5);
    EXPECT_EQ((*list)[1].bounds, Rect(900, 100, 400, 300));
}

} // namespace
