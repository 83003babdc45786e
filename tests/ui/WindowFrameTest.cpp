/*
 * Checks how window frames are saved and restored through WindowFrame. The first part covers the
 * text form, from a rectangle to four integers and back, with unusable text giving no value. The
 * second part feeds a saved frame, or none, to placement() on a simulated pair of screens and
 * checks the rectangle that comes out.
 */
#include "ui/WindowFrame.h"
#include "tests/ui/Printing.h"

#include <gtest/gtest.h>

namespace {

// The negative x matters: a window left of the primary screen has to survive the round trip.
TEST(WindowFrameTest, KeyAndTextRoundTrip) {
    EXPECT_EQ(WindowFrame::key(QStringLiteral("VelmoraMain")), QStringLiteral("window.frame.VelmoraMain"));
    const QRect frame(-120, 45, 900, 640);
    EXPECT_EQ(WindowFrame::encode(frame), QStringLiteral("-120 45 900 640"));
    EXPECT_EQ(WindowFrame::decode(WindowFrame::encode(frame)), frame);
}

struct BadText {
    const char* name;
    const char* text;
};

// Names the row in CTest's listing instead of dumping its bytes.
void PrintTo(const BadText& row, std::ostream* out) {
    *out << row.name;
}

class WindowFrameDecodeTest : public ::testing::TestWithParam<BadText> {};

TEST_P(WindowFrameDecodeTest, RejectsTextThatIsNotAFrame) {
    EXPECT_EQ(WindowFrame::decode(QString::fromLatin1(GetParam().text)), std::nullopt);
}

// Each row breaks one rule: number count, integers only, or a size above zero.
INSTANTIATE_TEST_SUITE_P(Texts, WindowFrameDecodeTest,
                         ::testing::Values(BadText{"empty", ""}, BadText{"three", "1 2 3"},
                                           BadText{"five", "1 2 3 4 5"}, BadText{"word", "1 2 wide 4"},
                                           BadText{"zeroWidth", "1 2 0 4"},
                                           BadText{"negativeHeight", "1 2 3 -4"},
                                           BadText{"fraction", "1.5 2 3 4"}),
                         [](const auto& row) { return std::string(row.param.name); });

class WindowFramePlacementTest : public ::testing::Test {
protected:
    const QSize size{860, 600};
    const QSize minimum{760, 540};
    const QRect primary{0, 25, 1440, 875};
    // The second screen spans x 1440 to 2519 and starts above the primary one, at y -200.
    const QList<QRect> screens{primary, QRect(1440, -200, 1080, 1920)};
};

TEST_F(WindowFramePlacementTest, NothingSavedCentresOnThePrimaryScreen) {
    const QRect frame = WindowFrame::placement(std::nullopt, size, minimum, screens, primary);
    EXPECT_EQ(frame.size(), size);
    EXPECT_EQ(frame.center(), primary.center());
}

TEST_F(WindowFramePlacementTest, SavedFrameOnAnyScreenIsRestored) {
    const QRect onSecond(1500, 300, 800, 700);
    EXPECT_EQ(WindowFrame::placement(onSecond, size, minimum, screens, primary), onSecond);
}

TEST_F(WindowFramePlacementTest, SavedFrameOffEveryScreenIsCentredWithTheDefaultSize) {
    // x 4000 lies beyond the right edge of both screens, so neither the saved position nor the
    // saved size is kept.
    const QRect gone(4000, 3000, 800, 700);
    const QRect frame = WindowFrame::placement(gone, size, minimum, screens, primary);
    EXPECT_EQ(frame.size(), size);
    EXPECT_EQ(frame.center(), primary.center());
}

// Width 500 rises to 760 and height 300 to 540, while the top left corner stays at (10, 40).
TEST_F(WindowFramePlacementTest, SavedFrameBelowTheMinimumGrows) {
    EXPECT_EQ(WindowFrame::placement(QRect(10, 40, 500, 300), size, minimum, screens, primary),
              QRect(10, 40, 760, 540));
}

} // namespace
