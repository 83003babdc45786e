/*
 * Drives the workspace's application calls against real client processes and the test window
 * manager. Applications are derived from managed windows and matched to the test client's desktop
 * entry; hiding, activating and quitting are requests that take effect later, so the tests wait
 * for the outcome. The last test needs no client: it asks for the file manager, labels and
 * identifiers straight from the desktop entries, which the fixture lets it change while the
 * desktop is running.
 */
#include "tests/platform/x11/X11Fixture.h"

namespace {

// Gives null when no listed application has this pid, which is the usual answer until the client's
// windows are managed.
RunningApplicationRef find(const std::vector<RunningApplicationRef>& apps, qint64 pid) {
    for (const auto& app : apps) {
        if (app->processIdentifier() == pid)
            return app;
    }
    return nullptr;
}

TEST_F(X11Fixture, runningApplicationsAreTheOwnersOfManagedWindowsNamedByTheirDesktopEntry) {
    TestClient client({QStringLiteral("normal:300x200+100+100"), QStringLiteral("dialog:200x100+500+300")});
    ASSERT_TRUE(client.ready());
    RunningApplicationRef app;
    // The lambda stores its last find in app, so after success app is the very object that ended
    // the wait.
    ASSERT_TRUE(waitFor([&] {
        app = find(desktop().workspace().runningApplications(), client.pid());
        return app != nullptr;
    }));
    EXPECT_EQ(app->localizedName(), QStringLiteral("Velmora Test Client"));
    EXPECT_EQ(app->bundleIdentifier(), QStringLiteral("velmora-client"));
    EXPECT_EQ(app->iconName(), QStringLiteral("velmora-test"));
    EXPECT_EQ(app->activationPolicy(), ActivationPolicy::regular);
    EXPECT_FALSE(app->isTerminated());
    // Two windows, one application.
    int owned = 0;
    for (const auto& each : desktop().workspace().runningApplications())
        owned += each->processIdentifier() == client.pid() ? 1 : 0;
    // The two windows share a pid and must be merged; an entry per window would give 2.
    EXPECT_EQ(owned, 1);
    // The installed applications are listed once, not per query.
    EXPECT_EQ(this->entries().listings, 1);
}

TEST_F(X11Fixture, frontmostApplicationOwnsTheActiveWindow) {
    TestClient first({QStringLiteral("normal:300x200+100+100")});
    TestClient second({QStringLiteral("normal:300x200+500+300")});
    ASSERT_TRUE(first.ready() && second.ready());
    // Either window may have the focus after both clients start, so the first one is made active
    // explicitly before anything is compared.
    activate(first.windows().front());
    auto front = desktop().workspace().frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->processIdentifier(), first.pid());
    EXPECT_TRUE(front->isActive());
    auto other = desktop().workspace().runningApplication(static_cast<Pid>(second.pid()));
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->isActive());
    EXPECT_TRUE(other->activate());
    // activate() returning true does not mean the focus has moved yet; the window manager does
    // that in its own time.
    EXPECT_TRUE(waitFor([&] { return desktop().windows().active() == second.windows().front(); }));
}

TEST_F(X11Fixture, hideIconifiesEveryWindowAndUnhideBringsThemBack) {
    TestClient client({QStringLiteral("normal:300x200+100+100"), QStringLiteral("normal:300x200+500+300")});
    ASSERT_TRUE(client.ready());
    auto app = desktop().workspace().runningApplication(static_cast<Pid>(client.pid()));
    ASSERT_TRUE(app);
    EXPECT_TRUE(app->hide());
    EXPECT_TRUE(waitFor([&] { return app->isHidden(); }));
    // isHidden() has become true by now, so each of the client's windows must already be off the
    // screen, not just one of them.
    for (xcb_window_t window : client.windows())
        EXPECT_FALSE(described(window)->isOnScreen());
    EXPECT_TRUE(app->unhide());
    EXPECT_TRUE(waitFor([&] { return !app->isHidden(); }));
}

TEST_F(X11Fixture, terminateAsksEveryWindowToCloseAndNeverKills) {
    TestClient client({QStringLiteral("normal:300x200+100+100"), QStringLiteral("normal:300x200+500+300")});
    ASSERT_TRUE(client.ready());
    auto app = desktop().workspace().runningApplication(static_cast<Pid>(client.pid()));
    ASSERT_TRUE(app);
    // Two "closed" lines must follow, one per window. A killed client would have had no chance to
    // write them.
    EXPECT_TRUE(app->terminate());
    // The client closes its windows when asked and then ends by itself.
    EXPECT_TRUE(waitFor([&] { return client.lines().filter(QStringLiteral("closed")).size() == 2; }));
    EXPECT_TRUE(waitFor([&] { return app->isTerminated(); }));
}

TEST_F(X11Fixture, aStoppedApplicationIsAskedButNotForced) {
    TestClient client({QStringLiteral("normal:300x200+100+100")});
    ASSERT_TRUE(client.ready());
    auto app = desktop().workspace().runningApplication(static_cast<Pid>(client.pid()));
    ASSERT_TRUE(app);
    client.stop();
    EXPECT_TRUE(app->terminate());
    // The condition never holds, so this simply lets 0.3 seconds pass. If terminate() fell back to
    // killing, the stopped client would be gone by then.
    waitFor([] { return false; }, 0.3);
    EXPECT_FALSE(app->isTerminated());
    client.resume();
    // The close request made while the client was stopped is still waiting for it, so resuming is
    // enough to make it end; terminate() is not called again.
    EXPECT_TRUE(waitFor([&] { return app->isTerminated(); }));
}

// The Auto-quit page's Linux applications: the file manager is the default application for folders,
// names and icons come from the desktop entries, and a chosen entry file gives its application's id.
TEST_F(X11Fixture, applicationsAreTheDesktopEntriesAndTheFileManagerOpensFolders) {
    X11Workspace& workspace = desktop().workspace();
    EXPECT_EQ(workspace.fileManagerIdentifier(), std::nullopt) << "no default application for folders";
    // Set after the desktop was built and after a first answer of none, so the workspace must look
    // the default up afresh. The identifier it returns is the entry's file name without
    // ".desktop".
    entries().defaultApplications[QStringLiteral("inode/directory")] =
        QStringLiteral("velmora-client.desktop");
    EXPECT_EQ(workspace.fileManagerIdentifier(), QStringLiteral("velmora-client"));

    const auto label = workspace.applicationLabel(QStringLiteral("velmora-client"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->name, QStringLiteral("Velmora Test Client"));
    EXPECT_EQ(label->iconName, QStringLiteral("velmora-test"));
    EXPECT_FALSE(workspace.applicationLabel(QStringLiteral("com.apple.finder")));

    EXPECT_EQ(workspace.identifierOfApplicationFile(TestDesktopEntries::testClient().path),
              QStringLiteral("velmora-client"));
    // Neither a path with no known entry nor a directory may yield an identifier made up from the
    // path.
    EXPECT_EQ(workspace.identifierOfApplicationFile(QStringLiteral("/nowhere/unknown.desktop")),
              std::nullopt);
    EXPECT_EQ(workspace.identifierOfApplicationFile(QStringLiteral("/usr/share/applications")), std::nullopt);
}

} // namespace
