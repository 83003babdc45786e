/*
 * Tests AX, which turns raw accessibility calls into typed window operations, against fake
 * Accessibility and Workspace services. A test stores attribute results per element, calls AX, and
 * checks either the value that comes back or the list of recorded writes. Process 501 stands for
 * application element 100, and element 200 is the window that most tests read or write. Missing,
 * failed and wrongly typed attributes get as much attention as good ones, since AX has to turn
 * them into absent values or defaults.
 */
#include "platform/AX.h"

#include "platform/Workspace.h"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>
#include <utility>

namespace {

// Accessibility with attributes set per element by the test; every write is recorded.
class FakeAccessibility final : public Accessibility {
public:
    // Keyed by element identity and attribute name. give and fail overwrite the same entry, so a
    // test can change one attribute between two reads.
    std::map<std::pair<std::uint64_t, QString>, AXAttributeResult> attributes;
    std::map<Pid, std::uint64_t> applications;
    // Kept in call order, because the order of size and position writes is part of what is tested.
    // The element is not recorded.
    std::vector<std::pair<QString, AXValue>> writes;
    std::map<std::uint64_t, float> timeouts;
    // The answer to each write. The write is recorded first, so refused writes appear in the list
    // too.
    AXError writeResult = AXError::success;
    bool trusted = true;

    void give(std::uint64_t element, const QString& attribute, AXValue value) {
        attributes[{element, attribute}] = {AXError::success, std::move(value)};
    }
    void fail(std::uint64_t element, const QString& attribute, AXError error) {
        attributes[{element, attribute}] = {error, std::nullopt};
    }

    // at() throws for a process without an entry, so a test must register its process first; SetUp
    // does so for 501.
    AXElement createApplication(Pid pid) override { return AXElement(applications.at(pid)); }
    AXElement createSystemWide() override { return AXElement(1); }
    // Answers in three ways: an attribute never given is attributeUnsupported, a failed one
    // returns its error, and a good one returns the stored value. A failed read also carries a
    // piece of text, so a caller that skips the error check would hand out "garbage" and be
    // caught.
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override {
        const auto found = attributes.find({element.identity(), attribute});
        if (found == attributes.end())
            return {AXError::attributeUnsupported, std::nullopt};
        // A read that fails must not be consulted, whatever it carries.
        if (found->second.error != AXError::success)
            return {found->second.error, AXValue(QStringLiteral("garbage"))};
        return found->second;
    }
    AXError setAttributeValue(const AXElement&, const QString& attribute, const AXValue& value) override {
        writes.emplace_back(attribute, value);
        return writeResult;
    }
    AXElementResult copyElementAtPosition(const AXElement&, float, float) override { return {}; }
    std::optional<Pid> getPid(const AXElement&) override { return std::nullopt; }
    AXError performAction(const AXElement&, const QString&) override { return AXError::success; }
    // Keeps the latest timeout per element, so tests can check which element was given one.
    AXError setMessagingTimeout(const AXElement& element, float seconds) override {
        timeouts[element.identity()] = seconds;
        return AXError::success;
    }
    bool isProcessTrusted() override { return trusted; }
    bool isProcessTrustedWithOptions(bool) override { return trusted; }
};

// Only the process identifier matters to these tests; the other answers are fixed.
class FakeApplication final : public RunningApplication {
public:
    explicit FakeApplication(Pid pid) : pid_(pid) {}
    Pid processIdentifier() const override { return pid_; }
    std::optional<QString> localizedName() const override { return std::nullopt; }
    std::optional<QString> bundleIdentifier() const override { return std::nullopt; }
    std::optional<QUrl> bundleURL() const override { return std::nullopt; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isActive() const override { return true; }
    bool isHidden() const override { return false; }
    bool isTerminated() const override { return false; }
    bool activate(unsigned) override { return true; }
    bool hide() override { return true; }
    bool unhide() override { return true; }
    bool terminate() override { return true; }

private:
    Pid pid_;
};

// front is null until a test sets it, which stands for no frontmost application. URLs are recorded
// instead of opened.
class FakeWorkspace final : public Workspace {
public:
    RunningApplicationRef front;
    std::vector<QUrl> opened;

    RunningApplicationRef frontmostApplication() override { return front; }
    std::vector<RunningApplicationRef> runningApplications() override { return {}; }
    std::vector<RunningApplicationRef> runningApplications(const QString&) override { return {}; }
    RunningApplicationRef runningApplication(Pid) override { return nullptr; }
    bool openURL(const QUrl& url) override {
        opened.push_back(url);
        return true;
    }
};

// The fake looks attributes up by exact text, so these must match the names AX asks for.
const QString windowsKey = QStringLiteral("AXWindows");
const QString subroleKey = QStringLiteral("AXSubrole");
const QString positionKey = QStringLiteral("AXPosition");
const QString sizeKey = QStringLiteral("AXSize");
const QString standard = QStringLiteral("AXStandardWindow");

class AXTest : public ::testing::Test {
protected:
    void SetUp() override { ax.applications[501] = 100; }

