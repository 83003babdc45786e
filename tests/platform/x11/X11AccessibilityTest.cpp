/*
 * Opens client windows under the window manager, drives them through the accessibility calls and
 * compares the results with what the X11 side describes. A test typically opens a TestClient,
 * waits for its window, makes an element from the window id and then reads or writes attributes on
 * it. Changes go through the manager and take effect later, so the tests poll with waitFor or
 * frameBecomes after a write. Frames are outer frames: decoration is added to the client rectangle
 * and a client-drawn shadow is taken off.
 */
#include "tests/platform/x11/X11Fixture.h"

#include <gmock/gmock.h>

namespace {

// A failed read and a value that is not text both give an empty string, so a comparison with an
// expected name fails instead of dereferencing null.
QString text(const AXAttributeResult& result) {
    return result.ok() && result.value->text() != nullptr ? *result.value->text() : QString();
}

TEST_F(X11Fixture, probeFindsOpenboxWithEverythingTheWindowModulesNeed) {
    const X11Probe& probe = desktop().probe();
    EXPECT_TRUE(probe.windowManager);
    EXPECT_EQ(probe.windowManagerName, QStringLiteral("Openbox"));
    // Joins the missing hints into the failure message so that a failing run names them.
    EXPECT_TRUE(probe.missingHints.isEmpty()) << probe.missingHints.join(u' ').toStdString();
    EXPECT_TRUE(probe.hasXInput22());
    EXPECT_TRUE(probe.xres);
    const DesktopAvailability availability = desktop().availability();
    EXPECT_EQ(availability.desktop, QStringLiteral("x11"));
    EXPECT_TRUE(availability.of(DesktopFeature::windowSnapping).available);
    EXPECT_TRUE(availability.of(DesktopFeature::windowShortcuts).available);
    EXPECT_TRUE(availability.of(DesktopFeature::screenshotShortcuts).available);
    // These three features are checked by their reason, since each is ruled out by a different
    // cause.
    EXPECT_EQ(availability.of(DesktopFeature::dock).reason, UnavailableReason::noDock);
    EXPECT_EQ(availability.of(DesktopFeature::greenButton).reason, UnavailableReason::windowManagerButtons);
    EXPECT_EQ(availability.of(DesktopFeature::scrollSmoothing).reason,
              UnavailableReason::inputDevicePermission);
}

struct KindRow {
    const char* name;
    QString opened;
    QString subrole;
};

class ClientKinds : public X11Fixture, public ::testing::WithParamInterface<KindRow> {};

TEST_P(ClientKinds, readAsTheirSubroleWithTheirOwnProcessAndOuterFrame) {
    // The first window is the one a transient window belongs to.
    TestClient client({QStringLiteral("normal:300x200+40+60"), GetParam().opened});
    ASSERT_TRUE(client.ready());
    // Index 0 is the helper window, so index 1 is the one of the kind under test.
    const xcb_window_t window = client.windows().at(1);
    // described() can yield nothing before the window is known, so it is tested before it is
    // dereferenced. Once this wait has passed, the code below dereferences it directly.
    ASSERT_TRUE(waitFor([&] { return described(window) && described(window)->viewable; }));
    const AXElement element = X11Accessibility::windowElement(window);
    EXPECT_EQ(text(ax().copyAttributeValue(element, QStringLiteral("AXRole"))), QStringLiteral("AXWindow"));
    EXPECT_EQ(text(ax().copyAttributeValue(element, QStringLiteral("AXSubrole"))), GetParam().subrole);
    EXPECT_EQ(ax().getPid(element), client.pid());

    const AXElement app = ax().createApplication(static_cast<Pid>(client.pid()));
    const auto windows = ax().copyAttributeValue(app, QStringLiteral("AXWindows"));
    ASSERT_TRUE(windows.ok());
    // Looks for the element among the application's windows instead of comparing the whole list,
    // as the first window belongs to the same process.
    EXPECT_THAT(*windows.value->elements(), ::testing::Contains(element));

    // The outer frame: the client plus the manager's decoration, less a client-drawn shadow.
    const X11Client c = *described(window);
    // On each side decoration moves the edge outwards and shadow moves it inwards. With a client
    // at x 400, a left decoration of 1 and no shadow, the frame starts at 399; with no decoration
    // and a shadow of 10 it starts at 410.
    const Rect expected{
        c.client.x - c.decoration.left + c.shadow.left, c.client.y - c.decoration.top + c.shadow.top,
        c.client.width + c.decoration.left + c.decoration.right - c.shadow.left - c.shadow.right,
        c.client.height + c.decoration.top + c.decoration.bottom - c.shadow.top - c.shadow.bottom};
    EXPECT_EQ(frame(window), expected);
    if (GetParam().opened.startsWith(QStringLiteral("csd"))) {
        EXPECT_EQ(c.decoration.top, 0);
        // The csd client draws a shadow of 10 on each side, so its 300x250 client area leaves a
        // visible frame of 280x230.
        EXPECT_EQ(frame(window), (Rect{c.client.x + 10, c.client.y + 10, 280, 230}));
    } else {
        EXPECT_GT(c.decoration.top, 0) << "the manager draws a title bar";
    }
}

std::string kindName(const ::testing::TestParamInfo<KindRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ClientKinds,
    ::testing::Values(
        KindRow{"normal", QStringLiteral("normal:300x250+400+300"), QStringLiteral("AXStandardWindow")},
        KindRow{"dialog", QStringLiteral("dialog:300x250+400+300"), QStringLiteral("AXDialog")},
        KindRow{"utility", QStringLiteral("utility:300x250+400+300"), QStringLiteral("AXFloatingWindow")},
        KindRow{"transient", QStringLiteral("transient:300x250+400+300"), QStringLiteral("AXDialog")},
        KindRow{"increments", QStringLiteral("increments:304x246+400+300"),
                QStringLiteral("AXStandardWindow")},
        KindRow{"clientSideDecorated", QStringLiteral("csd:300x250+400+300"),
                QStringLiteral("AXStandardWindow")}),
    kindName);

struct WriteRow {
    const char* name;
    QString opened;
    Rect target; // accessibility space
};

class FrameWrites : public X11Fixture, public ::testing::WithParamInterface<WriteRow> {};

// Each row starts from a window with another frame than the target, so a write that does nothing
// cannot pass.
TEST_P(FrameWrites, leaveTheOuterFrameAtTheTarget) {
    TestClient client({GetParam().opened});
    ASSERT_TRUE(client.ready());
    const xcb_window_t window = client.windows().front();
    ASSERT_TRUE(waitFor([&] { return described(window) && described(window)->viewable; }));
    const bool increments = GetParam().opened.startsWith(QStringLiteral("increments"));
    if (GetParam().opened.startsWith(QStringLiteral("maximized"))) {
        // The client can be viewable before the manager has maximized it. Waiting here makes sure
        // that the writes meet a maximized window and have to undo that state, which the last
        // check reads.
        ASSERT_TRUE(waitFor([&] { return described(window)->maximized; }));
    }
    const AXElement element = X11Accessibility::windowElement(window);
    const Rect& target = GetParam().target;
    // As AX::setFrame writes: size, position, size.
    EXPECT_EQ(ax().setAttributeValue(element, QStringLiteral("AXSize"), AXValue(target.size())),
              AXError::success);
    EXPECT_EQ(ax().setAttributeValue(element, QStringLiteral("AXPosition"), AXValue(target.origin())),
              AXError::success);
    EXPECT_EQ(ax().setAttributeValue(element, QStringLiteral("AXSize"), AXValue(target.size())),
              AXError::success);
    Rect expected = target;
    if (increments) {
        // Client sizes of 4 + 10n by 6 + 20n: the frame keeps its origin and stays inside the target.
        const X11Client c = *described(window);
        const double extraW = c.decoration.left + c.decoration.right;
        const double extraH = c.decoration.top + c.decoration.bottom;
        // Takes off the decoration and the base size, rounds down to whole steps, then adds both
        // back. For a target 640 wide with 2 of decoration, (640 - 2 - 4) / 10 is 63.4, so 63
        // steps give 4 + 630 + 2 = 636. Rounding down is what keeps the frame inside the target.
        expected.width = 4 + std::floor((target.width - extraW - 4) / 10) * 10 + extraW;
        expected.height = 6 + std::floor((target.height - extraH - 6) / 20) * 20 + extraH;
    }
    // Polls, since a write that returned success may still be on its way through the manager. The
    // streamed frame values are evaluated only when the check fails.
    EXPECT_TRUE(frameBecomes(window, expected))
        << "frame " << frame(window)->x << "," << frame(window)->y << " " << frame(window)->width << "x"
        << frame(window)->height;
    EXPECT_FALSE(described(window)->maximized);
}

std::string writeName(const ::testing::TestParamInfo<WriteRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FrameWrites,
    ::testing::Values(
        WriteRow{"plainLeftHalf", QStringLiteral("normal:500x400+300+200"), Rect{0, 0, 640, 800}},
        WriteRow{"plainTopRight", QStringLiteral("normal:500x400+100+100"), Rect{640, 0, 640, 400}},
        WriteRow{"maximizedLeftHalf", QStringLiteral("maximized:500x400+300+200"), Rect{0, 0, 640, 800}},
        WriteRow{"maximizedCenter", QStringLiteral("maximized:500x400+300+200"), Rect{320, 200, 640, 400}},
        WriteRow{"incrementsLeftHalf", QStringLiteral("increments:304x246+300+200"), Rect{0, 0, 640, 800}},
        WriteRow{"incrementsBottomRight", QStringLiteral("increments:304x246+300+200"),
                 Rect{640, 400, 640, 400}}),
    writeName);

// The size written is that of the visible frame, so the client itself has to end up larger by the
// shadow: 640 + 10 + 10 = 660 wide and 800 + 10 + 10 = 820 high, placed at -10, -10.
TEST_F(X11Fixture, clientSideDecoratedWindowsSnapWithoutAGapForTheirShadow) {
    TestClient client({QStringLiteral("csd:400x300+200+200")});
    ASSERT_TRUE(client.ready());
    const xcb_window_t window = client.windows().front();
    ASSERT_TRUE(waitFor([&] { return described(window) && described(window)->viewable; }));
    const AXElement element = X11Accessibility::windowElement(window);
    ax().setAttributeValue(element, QStringLiteral("AXSize"), AXValue(Size{640, 800}));
    ax().setAttributeValue(element, QStringLiteral("AXPosition"), AXValue(Point{0, 0}));
    EXPECT_TRUE(frameBecomes(window, Rect{0, 0, 640, 800}));
    // The shadow lies outside the screen: the visible window starts at the edge.
    EXPECT_EQ(described(window)->client, (Rect{-10, -10, 660, 820}));
}

struct HitRow {
    const char* name;
    // Where, relative to the named window's frame (or the screen), the point lies.
    enum Where { titleBarOfBack, contentOfBack, overlap, panel, desktop } where;
    int expected; // index of the window that answers, -1 for none
};

class HitTests : public X11Fixture, public ::testing::WithParamInterface<HitRow> {};

// The expected indices follow the order in which the windows are opened: 0 and 1 are the desktop
// and the panel, which must not answer, while 2 and 3 are the back and the front window.
TEST_P(HitTests, answerWithTheTopMostManagedWindowUnderThePoint) {
    // The desktop first (it stays below), then a panel along the top, then two overlapping windows.
    TestClient client({QStringLiteral("desktop:1280x800+0+0"), QStringLiteral("dock:1280x30+0+0"),
                       QStringLiteral("normal:400x300+100+150"), QStringLiteral("normal:400x300+350+300")});
    ASSERT_TRUE(client.ready());
    const auto& w = client.windows();
    // The manager keeps the stacking list, so the test waits for at least four entries and for the
    // last window to be viewable before it reads any frame.
    ASSERT_TRUE(waitFor([&] {
        const auto stack = desktop().windows().stacking();
        return stack.size() >= 4 && described(w[3]) && described(w[3])->viewable;
    }));
    // Puts window 3 in front whatever order the windows were mapped in; the overlap row depends on
    // it.
    activate(w[3]);
    const Rect back = *frame(w[2]);
    const Rect front = *frame(w[3]);
    Point at;
    switch (GetParam().where) {
    case HitRow::titleBarOfBack:
        // A point 4 below the top edge of the outer frame lies in the decoration, so a hit here
        // shows that the title bar counts as part of the window.
        at = {back.x + 30, back.y + 4};
        break;
    case HitRow::contentOfBack:
        // The front window starts near x 350, so this point, near x 130, is not covered by it.
        at = {back.x + 30, back.y + 100};
        break;
    case HitRow::overlap:
        at = {front.x + 20, front.y + 40};
        // Without this check the row could pass on a point that only the front window covers.
        ASSERT_TRUE(back.contains(at));
        break;
    case HitRow::panel:
        // Screen coordinates inside the 1280x30 panel and above both normal windows.
        at = {640, 10};
        break;
    case HitRow::desktop:
        // Right of and below both normal windows, whose far corners are near 500, 450 and 750,
        // 600, so only the desktop window lies here.
        at = {1200, 700};
        break;
    }
    const AXElementResult hit = ax().copyElementAtPosition(ax().createSystemWide(), static_cast<float>(at.x),
                                                           static_cast<float>(at.y));
    if (GetParam().expected < 0) {
        EXPECT_FALSE(hit.ok());
    } else {
        ASSERT_TRUE(hit.ok());
        EXPECT_EQ(hit.element,
                  X11Accessibility::windowElement(w[static_cast<std::size_t>(GetParam().expected)]));
    }
}

std::string hitName(const ::testing::TestParamInfo<HitRow>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Hits, HitTests,
                         ::testing::Values(HitRow{"titleBar", HitRow::titleBarOfBack, 2},
                                           HitRow{"content", HitRow::contentOfBack, 2},
                                           HitRow{"overlapGoesToTheFront", HitRow::overlap, 3},
                                           HitRow{"panelIsNoWindow", HitRow::panel, -1},
                                           HitRow{"desktopIsNoWindow", HitRow::desktop, -1}),
                         hitName);

TEST_F(X11Fixture, minimizesThroughTheManagerAndRestoresByActivating) {
    TestClient client({QStringLiteral("normal:300x200+100+100"), QStringLiteral("normal:300x200+500+300")});
    ASSERT_TRUE(client.ready());
    const xcb_window_t window = client.windows().front();
    ASSERT_TRUE(waitFor([&] { return described(window) && described(window)->viewable; }));
    const AXElement element = X11Accessibility::windowElement(window);
    // Reads the attribute anew on each call, so waitFor can poll it; a read that fails counts as
    // not minimized.
    const auto minimized = [&] {
        const auto value = ax().copyAttributeValue(element, QStringLiteral("AXMinimized"));
        return value.ok() && *value.value->boolean();
    };
    EXPECT_FALSE(minimized());
    ax().setAttributeValue(element, QStringLiteral("AXMinimized"), AXValue(true));
    EXPECT_TRUE(waitFor(minimized));
    EXPECT_FALSE(described(window)->isOnScreen());
    ax().setAttributeValue(element, QStringLiteral("AXMinimized"), AXValue(false));
    EXPECT_TRUE(waitFor([&] { return !minimized(); }));
    // Clearing AXMinimized must also make the window active, not merely show it. A second window
    // is open, so another one could hold that place.
    EXPECT_TRUE(waitFor([&] { return desktop().windows().active() == window; }));
}

TEST_F(X11Fixture, focusedWindowIsTheActiveOneAndRaiseActivates) {
    TestClient client({QStringLiteral("normal:300x200+100+100"), QStringLiteral("normal:300x200+500+300")});
    ASSERT_TRUE(client.ready());
    const auto& w = client.windows();
    // Fixes the starting point; otherwise the active window would depend on the order in which the
    // two were mapped.
    activate(w[0]);
    const AXElement app = ax().createApplication(static_cast<Pid>(client.pid()));
    auto focused = ax().copyAttributeValue(app, QStringLiteral("AXFocusedWindow"));
    ASSERT_TRUE(focused.ok());
    EXPECT_EQ(*focused.value->element(), X11Accessibility::windowElement(w[0]));
    EXPECT_EQ(ax().performAction(X11Accessibility::windowElement(w[1]), QStringLiteral("AXRaise")),
              AXError::success);
    // Each poll assigns focused again, because the earlier result is a snapshot from before the
    // raise.
    EXPECT_TRUE(waitFor([&] {
        focused = ax().copyAttributeValue(app, QStringLiteral("AXFocusedWindow"));
        return focused.ok() && *focused.value->element() == X11Accessibility::windowElement(w[1]);
    }));
    const auto main =
        ax().copyAttributeValue(X11Accessibility::windowElement(w[1]), QStringLiteral("AXMain"));
    EXPECT_TRUE(main.ok() && *main.value->boolean());
}

// Checks the state both as an attribute and by its effect: a client opened at 300x200 must grow to
// cover the 1280x800 screen, and the attribute must clear again afterwards.
TEST_F(X11Fixture, fullScreenIsReadAndWritten) {
    TestClient client({QStringLiteral("normal:300x200+100+100")});
    ASSERT_TRUE(client.ready());
    const AXElement element = X11Accessibility::windowElement(client.windows().front());
    const auto fullScreen = [&] {
        const auto value = ax().copyAttributeValue(element, QStringLiteral("AXFullScreen"));
        return value.ok() && *value.value->boolean();
    };
    EXPECT_FALSE(fullScreen());
    ax().setAttributeValue(element, QStringLiteral("AXFullScreen"), AXValue(true));
    EXPECT_TRUE(waitFor(fullScreen));
    EXPECT_TRUE(frameBecomes(client.windows().front(), Rect{0, 0, 1280, 800}));
    ax().setAttributeValue(element, QStringLiteral("AXFullScreen"), AXValue(false));
    EXPECT_TRUE(waitFor([&] { return !fullScreen(); }));
}

TEST_F(X11Fixture, windowsThatAreGoneReadAsInvalid) {
    xcb_window_t gone = 0;
    {
        // The client is destroyed at the end of this scope; only the window id outlives it.
        TestClient client({QStringLiteral("normal:300x200+100+100")});
        ASSERT_TRUE(client.ready());
        gone = client.windows().front();
    }
    // The id has to drop out of the stacking list first. Until then the window may still be
    // described, and the calls below would not meet a missing one.
    ASSERT_TRUE(waitFor([&] {
        const auto stack = desktop().windows().stacking();
        return std::find(stack.begin(), stack.end(), gone) == stack.end();
    }));
    const AXElement element = X11Accessibility::windowElement(gone);
    EXPECT_EQ(ax().copyAttributeValue(element, QStringLiteral("AXPosition")).error,
              AXError::invalidUIElement);
    // A write to a window that no longer exists must report the error too, not hide the loss
    // behind a success.
    EXPECT_EQ(ax().setAttributeValue(element, QStringLiteral("AXPosition"), AXValue(Point{1, 1})),
              AXError::invalidUIElement);
}

} // namespace
