/*
 * Checks how raw X properties on windows and on the root become a front-to-back window list, and
 * what the probe reports when no window manager runs. The tests share one connection; helpers
 * create windows and write the hints a manager would publish, then X11Windows and X11WindowList,
 * or X11Probe, read them back over the same connection. Since the root window outlives each test,
 * whatever a test writes there has to be deleted again.
 */
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Probe.h"

#include "tests/support/x11/XServer.h"

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Runs on a bare X server of its own (no window manager) and plays the window manager: it
// publishes the client list and the frame extents itself.
class X11WindowListTest : public ::testing::Test {
protected:
    // One connection for the whole suite: an X server with no client left may reset itself.
    static void SetUpTestSuite() { connection = XServer::current()->connect(); }

    static void TearDownTestSuite() {
        xcb_disconnect(connection);
        connection = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }

    // The connection stays open between tests, so the server would keep these windows and the
    // root's list. A leftover list would break the test that expects none.
    void TearDown() override {
        xcb_delete_property(connection, root, atom("_NET_CLIENT_LIST_STACKING"));
        for (xcb_window_t window : windows)
            xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }

    // Passing 0 for only_if_exists makes the server create a name it does not know yet, so hints
    // can be used with no window manager having interned them. The reply is malloc'ed and has to
    // be freed here.
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t value = reply->atom;
        std::free(reply);
        return value;
    }

    // Replaces the property with 32-bit items; the length passed is the number of items, not of
    // bytes.
    void set(xcb_window_t window, const char* name, xcb_atom_t type, std::vector<std::uint32_t> values) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(name), type, 32,
                            static_cast<std::uint32_t>(values.size()), values.data());
    }

    // Without `map` the window exists but is not on screen. The id is recorded so that TearDown
    // destroys the window.
    xcb_window_t window(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                        bool map = true) {
        const xcb_window_t id = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, id, root, x, y, width, height, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (map)
            xcb_map_window(connection, id);
        windows.push_back(id);
        return id;
    }

    static inline xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::vector<xcb_window_t> windows;
};

// The stacking property runs from bottom to top: back, hidden, front, panel. The list must come
// out reversed and without the unmapped window: panel, front, back.
TEST_F(X11WindowListTest, listsClientFramesFrontMostFirst) {
    const xcb_window_t back = window(100, 120, 400, 300);
    const xcb_window_t front = window(50, 60, 200, 150);
    const xcb_window_t panel = window(0, 0, 640, 30);
    const xcb_window_t hidden = window(300, 300, 100, 100, false);
    set(front, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, {2, 3, 28, 4});
    set(front, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL, {0x7FFFFFFF});
    set(front, "_NET_WM_PID", XCB_ATOM_CARDINAL, {4242});
    set(panel, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM, {atom("_NET_WM_WINDOW_TYPE_DOCK")});
    set(root, "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW, {back, hidden, front, panel});
    xcb_flush(connection);

    // Borrows the suite's connection: TearDown still uses it after x is gone.
    X11Connection x(connection);
    X11Windows reader(x);
    X11WindowList list(&reader, {});
    const auto all =
        list.copyWindowInfo(WindowListOption::onScreenOnly | WindowListOption::excludeDesktopElements, 0);
    ASSERT_TRUE(all);
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0].number, panel);
    EXPECT_EQ((*all)[0].layer, 20);
    EXPECT_EQ((*all)[1].number, front);
    EXPECT_EQ((*all)[1].layer, 0);
    EXPECT_EQ((*all)[1].ownerPID, 4242);
    ASSERT_TRUE((*all)[1].alpha);
    // The opacity is a share of 0xFFFFFFFF, so 0x7FFFFFFF is just under one half.
    EXPECT_NEAR(*(*all)[1].alpha, 0.5, 0.001);
    // The extents are left 2, right 3, top 28, bottom 4. The client at 50,60 sized 200x150 thus
    // has a frame at 48,32 that is 200+2+3=205 wide and 150+28+4=182 high.
    EXPECT_EQ((*all)[1].bounds, (Rect{48, 32, 205, 182}));
    EXPECT_EQ((*all)[2].number, back);
    EXPECT_FALSE((*all)[2].alpha);
    EXPECT_EQ((*all)[2].bounds, (Rect{100, 120, 400, 300}));

    const auto withHidden = list.copyWindowInfo(0, 0);
    ASSERT_TRUE(withHidden);
    EXPECT_EQ(withHidden->size(), 4u);
}

TEST_F(X11WindowListTest, isEmptyWithoutAClientList) {
    X11Connection x(connection);
    X11Windows reader(x);
    X11WindowList list(&reader, {});
    const auto all = list.copyWindowInfo(WindowListOption::onScreenOnly, 0);
    // A missing client list gives an empty result, not an absent one.
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->empty());
}

TEST_F(X11WindowListTest, probeWithoutAWindowManagerMakesTheWindowFeaturesUnavailable) {
    X11Connection x(connection);
    const X11Probe probe = X11Probe::run(x);
    EXPECT_FALSE(probe.windowManager);
    EXPECT_EQ(probe.missingHints, X11Probe::requiredHints());
    // XInput comes from the server itself, so it is there even with no window manager.
    EXPECT_TRUE(probe.hasXInput22());
    const DesktopAvailability availability = probe.availability();
    const FeatureAvailability& snapping = availability.of(DesktopFeature::windowSnapping);
    EXPECT_FALSE(snapping.available);
    EXPECT_EQ(snapping.reason, UnavailableReason::windowManagerSupport);
    EXPECT_TRUE(snapping.missing.contains(QStringLiteral("_NET_MOVERESIZE_WINDOW")));
    EXPECT_FALSE(availability.of(DesktopFeature::windowShortcuts).available);
    // Capture shortcuts need no window manager.
    EXPECT_TRUE(availability.of(DesktopFeature::screenshotShortcuts).available);
}

TEST_F(X11WindowListTest, aLeftoverCheckPropertyWithoutALiveManagerIsNoManager) {
    // The window exists, but it lacks the _NET_SUPPORTING_WM_CHECK property pointing to itself
    // that a running manager keeps on its check window. The root's property alone must not count.
    const xcb_window_t gone = window(0, 0, 1, 1, false);
    set(root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, {gone});
    xcb_flush(connection);
    X11Connection x(connection);
    EXPECT_FALSE(X11Probe::run(x).windowManager);
    // TearDown removes only the client list, so this property would otherwise reach the next test.
    xcb_delete_property(connection, root, atom("_NET_SUPPORTING_WM_CHECK"));
}

TEST(X11WindowListWithoutServer, isEmptyWithoutAConnection) {
    X11WindowList list(nullptr, {});
    const auto all = list.copyWindowInfo(WindowListOption::onScreenOnly, 0);
    ASSERT_TRUE(all);
    EXPECT_TRUE(all->empty());
}

} // namespace
