/*
 * Drives the editor's model through press, move and release calls and checks the selection, the
 * markups and the text draft that result. A gesture is a run of dragChanged calls with the same
 * start point, closed by dragEnded; what it does depends on the tool, the selection and the
 * markups already there. Selections and pointer positions are in points, while markups and
 * rendered images are in pixels, so the scale passed to open matters. The clipboard is simulated
 * and the clock virtual, so a test decides when scheduled work runs.
 */
#include "modules/screenshots/editor/OverlayModel.h"
#include "core/Log.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "platform/PixelImageQt.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimCapture.h"
#include "tests/support/TestHost.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns a rectangle into text so that an absent one can be compared too. std::to_string prints six
// decimals, which also absorbs rounding: 153.01 - 150 isn't exactly 3.01 but prints as 3.010000.
std::string describe(const std::optional<Rect>& r) {
    if (!r)
        return "none";
    return "(" + std::to_string(r->x) + ", " + std::to_string(r->y) + ", " + std::to_string(r->width) + ", " +
           std::to_string(r->height) + ")";
}

// An editor over an 800 × 600 point screen at `scale`, whose image shows its own pixel coordinates
// in red and green, with the log lines and the closes recorded.
class EditorModel : public ::testing::Test {
protected:
    EditorModel() {
        Log::setObserver([this](const QString& line) { log.append(line); });
    }
    // The observer appends to log, which is destroyed before the model; clearing it here keeps a
    // late log line from reaching a dead list.
    ~EditorModel() override { Log::setObserver({}); }

    // Replaces the previous model. The windows are in points and ordered front to back, while the
    // image is in pixels: at scale 2 it is 1600 × 1200.
    OverlayModel& open(double scale = 1, std::vector<Rect> windows = {}) {
        const int w = int(800 * scale);
        const int h = int(600 * scale);
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb(x % 256, y % 256, 0));
        }
        model = std::make_unique<OverlayModel>(image, scale, Size{800, 600}, std::move(windows),
                                               OverlayModel::Output{pasteboard, clock, settings.folder}, 7);
        model->setClose([this] { ++closes; });
        return *model;
    }

    // A press at `from`, a move through every point of `path`, and the release at the last one.
    void gesture(Point from, std::vector<Point> path = {}) {
        // The press is a change whose current point equals its start, which is how the model first
        // hears of a gesture.
        model->dragChanged(from, from);
        for (Point p : path)
            model->dragChanged(from, p);
        model->dragEnded(from, path.empty() ? from : path.back());
    }

    // A drawn markup of `tool` from `from` to `to` inside the selection.
    void drawWith(MarkupTool tool, Point from, Point to) {
        model->setTool(tool);
        gesture(from, {to});
    }

    // These members stand before the model because members are destroyed in reverse order, so what
    // the model was given outlives it.
    TestHost host;
    ScreenshotSettings settings{*host.defaults, host.home()};
    VirtualScheduler clock;
    sim::SimPasteboard pasteboard;
    std::unique_ptr<OverlayModel> model;
    QStringList log;
    int closes = 0;
};

struct ClickRow {
    const char* name;
    std::vector<Rect> windows;
    Point start;
    Point end;
    std::optional<Rect> expected;
};

class EditorClick : public EditorModel, public ::testing::WithParamInterface<ClickRow> {};

