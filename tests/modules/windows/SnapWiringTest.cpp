/*
 * Runs short scenario texts through scenario::Runner and checks its "expect overlay" line. Each
 * row appends one such line to a shared scene that ends in the middle of a drag to the left edge,
 * then compares the result with either a pass or the exact error text. A last test reads the
 * overlay in a scenario without a drag.
 */
#include "scenario/Runner.h"
#include "tests/modules/windows/Printing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A drag into the left-half zone; each row adds the line that must fail and its message.
const char* const scene = "screen main frame 0 0 1440 900 visible 0 60 1440 815\n"
                          "app 501 com.example.editor \"Editor\"\n"
                          "window w1 app 501 frame 200 200 600 400\n"
                          "front 501\n"
                          "press 400 210\n"
                          "drag 3 450 steps 10\n";

struct OverlayRow {
    // Used as the gtest parameter name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    const char* line;
    const char* message; // empty: the line passes
};

class SnapOverlayExpectation : public ::testing::TestWithParam<OverlayRow> {};

TEST_P(SnapOverlayExpectation, ComparesTheLastRequestedFrameAndTheCounts) {
    const OverlayRow& row = GetParam();
    // The scene has six lines, each ended by a newline, so the row's line is the seventh. The
    // "t.scn:7: " prefix below depends on that; adding a line to the scene means changing it.
    const scenario::RunResult result = scenario::Runner().runText(
        QStringLiteral("t.scn"), QString::fromUtf8(scene) + QString::fromUtf8(row.line) + u'\n');
    if (*row.message == 0) {
        EXPECT_TRUE(result.passed) << result.message.toStdString();
    } else {
        EXPECT_FALSE(result.passed);
        EXPECT_EQ(result.message, QStringLiteral("t.scn:7: ") + QString::fromUtf8(row.message));
    }
}

// The left half of the visible area is 0 60 720 815, which inset by 6 gives 6 66 708 803. A
// difference of 0.01 passes while 800 against 803 fails. Ten drag steps inside one zone count as
// shown once and moved 0 times. The count rows carry the right frame, so the count alone fails
// them.
INSTANTIATE_TEST_SUITE_P(
    Rows, SnapOverlayExpectation,
    ::testing::Values(OverlayRow{"frame", "expect overlay 6 66 708 803", ""},
                      OverlayRow{"withinTolerance", "expect overlay 6.01 65.99 708 803 shown 1 moved 0", ""},
                      OverlayRow{"wrongFrame", "expect overlay 6 66 708 800",
                                 "expected overlay 6 66 708 800, found 6 66 708 803"},
                      OverlayRow{"notHidden", "expect overlay hidden",
                                 "expected overlay hidden, found 6 66 708 803"},
                      OverlayRow{"shownCount", "expect overlay 6 66 708 803 shown 2",
                                 "expected the overlay shown 2 times, found 1"},
                      OverlayRow{"movedCount", "expect overlay 6 66 708 803 moved 1",
                                 "expected the overlay moved 1 times, found 0"},
                      OverlayRow{"unknownOption", "expect overlay hidden twice",
                                 "expected shown or moved, found \"twice\""}),
    [](const auto& row) { return std::string(row.param.name); });

// With no drag the overlay must still be readable: hidden, with both counts at 0.
TEST(SnapOverlayExpectationBeforeAnyDrag, ReadsHiddenWithNoCounts) {
    const scenario::RunResult result = scenario::Runner().runText(
        QStringLiteral("t.scn"), QStringLiteral("screen main frame 0 0 1440 900 visible "
                                                "0 60 1440 815\n"
                                                "expect overlay hidden shown 0 moved 0\n"));
    EXPECT_TRUE(result.passed) << result.message.toStdString();
}

} // namespace