    std::vector<QString> writtenAttributes() const {
        std::vector<QString> names;
        for (const auto& [name, value] : ax.writes)
            names.push_back(name);
        return names;
    }

    FakeAccessibility ax;
    FakeWorkspace workspace;
    // Built on the two fakes above, so it must be declared after them. Being const does not stop
    // its calls from changing the fakes.
    const AX access{ax, workspace};
    const AXElement window{200};
};

TEST_F(AXTest, WindowsListsOnlyStandardWindowsInTheApplicationsOrder) {
    // Five windows, of which 10 and 14 are standard, 11 is a dialog, 12 has no subrole and 13 has
    // a boolean there. A window whose subrole cannot be read as text is left out, not let through.
    ax.give(100, windowsKey,
            AXElementList{AXElement(10), AXElement(11), AXElement(12), AXElement(13), AXElement(14)});
    ax.give(10, subroleKey, standard);
    ax.give(11, subroleKey, QStringLiteral("AXDialog"));
    // 12 has no subrole at all.
    ax.give(13, subroleKey, true); // not text
    ax.give(14, subroleKey, standard);

    EXPECT_EQ(access.windows(501), (AXElementList{AXElement(10), AXElement(14)}));
    // The half-second timeout goes on the application element, not on its windows.
    EXPECT_FLOAT_EQ(ax.timeouts.at(100), 0.5f);
}

// Three rows fail the read itself; the last reads well but holds text. All four give an empty
// list, so a caller cannot tell them from an application without windows.
TEST_F(AXTest, WindowsIsEmptyWhenTheListCannotBeRead) {
    struct Row {
        const char* name;
        std::optional<AXError> error; // nothing: the attribute holds a value of another kind
    };
    const Row rows[] = {
        {"no AXWindows attribute", AXError::attributeUnsupported},
        {"messaging timeout missed", AXError::cannotComplete},
        {"no value", AXError::noValue},
        {"not a list", std::nullopt},
    };
    for (const Row& row : rows) {
        if (row.error)
            ax.fail(100, windowsKey, *row.error);
        else
            ax.give(100, windowsKey, QStringLiteral("windows"));
        EXPECT_TRUE(access.windows(501).empty()) << row.name;
    }
}

TEST_F(AXTest, FrameNeedsBothPositionAndSize) {
    ax.give(200, positionKey, Point{10, 20});
    EXPECT_FALSE(access.frame(window).has_value()) << "position without size";

    ax.give(200, sizeKey, Size{300, 400});
    EXPECT_EQ(access.frame(window), Rect(10, 20, 300, 400));

    // The size stored above is still readable, so the missing frame is due to the position alone.
    ax.fail(200, positionKey, AXError::cannotComplete);
    EXPECT_FALSE(access.frame(window).has_value()) << "size without a readable position";
}

TEST_F(AXTest, FrameOfValuesOfTheWrongKindLeavesZeros) {
    // A Size where a Point belongs is still an AXValue, so the frame is present, but nothing fills
    // its origin and x and y stay 0. Text is not an AXValue at all, so further down the whole
    // frame is absent.
    ax.give(200, positionKey, Size{300, 400});
    ax.give(200, sizeKey, Size{300, 400});
    EXPECT_EQ(access.frame(window), Rect(0, 0, 300, 400));

    ax.give(200, sizeKey, QStringLiteral("big"));
    EXPECT_FALSE(access.frame(window).has_value()) << "text is not an AXValue";
}

// The same attribute is missing, then failed, then text, and each reads as false. Only a real
// boolean true makes the window minimized.
TEST_F(AXTest, IsMinimizedIsFalseWhenUnreadable) {
    const QString key = QStringLiteral("AXMinimized");
    EXPECT_FALSE(access.isMinimized(window)) << "missing";
    ax.fail(200, key, AXError::cannotComplete);
    EXPECT_FALSE(access.isMinimized(window)) << "timed out";
    ax.give(200, key, QStringLiteral("yes"));
    EXPECT_FALSE(access.isMinimized(window)) << "not a boolean";
    ax.give(200, key, true);
    EXPECT_TRUE(access.isMinimized(window));
}

// The size is written on both sides of the move, so a size cut down at the old position is asked
// for again at the new one. Dropping either size write, or changing the order, fails here.
TEST_F(AXTest, SetFrameWritesSizePositionSize) {
    access.setFrame(window, Rect(1, 2, 300, 400));
    EXPECT_EQ(writtenAttributes(), (std::vector<QString>{sizeKey, positionKey, sizeKey}));
    EXPECT_EQ(ax.writes[0].second, AXValue(Size{300, 400}));
    EXPECT_EQ(ax.writes[1].second, AXValue(Point{1, 2}));
    EXPECT_EQ(ax.writes[2].second, AXValue(Size{300, 400}));
}

// Two writes instead of the three of setFrame. The position goes first, so the size is applied
// where the window ends up.
TEST_F(AXTest, SetFrameFastWritesPositionThenSize) {
    access.setFrameFast(window, Rect(1, 2, 300, 400));
    EXPECT_EQ(writtenAttributes(), (std::vector<QString>{positionKey, sizeKey}));
    EXPECT_EQ(ax.writes[0].second, AXValue(Point{1, 2}));
    EXPECT_EQ(ax.writes[1].second, AXValue(Size{300, 400}));
}

// A failed first write must not stop the next two: all three are counted. set, unlike setFrame
// here, is checked for its result, which follows the answer to the write.
TEST_F(AXTest, FailedWritesAreStillMadeInFull) {
    ax.writeResult = AXError::cannotComplete;
    access.setFrame(window, Rect(1, 2, 3, 4));
    EXPECT_EQ(ax.writes.size(), 3u);
    EXPECT_FALSE(access.set(window, QStringLiteral("AXMain"), true));
    ax.writeResult = AXError::success;
    EXPECT_TRUE(access.set(window, QStringLiteral("AXMain"), true));
}

TEST_F(AXTest, SetMinimizedWritesTheBoolean) {
    access.setMinimized(window, true);
    ASSERT_EQ(ax.writes.size(), 1u);
    EXPECT_EQ(ax.writes[0].first, QStringLiteral("AXMinimized"));
    EXPECT_EQ(ax.writes[0].second, AXValue(true));
}

// attr gives a value only if the read succeeded and the stored kind is the one asked for; nothing
// is converted. With text stored, QString alone matches, and asking for AXValue is no catch-all.
TEST_F(AXTest, AttrIsAbsentForOtherKindsAndErrors) {
    const QString key = QStringLiteral("AXThing");
    ax.give(200, key, QStringLiteral("text"));
    EXPECT_EQ(access.attr<QString>(window, key), QStringLiteral("text"));
    EXPECT_FALSE(access.attr<bool>(window, key).has_value());
    EXPECT_FALSE(access.attr<AXElement>(window, key).has_value());
    EXPECT_FALSE(access.attr<AXElementList>(window, key).has_value());
    EXPECT_FALSE(access.attr<AXValue>(window, key).has_value());
    EXPECT_FALSE(access.attr<QUrl>(window, key).has_value());

    ax.give(200, key, QUrl(QStringLiteral("file:///Applications/Editor.app")));
    EXPECT_EQ(access.attr<QUrl>(window, key), QUrl(QStringLiteral("file:///Applications/Editor.app")));
    // This read succeeds and the kind matches, yet the result is absent, so callers never get a
    // null element inside a filled optional.
    ax.give(200, key, AXElement());
    EXPECT_FALSE(access.attr<AXElement>(window, key).has_value()) << "a null element is no value";
    // The fake sends text along with this error, so checking the kind alone would wrongly return a
    // string.
    ax.fail(200, key, AXError::cannotComplete);
    EXPECT_FALSE(access.attr<QString>(window, key).has_value()) << "a failed read is never consulted";
}

// The lookup goes from the frontmost application to its process 501, to element 100, to the
// AXFocusedWindow attribute. The test fills in one step at a time, and a gap at either stage gives
// an absent result.
TEST_F(AXTest, FocusedWindowIsThatOfTheFrontmostApplication) {
    EXPECT_FALSE(access.focusedWindow().has_value()) << "no frontmost application";
    workspace.front = std::make_shared<FakeApplication>(501);
    EXPECT_FALSE(access.focusedWindow().has_value()) << "no focused window";
    ax.give(100, QStringLiteral("AXFocusedWindow"), window);
    EXPECT_EQ(access.focusedWindow(), window);
    EXPECT_FLOAT_EQ(ax.timeouts.at(100), 0.5f);
}

TEST_F(AXTest, TrustAndTheSettingsPane) {
    EXPECT_TRUE(access.isTrusted());
    // Changing the answer between two calls shows that trust is asked for again and not remembered
    // from the first call.
    ax.trusted = false;
    EXPECT_FALSE(access.isTrusted());
    access.openAccessibilitySettings();
    ASSERT_EQ(workspace.opened.size(), 1u);
    EXPECT_EQ(
        workspace.opened[0].toString(),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility"));
}

// An AX is made from its services or not at all: nothing can read through a missing one.
static_assert(!std::is_default_constructible_v<AX>);

} // namespace