// A move of up to 3 points counts as a click and takes the first window under it, cut to the
// screen: the 300 × 300 window at (700, 500) gives 100 × 100. Beyond 3 points the press and the
// pointer span an area, with the pointer clamped first, so (900, -50) becomes (800, 0). A new area
// isn't held to a minimum size: 3.01 × 0 survives the release.
TEST_P(EditorClick, selectsAWindowOrAnAreaFromAPressOnNothing) {
    const ClickRow& row = GetParam();
    open(1, row.windows);
    gesture(row.start, {row.end});
    EXPECT_EQ(describe(model->selection()), describe(row.expected));
    EXPECT_FALSE(model->hoverWindow().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditorClick,
    ::testing::Values(
        ClickRow{"clickOverWindow", {{100, 100, 300, 200}}, {150, 150}, {150, 150}, Rect{100, 100, 300, 200}},
        ClickRow{"clickOverWindowOffScreen",
                 {{700, 500, 300, 300}},
                 {750, 550},
                 {750, 550},
                 Rect{700, 500, 100, 100}},
        ClickRow{"clickOverFrontMost",
                 {{100, 100, 50, 50}, {0, 0, 400, 400}},
                 {120, 120},
                 {120, 120},
                 Rect{100, 100, 50, 50}},
        ClickRow{"clickOverNothing", {{100, 100, 300, 200}}, {50, 50}, {50, 50}, std::nullopt},
        ClickRow{
            "threePointsIsAClick", {{100, 100, 300, 200}}, {150, 150}, {153, 150}, Rect{100, 100, 300, 200}},
        ClickRow{"moreThanThreeIsASelection",
                 {{100, 100, 300, 200}},
                 {150, 150},
                 {153.01, 150},
                 Rect{150, 150, 3.01, 0}},
        ClickRow{"dragOutsideTheScreenIsClamped", {}, {700, 500}, {900, -50}, Rect{700, 0, 100, 500}}),
    [](const auto& row) { return std::string(row.param.name); });

// Both windows lie under (120, 120), and the order of the list decides. A hover without a point
// clears the highlight.
TEST_F(EditorModel, hoverPicksTheFirstWindowUnderThePointerOnlyWithoutASelection) {
    open(1, {{100, 100, 50, 50}, {0, 0, 400, 400}});
    model->hover(Point{120, 120});
    EXPECT_EQ(describe(model->hoverWindow()), describe(Rect{100, 100, 50, 50}));
    model->hover(Point{300, 300});
    EXPECT_EQ(describe(model->hoverWindow()), describe(Rect{0, 0, 400, 400}));
    model->hover(std::nullopt);
    EXPECT_FALSE(model->hoverWindow());
    model->setSelection(Rect{10, 10, 20, 20});
    model->hover(Point{300, 300});
    EXPECT_FALSE(model->hoverWindow());
}

// The pointer was last seen over the large window, while the press falls on the small one in
// front; the highlighted window wins.
TEST_F(EditorModel, aClickPicksTheHoveredWindowFirst) {
    open(1, {{100, 100, 50, 50}, {0, 0, 400, 400}});
    model->hover(Point{300, 300});
    gesture({120, 120});
    EXPECT_EQ(describe(model->selection()), describe(Rect{0, 0, 400, 400}));
}

struct HandleRow {
    const char* name;
    double offset;
    std::optional<MarkupTool> tool;
    bool resizes;
};

class EditorHandleReach : public EditorModel, public ::testing::WithParamInterface<HandleRow> {};

// The reach is measured along each axis and excludes 9 itself: with 8.9 on both axes the straight
// distance is about 12.6, yet the corner is caught. The handle is tried before the tool, so even
// the text tool resizes from a press just outside the selection.
TEST_P(EditorHandleReach, grabsTheCornerWithinNinePointsWhateverTheTool) {
    const HandleRow& row = GetParam();
    open();
    model->setSelection(Rect{100, 100, 200, 100});
    model->setTool(row.tool);
    const Point press{100 + row.offset, 100 + row.offset};
    model->dragChanged(press, press);
    // The corner goes to the pointer itself, not by the distance moved: from (50, 60) to the fixed
    // corner (300, 200) is 250 × 140.
    model->dragChanged(press, {50, 60});
    if (row.resizes) {
        EXPECT_EQ(describe(model->selection()), describe(Rect{50, 60, 250, 140}));
    } else {
        EXPECT_EQ(describe(model->selection()), describe(Rect{100, 100, 200, 100}));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorHandleReach,
                         ::testing::Values(HandleRow{"arrowAt8_9", 8.9, MarkupTool::arrow, true},
                                           HandleRow{"arrowAt9", 9, MarkupTool::arrow, false},
                                           HandleRow{"noToolAt8_9", 8.9, std::nullopt, true},
                                           HandleRow{"textAtMinus8_9", -8.9, MarkupTool::text, true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The result is given twice because a selection that is too small survives the drag and is dropped
// only at the release.
struct ResizeRow {
    const char* name;
    OverlayModel::Handle handle;
    Point to;
    std::optional<Rect> whileDragging;
    std::optional<Rect> afterRelease;
};

class EditorResize : public EditorModel, public ::testing::WithParamInterface<ResizeRow> {};

// A handle moves only its own edges, so the top one ignores the pointer's x. An edge dragged past
// the opposite one swaps with it: left at 350 with right at 300 gives x 300 and width 50. The
// release removes a selection 3 points wide or high and keeps one 4 points wide.
TEST_P(EditorResize, movesTheHandlesEdgesAndNormalises) {
    const ResizeRow& row = GetParam();
    open();
    const Rect initial{100, 100, 200, 100};
    model->setSelection(initial);
    const Point anchor = OverlayModel::point(row.handle, initial);
    model->dragChanged(anchor, anchor);
    model->dragChanged(anchor, row.to);
    EXPECT_EQ(describe(model->selection()), describe(row.whileDragging));
    model->dragEnded(anchor, row.to);
    EXPECT_EQ(describe(model->selection()), describe(row.afterRelease));
}

using H = OverlayModel::Handle;
INSTANTIATE_TEST_SUITE_P(
    Rows, EditorResize,
    ::testing::Values(
        ResizeRow{"leftPastRightFlips", H::l, {350, 170}, Rect{300, 100, 50, 100}, Rect{300, 100, 50, 100}},
        ResizeRow{"topMovesOnlyTheTop", H::t, {10, 50}, Rect{100, 50, 200, 150}, Rect{100, 50, 200, 150}},
        ResizeRow{
            "bottomRightFollows", H::br, {400, 300}, Rect{100, 100, 300, 200}, Rect{100, 100, 300, 200}},
        ResizeRow{
            "topLeftPastBottomRight", H::tl, {320, 250}, Rect{300, 200, 20, 50}, Rect{300, 200, 20, 50}},
        ResizeRow{"threeWideIsRemoved", H::r, {103, 150}, Rect{100, 100, 3, 100}, std::nullopt},
        ResizeRow{"threeHighIsRemoved", H::b, {150, 103}, Rect{100, 100, 200, 3}, std::nullopt},
        ResizeRow{"fourWideStays", H::r, {104, 150}, Rect{100, 100, 4, 100}, Rect{100, 100, 4, 100}},
        ResizeRow{
            "clampedToTheScreen", H::br, {900, 700}, Rect{100, 100, 700, 500}, Rect{100, 100, 700, 500}}),
    [](const auto& row) { return std::string(row.param.name); });

// No move follows the press: the corner jumps from (300, 200) to the pointer, 5 points away on
// each axis.
TEST_F(EditorModel, aPressNearACornerMovesThatCornerAtOnce) {
    open();
    model->setSelection(Rect{100, 100, 200, 100});
    model->dragChanged({305, 205}, {305, 205});
    EXPECT_EQ(describe(model->selection()), describe(Rect{100, 100, 205, 105}));
}

// The offset from press to pointer, here -650 and 10, is added to the origin, which is then
// clamped with the size kept. x stops at 0 on one side; on the other the origin stops at 800 - 200
// = 600 and 600 - 100 = 500.
TEST_F(EditorModel, movingAgainstAnEdgeStopsThereWithoutShrinking) {
    open();
    model->setSelection(Rect{100, 100, 200, 100});
    model->dragChanged({150, 150}, {150, 150});
    model->dragChanged({150, 150}, {-500, 160});
    EXPECT_EQ(describe(model->selection()), describe(Rect{0, 110, 200, 100}));
    model->dragChanged({150, 150}, {2000, 2000});
    EXPECT_EQ(describe(model->selection()), describe(Rect{600, 500, 200, 100}));
    model->dragEnded({150, 150}, {2000, 2000});
    EXPECT_EQ(describe(model->selection()), describe(Rect{600, 500, 200, 100}));
}

// With a markup present, neither a drag nor a click over the window at (500, 300) starts a new
// selection, with or without a tool.
TEST_F(EditorModel, afterAnArrowADragOutsideTheSelectionDoesNothing) {
    open(1, {{500, 300, 200, 200}});
    model->setSelection(Rect{100, 100, 200, 100});
    drawWith(MarkupTool::arrow, {150, 150}, {250, 180});
    ASSERT_EQ(model->markups().size(), 1u);
    for (auto tool : {std::optional<MarkupTool>(MarkupTool::arrow), std::optional<MarkupTool>()}) {
        model->setTool(tool);
        gesture({400, 400}, {{600, 500}});
        gesture({550, 350});
        EXPECT_EQ(describe(model->selection()), describe(Rect{100, 100, 200, 100}));
        EXPECT_EQ(model->markups().size(), 1u);
    }
}

// Markups outlive the selection they were drawn in and block a new one until the last of them is
// undone.
TEST_F(EditorModel, withMarkupsAndNoSelectionPressesDoNothingUntilUndoRemovedThemAll) {
    open(1, {{500, 300, 200, 200}});
    model->setSelection(Rect{100, 100, 200, 100});
    drawWith(MarkupTool::rect, {150, 150}, {250, 180});
    drawWith(MarkupTool::line, {120, 120}, {200, 120});
    model->setTool(std::nullopt);
    // Drags the middle of the right edge to x 101, which leaves 1 point of width, so the release
    // removes the selection but not the markups.
    gesture({300, 150}, {{101, 150}});
    ASSERT_FALSE(model->selection());
    gesture({10, 10}, {{300, 300}});
    gesture({550, 350});
    EXPECT_FALSE(model->selection());
    EXPECT_EQ(model->markups().size(), 2u);
    model->undo();
    gesture({10, 10}, {{300, 300}});
    EXPECT_FALSE(model->selection());
    model->undo();
    gesture({10, 10}, {{300, 300}});
    EXPECT_EQ(describe(model->selection()), describe(Rect{10, 10, 290, 290}));
}

struct DrawRow {
    const char* name;
    double scale;
    MarkupTool tool;
    std::vector<Point> path; // after the press at (100, 100)
    size_t kept;
};

class EditorDraw : public EditorModel, public ::testing::WithParamInterface<DrawRow> {};

// Lines and boxes need more than 3 points between their ends, measured straight and in points at
// either scale: 2 × 2 is about 2.83 and is dropped, 2.2 × 2.2 is about 3.11 and stays. The pen
// keeps a stroke after a single move of 1 point but drops a bare press.
TEST_P(EditorDraw, keepsOnlyMarkupsLongerThanAClick) {
    const DrawRow& row = GetParam();
    open(row.scale);
    model->setSelection(Rect{50, 50, 300, 300});
    model->setTool(row.tool);
    gesture({100, 100}, row.path);
    EXPECT_EQ(model->markups().size(), row.kept);
    EXPECT_FALSE(model->current());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditorDraw,
    ::testing::Values(DrawRow{"penSinglePress", 2, MarkupTool::pen, {}, 0},
                      DrawRow{"penOneMove", 2, MarkupTool::pen, {{101, 100}}, 1},
                      DrawRow{"rect2x2On2x", 2, MarkupTool::rect, {{102, 102}}, 0},
                      DrawRow{"rect2_2x2_2On2x", 2, MarkupTool::rect, {{102.2, 102.2}}, 1},
                      DrawRow{"lineThreePointsOn1x", 1, MarkupTool::line, {{103, 100}}, 0},
                      DrawRow{"lineBeyondThreeOn1x", 1, MarkupTool::line, {{103.1, 100}}, 1},
                      DrawRow{"arrowClick", 1, MarkupTool::arrow, {}, 0},
                      DrawRow{"blurBox", 1, MarkupTool::blur, {{200, 200}}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

// Points are clamped into the selection and then multiplied by the scale: (400, 10) becomes (150,
// 50) and then (300, 100).
TEST_F(EditorModel, drawingKeepsPenPointsAndTheEndsOfOtherToolsClampedIntoTheSelectionInPixels) {
    open(2);
    model->setSelection(Rect{50, 50, 100, 100});
    model->setTool(MarkupTool::pen);
    // The press is 10 points in from the corner on both axes, just past the reach of the resize
    // handle, so it draws.
    model->dragChanged({60, 60}, {60, 60});
    model->dragChanged({60, 60}, {70, 80});
    model->dragChanged({60, 60}, {400, 10});
    ASSERT_TRUE(model->current());
    // The press yields its point twice, as the start and as the current position; each later
    // change appends one more.
    EXPECT_EQ(model->current()->points, (std::vector<Point>{{120, 120}, {120, 120}, {140, 160}, {300, 100}}));
    model->dragEnded({60, 60}, {400, 10});

    model->setTool(MarkupTool::highlight);
    model->dragChanged({60, 60}, {60, 60});
    model->dragChanged({60, 60}, {70, 80});
    model->dragChanged({60, 60}, {90, 0});
    // The highlight holds just two points and the second is overwritten, so (70, 80) leaves no
    // trace.
    EXPECT_EQ(model->current()->points, (std::vector<Point>{{120, 120}, {180, 100}}));
    EXPECT_NEAR(model->current()->color.alphaF(), 0.35, 1e-3);
    model->dragEnded({60, 60}, {90, 0});
    ASSERT_EQ(model->markups().size(), 2u);
    EXPECT_EQ(model->markups()[0].color.alpha(), 255);
    EXPECT_EQ(model->markups()[1].width, 4);
}

// The place of the text stays in points while typing and turns into pixels when committed: (100,
// 120) at scale 2 becomes (200, 240).
TEST_F(EditorModel, aTextClickPlacesTheTextAndAnotherOneCommitsItFirst) {
    open(2);
    model->setSelection(Rect{50, 50, 300, 300});
    model->setTool(MarkupTool::text);
    gesture({100, 120});
    ASSERT_TRUE(model->textPoint());
    EXPECT_EQ(*model->textPoint(), (Point{100, 120}));
    model->setTextDraft(QStringLiteral("привет"));
    // This click commits the first draft before it opens a new, empty one at its own place.
    gesture({200, 220});
    ASSERT_EQ(model->markups().size(), 1u);
    EXPECT_EQ(model->markups()[0].points, (std::vector<Point>{{200, 240}}));
    EXPECT_EQ(model->markups()[0].text, QStringLiteral("привет"));
    EXPECT_EQ(*model->textPoint(), (Point{200, 220}));
    EXPECT_TRUE(model->textDraft().isEmpty());
}

struct TextRow {
    const char* name;
    const char16_t* typed;
    bool committed;
};

class EditorCommitText : public EditorModel, public ::testing::WithParamInterface<TextRow> {};

// A draft of nothing but whitespace, the no-break and em spaces included, adds no markup; one with
// a visible character is stored untrimmed. Typing ends in both cases.
TEST_P(EditorCommitText, skipsBlankTextsAndKeepsSurroundingSpaces) {
    open();
    model->setSelection(Rect{50, 50, 300, 300});
    model->setTool(MarkupTool::text);
    gesture({100, 100});
    const QString typed = QString::fromUtf16(GetParam().typed);
    model->setTextDraft(typed);
    model->commitText();
    EXPECT_FALSE(model->textPoint());
    EXPECT_TRUE(model->textDraft().isEmpty());
    // Asserted, not expected, because the check below indexes the first markup.
    ASSERT_EQ(model->markups().size(), GetParam().committed ? 1u : 0u);
    if (GetParam().committed) {
        EXPECT_EQ(model->markups()[0].text, typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorCommitText,
                         ::testing::Values(TextRow{"spaces", u"   ", false}, TextRow{"empty", u"", false},
                                           TextRow{"tabsAndNoBreakSpace", u"\t\u00a0 \u2003", false},
                                           TextRow{"wordWithSpaces", u"  слово  ", true},
                                           TextRow{"word", u"a", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// The first undo is spent on the draft, the second on the rectangle, and the third finds nothing
// and changes nothing. None of them touches the selection.
TEST_F(EditorModel, undoWhileTypingCancelsOnlyTheText) {
    open();
    model->setSelection(Rect{50, 50, 300, 300});
    drawWith(MarkupTool::rect, {100, 100}, {200, 200});
    model->setTool(MarkupTool::text);
    gesture({150, 150});
    model->setTextDraft(QStringLiteral("abc"));
    model->undo();
    EXPECT_FALSE(model->textPoint());
    EXPECT_EQ(model->markups().size(), 1u);
    model->undo();
    EXPECT_TRUE(model->markups().empty());
    model->undo();
    EXPECT_TRUE(model->markups().empty());
    EXPECT_EQ(describe(model->selection()), describe(Rect{50, 50, 300, 300}));
}

// Escape drops the draft instead of committing it, and the close callback runs only once there is
// no text left to cancel.
TEST_F(EditorModel, escapeWhileTypingCancelsAndTheSecondCloses) {
    open();
    model->setSelection(Rect{50, 50, 300, 300});
    model->setTool(MarkupTool::text);
    gesture({150, 150});
    model->setTextDraft(QStringLiteral("abc"));
    model->escape();
    EXPECT_FALSE(model->textPoint());
    EXPECT_TRUE(model->markups().empty());
    EXPECT_EQ(closes, 0);
    model->escape();
    EXPECT_EQ(closes, 1);
}

// Pressing the chosen tool again clears it, and leaving the text tool this way keeps the draft as
// a markup. Pressing a different tool just switches.
TEST_F(EditorModel, aToolButtonCommitsTheTextAndToggles) {
    open();
    model->setSelection(Rect{50, 50, 300, 300});
    model->pressTool(MarkupTool::text);
    gesture({150, 150});
    model->setTextDraft(QStringLiteral("abc"));
    model->pressTool(MarkupTool::text);
    EXPECT_FALSE(model->tool());
    EXPECT_EQ(model->markups().size(), 1u);
    model->pressTool(MarkupTool::pen);
    model->pressTool(MarkupTool::arrow);
    EXPECT_EQ(model->tool(), MarkupTool::arrow);
}

struct RenderRow {
    const char* name;
    double scale;
    Rect selection;
    int width;
    int height;
    QRgb firstPixel;
};

class EditorRender : public EditorModel, public ::testing::WithParamInterface<RenderRow> {};

TEST_P(EditorRender, cutsTheIntegralPixelRectangleOutOfTheImage) {
    const RenderRow& row = GetParam();
    open(row.scale);
    model->setSelection(row.selection);
    const std::optional<Screenshot> shot = model->renderSelection();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->image.width(), row.width);
    EXPECT_EQ(shot->image.height(), row.height);
    // The image encodes its own coordinates, so this colour tells where in the source the cut
    // began.
    EXPECT_EQ(shot->image.pixel(0, 0), row.firstPixel);
    // The point size follows the pixels really cut: 101 pixels at scale 2 give 50.5 points, not
    // the 50 selected.
    EXPECT_DOUBLE_EQ(shot->pointSize.width, row.width / row.scale);
    EXPECT_DOUBLE_EQ(shot->pointSize.height, row.height / row.scale);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditorRender,
    ::testing::Values(RenderRow{"sliverOn1x", 1, {10.3, 20, 0.4, 10}, 1, 10, qRgb(10, 20, 0)},
                      RenderRow{"plainOn1x", 1, {10, 20, 30, 40}, 30, 40, qRgb(10, 20, 0)},
                      RenderRow{"halfPointsOn2x", 2, {10.25, 20.5, 50, 25}, 101, 50, qRgb(20, 41, 0)},
                      RenderRow{
                          "clippedToTheImage", 1, {790, 590, 20, 20}, 10, 10, qRgb(790 % 256, 590 % 256, 0)}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EditorModel, renderingWithoutASelectionGivesNothingAndCopyStaysOpen) {
    open();
    EXPECT_FALSE(model->renderSelection());
    model->copyAndClose();
    model->saveAndClose();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(pasteboard.changeCount(), 0);
}

TEST_F(EditorModel, copyPutsTheResultOnTheClipboardLogsAndCloses) {
    open(2);
    model->setSelection(Rect{0, 0, 100, 50});
    model->copyAndClose();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(PixelImageQt::toQImage(pasteboard.image()).size(), QSize(200, 100));
    EXPECT_EQ(pasteboard.pointSize(), (Size{100, 50}));
    EXPECT_TRUE(log.contains(QStringLiteral("Скриншоты: скопировано 200×100")));
}

// Saving fills the clipboard as well, but the only log line must be the one about the file.
TEST_F(EditorModel, saveWritesTheFileCopiesAndClosesWithoutTheCopyLine) {
    host.defaults->setValue(QStringLiteral("shot.folder"), host.home() + QStringLiteral("/shots"));
    open();
    model->setSelection(Rect{0, 0, 100, 50});
    model->saveAndClose();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(pasteboard.image().isNull());
    // Runs the work that is due now on the virtual clock; the log is checked only after it.
    clock.advance(0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Скриншоты: сохранено ") + host.home()));
}

// Rendering has a side effect here: it commits the draft, which ends the typing and adds a markup.
TEST_F(EditorModel, rendersTheTextBeingTypedAsCommitted) {
    open();
    model->setSelection(Rect{0, 0, 300, 300});
    model->setTool(MarkupTool::text);
    gesture({50, 50});
    model->setTextDraft(QStringLiteral("Hi"));
    ASSERT_TRUE(model->renderSelection());
    EXPECT_FALSE(model->textPoint());
    EXPECT_EQ(model->markups().size(), 1u);
}

// The mosaic is made on demand, so pen strokes and their render must not cause it.
TEST_F(EditorModel, makesTheMosaicOnceAndOnlyForABlur) {
    open();
    model->setSelection(Rect{0, 0, 300, 300});
    drawWith(MarkupTool::pen, {10, 10}, {50, 50});
    model->dragChanged({10, 10}, {10, 10});
    model->dragChanged({10, 10}, {20, 20});
    model->dragEnded({10, 10}, {20, 20});
    ASSERT_TRUE(model->renderSelection());
    EXPECT_FALSE(model->needsPixelated());
    EXPECT_FALSE(model->hasMadePixelated());
    model->setTool(MarkupTool::blur);
    model->dragChanged({10, 10}, {10, 10});
    // A blur still being dragged already needs the mosaic, before it has become a finished markup.
    EXPECT_TRUE(model->needsPixelated());
    // The address is compared again after the render to see that both calls refer to the same
    // stored image and not to a copy.
    const QImage* first = &model->pixelated();
    model->dragEnded({10, 10}, {100, 100});
    ASSERT_TRUE(model->renderSelection());
    EXPECT_TRUE(model->hasMadePixelated());
    EXPECT_EQ(first, &model->pixelated());
    EXPECT_EQ(model->pixelated().size(), model->image().size());
}

// The handles run clockwise from the top left corner, and anchors must keep the order of
// allHandles because the two are matched by index. The last check passes the corners in reverse to
// see that they are put in order.
TEST(OverlayModelGeometry, handleAnchorsAndSpannedRectangles) {
    const Rect r{10, 20, 100, 50};
    const std::vector<Point> anchors{{10, 20},  {60, 20}, {110, 20}, {110, 45},
                                     {110, 70}, {60, 70}, {10, 70},  {10, 45}};
    for (size_t i = 0; i < OverlayModel::allHandles.size(); ++i)
        EXPECT_EQ(OverlayModel::point(OverlayModel::allHandles[i], r), anchors[i]) << "handle " << i;
    EXPECT_EQ(OverlayModel::rect({110, 70}, {10, 20}), r);
}

} // namespace
