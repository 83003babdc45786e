#include "tests/platform/x11/X11Fixture.h"

namespace {

struct TitleBarRow {
    const char* name;
    const char* window; // the client's window, as the test client takes it
    // Where the press is, from the visible frame's top-left corner (negative x: from its right edge).
    double x;
    double y;
    bool onTitleBar;
};

void PrintTo(const TitleBarRow& row, std::ostream* out) {
    *out << row.name;
}

class X11TitleBar : public X11Fixture, public ::testing::WithParamInterface<TitleBarRow> {};

// Where the window manager draws the close button, the whole band above the client stands for it;
// a window that draws its own title bar has its header band instead.
TEST_P(X11TitleBar, isTheBandWhereTheCloseButtonIs) {
    TestClient client({QString::fromLatin1(GetParam().window)});
    ASSERT_TRUE(client.ready());
    const xcb_window_t window = client.windows().front();
    ASSERT_TRUE(waitFor([&] { return described(window) && described(window)->isOnScreen(); }));
    const auto visible = frame(window);
    ASSERT_TRUE(visible);
    const double x = GetParam().x >= 0 ? visible->minX() + GetParam().x : visible->maxX() + GetParam().x;
    const Point at{x, visible->minY() + GetParam().y};
    EXPECT_EQ(ax().isOnManagedTitleBar(X11Accessibility::windowElement(window), at), GetParam().onTitleBar);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, X11TitleBar,
    ::testing::Values(TitleBarRow{"closeButton", "normal:400x300+200+150", -12, 11, true},
                      TitleBarRow{"titleText", "normal:400x300+200+150", 150, 11, true},
                      TitleBarRow{"content", "normal:400x300+200+150", 150, 60, false},
                      TitleBarRow{"outsideTheFrame", "normal:400x300+200+150", 150, -3, false},
                      TitleBarRow{"dialog", "dialog:300x200+200+150", -12, 11, true},
                      TitleBarRow{"ownHeaderBar", "csd:400x300+200+150", -20, 20, true},
                      TitleBarRow{"belowTheOwnHeaderBar", "csd:400x300+200+150", -20, 60, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(X11Fixture, aWindowThatIsNoApplicationWindowHasNoTitleBarToClose) {
    TestClient client({QStringLiteral("dock:1280x30+0+0")});
    ASSERT_TRUE(client.ready());
    EXPECT_FALSE(
        ax().isOnManagedTitleBar(X11Accessibility::windowElement(client.windows().front()), {100, 10}));
    EXPECT_FALSE(
        ax().isOnManagedTitleBar(X11Accessibility::applicationElement(Pid(client.pid())), {100, 10}));
}

// An application whose last window has gone is still there, with no window, until it ends.
TEST_F(X11Fixture, anApplicationWithoutWindowsListsNoneAndOneThatEndedIsGone) {
    auto client =
        std::make_unique<TestClient>(QStringList{QStringLiteral("--stay"), QStringLiteral("normal")});
    ASSERT_TRUE(client->ready());
    const Pid pid = Pid(client->pid());
    const AXElement app = X11Accessibility::applicationElement(pid);
    desktop().workspace().close(client->windows().front());
    ASSERT_TRUE(waitFor([&] { return desktop().workspace().windowsOf(pid).empty(); }));
    const AXAttributeResult windows = ax().copyAttributeValue(app, QStringLiteral("AXWindows"));
    ASSERT_TRUE(windows.ok());
    EXPECT_TRUE(windows.value->elements()->empty());
    client.reset();
    EXPECT_EQ(ax().copyAttributeValue(app, QStringLiteral("AXWindows")).error, AXError::invalidUIElement);
}

} // namespace
