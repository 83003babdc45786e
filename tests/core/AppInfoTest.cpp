/*
 * Checks how the application's name, bundle ID, version and path are derived from a bundle, and
 * what replaces the parts it lacks. The table starts from a complete FakeBundle, lets each row
 * alter it, and passes it to AppInfo::resolve, which works on its argument alone. The last test
 * looks instead at the accessors, whose values are fixed when a TestHost is created.
 */
#include "core/AppInfo.h"

#include "core/Log.h"
#include "tests/core/QStringPrinting.h"
#include "tests/support/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The change function edits a fresh default bundle, so a row states only how it differs from a
// complete one.
struct IdentityRow {
    const char* name;
    std::function<void(FakeBundle&)> change;
    AppInfo::Identity expected;
};

class ResolveTest : public ::testing::TestWithParam<IdentityRow> {};

TEST_P(ResolveTest, TakesBundleValuesOrFallbacks) {
    FakeBundle bundle;
    GetParam().change(bundle);
    const AppInfo::Identity identity = AppInfo::resolve(&bundle);
    const AppInfo::Identity& expected = GetParam().expected;
    EXPECT_EQ(identity.name, expected.name);
    EXPECT_EQ(identity.bundleID, expected.bundleID);
    EXPECT_EQ(identity.version, expected.version);
    EXPECT_EQ(identity.bundlePath, expected.bundlePath);
}

// The default bundle reports this path and no row changes it, so it is expected throughout the
// table, even with the info emptied. Only a null bundle leads to an empty path.
const QString bundlePath = QStringLiteral("/Applications/Velmora.app");

// Each part falls back by itself: losing the name still keeps the bundle's identifier, and the
// reverse. The version has no substitute and stays empty, so callers must cope with an empty
// string.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResolveTest,
    ::testing::Values(
        IdentityRow{"CompleteBundle", [](FakeBundle&) {}, {"Velmora", "app.velmora", "0.1.0", bundlePath}},
        IdentityRow{"RenamedBundle",
                    [](FakeBundle& b) {
                        b.info["CFBundleName"] = "Drossin Beta";
                        // The identifier is a field of its own beside the info entries, which is
                        // why the row that empties everything has to clear both.
                        b.identifier = "com.example.beta";
                    },
                    {"Drossin Beta", "com.example.beta", "0.1.0", bundlePath}},
        IdentityRow{"WithoutBundleName",
                    [](FakeBundle& b) { b.info.erase("CFBundleName"); },
                    {"Drossin", "app.velmora", "0.1.0", bundlePath}},
        IdentityRow{"WithoutIdentifier",
                    [](FakeBundle& b) { b.identifier.reset(); },
                    {"Velmora", "app.drossin", "0.1.0", bundlePath}},
        IdentityRow{"WithoutVersion",
                    [](FakeBundle& b) { b.info.erase("CFBundleShortVersionString"); },
                    {"Velmora", "app.velmora", "", bundlePath}},
        IdentityRow{"EmptyInfo",
                    [](FakeBundle& b) {
                        b.info.clear();
                        b.identifier.reset();
                    },
                    {"Drossin", "app.drossin", "", bundlePath}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AppInfo, NoBundleGivesEveryFallback) {
    const AppInfo::Identity identity = AppInfo::resolve(nullptr);
    EXPECT_EQ(identity.name, "Drossin");
    EXPECT_EQ(identity.bundleID, "app.drossin");
    EXPECT_TRUE(identity.version.isEmpty());
    EXPECT_TRUE(identity.bundlePath.isEmpty());
}

TEST(AppInfo, BundleWithoutNameLogsToDrossinLog) {
    TestHost host;
    host.bundle.info.erase("CFBundleName");
    // resolve is called directly because the host fixed its identity when it was created, before
    // the name was erased. The fallback name then becomes the log's file name.
    const QString name = AppInfo::resolve(&host.bundle).name;
    EXPECT_EQ(Log::fileIn(host.folders->logFolder(), name), host.home() + "/Library/Logs/Drossin.log");
}

// The identity is taken from the bundle when the host's scope opens; later changes do not show.
TEST(AppInfo, ComputedOnceFromTheInstalledBundle) {
    TestHost host;
    EXPECT_EQ(AppInfo::name(), "Velmora");
    EXPECT_EQ(AppInfo::bundleID(), "app.velmora");
    EXPECT_EQ(AppInfo::version(), "0.1.0");
    EXPECT_EQ(AppInfo::bundlePath(), bundlePath);

    // Either edit would show below if the accessors asked the bundle at each call.
    host.bundle.info["CFBundleName"] = "Changed";
    host.bundle.identifier = "app.changed";
    EXPECT_EQ(AppInfo::name(), "Velmora");
    EXPECT_EQ(AppInfo::bundleID(), "app.velmora");
}

} // namespace
