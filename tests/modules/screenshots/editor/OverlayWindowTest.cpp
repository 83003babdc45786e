/*
 * Tests the editor with real Qt widgets: key and mouse events go to the window, its view, the text
 * field and the buttons, and the effect is read from the model, the simulated clipboard and the
 * recorded callbacks. The editor keeps one current overlay, which present creates and which
 * closing or a new capture retires. A retired overlay is deleted through Qt's deferred deletion,
 * so tests flush those events themselves before they check that it is gone.
 */
#include "modules/screenshots/editor/OverlayWindow.h"
#include "core/Localization.h"
#include "core/Log.h"
#include "modules/screenshots/ScreenshotSettings.h"
#include "modules/screenshots/editor/OverlayBars.h"
#include "modules/screenshots/editor/OverlayLayout.h"
#include "modules/screenshots/editor/OverlayView.h"
#include "modules/screenshots/editor/ScreenshotOverlay.h"
#include "platform/VirtualScheduler.h"
#include "sim/SimCapture.h"
#include "tests/support/TestHost.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Editors over an 800 × 600 point screen captured at 2×, with the application's answers recorded.
class EditorWindow : public ::testing::Test {
protected:
    // This runs while the members still exist, so the overlay goes away before the clipboard, the
    // clock and the counters that its callbacks use.
    ~EditorWindow() override {
        if (ScreenshotOverlay* open = editor.current())
            open->dismiss();
        flushDeletes();
    }

    // The callbacks capture this and read the members when called, so a test can change
    // settingsOpen after the editor has been built.
    OverlayEnvironment environment() {
        return {pasteboard,
                clock,
                settings.folder,
                [this] { return settingsOpen; },
                [this] { ++activations; },
                [this] { ++hides; }};
    }

    // One flat colour fills the image, so a painted result can be checked at a single pixel. The
    // returned reference lasts until the overlay has been closed or replaced and the deferred
    // deletes have run.
    ScreenshotOverlay& open(bool fullScreen = false) {
        QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(30, 60, 90));
        editor.present(image, Screen{{0, 0, 800, 600}, {0, 0, 800, 575}, 2, 1}, {{100, 100, 200, 150}},
                       fullScreen);
        return *editor.current();
    }

    // Naming the event type makes Qt deliver the pending deletions without a return to an event
    // loop.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Sends a key to a widget as the window system would and says whether something took it.
    static bool key(QWidget* target, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        // Sent directly, the event needs no keyboard focus, and a key that the target ignores goes
        // on to its parent widget. The call returns only after handling, so the accepted flag is
        // final.
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    }

    // Needs a selection that holds (150, 150) away from its handles, or the press would not open
    // the text. An empty string leaves the editor typing with an empty draft.
    static void typeInto(OverlayModel& model, const QString& text) {
        model.setTool(MarkupTool::text);
        model.dragChanged({150, 150}, {150, 150});
        model.dragEnded({150, 150}, {150, 150});
        model.setTextDraft(text);
    }

    TestHost host;
    VirtualScheduler clock;
    sim::SimPasteboard pasteboard;
    bool settingsOpen = false;
    int activations = 0;
    int hides = 0;
    // Declared before the editor, whose environment is built from this and the other members
    // during construction.
    ScreenshotSettings settings{*host.defaults, host.home()};
    // One editor shows every capture of a test, as the application's one does.
    OverlayEditor editor{environment()};
};

// The selection exists before any input and is in points: 1600 × 1200 pixels at scale 2 make 800 ×
// 600.
TEST_F(EditorWindow, coversTheScreenActivatesAndStartsWithTheWholeScreenForAFullScreenCapture) {
    ScreenshotOverlay& overlay = open(true);
    EXPECT_TRUE(overlay.window().isVisible());
    EXPECT_EQ(overlay.window().size(), QSize(800, 600));
    EXPECT_EQ(activations, 1);
    EXPECT_DOUBLE_EQ(overlay.model().scale(), 2);
    ASSERT_TRUE(overlay.model().selection());
    EXPECT_EQ(*overlay.model().selection(), (Rect{0, 0, 800, 600}));
}

// The key is accepted although it does nothing, so it isn't passed on. The flush comes before the
// guard check because a closed overlay would otherwise still exist.
TEST_F(EditorWindow, returnWithoutASelectionDoesNothingAndGoesNowhereElse) {
    ScreenshotOverlay& overlay = open();
    QPointer<ScreenshotOverlay> guard(&overlay);
    for (int code : {int(Qt::Key_Return), int(Qt::Key_Enter)})
        EXPECT_TRUE(key(&overlay.window(), code)) << code;
    flushDeletes();
    ASSERT_TRUE(guard);
    EXPECT_TRUE(overlay.window().isVisible());
    EXPECT_EQ(pasteboard.changeCount(), 0);
}

struct CopyKeyRow {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
};

class EditorCopyKey : public EditorWindow, public ::testing::WithParamInterface<CopyKeyRow> {};

// Command S is among the rows because saving copies too. The editor lets go of the overlay at
// once, while the object itself survives until the flush.
TEST_P(EditorCopyKey, copiesTheSelectionAndCloses) {
    ScreenshotOverlay& overlay = open();
    QPointer<ScreenshotOverlay> guard(&overlay);
    overlay.model().setSelection(Rect{10, 10, 100, 50});
    // On macOS Qt reports the Command key as ControlModifier.
    EXPECT_TRUE(key(overlay.window().view(), GetParam().key, GetParam().modifiers));
    EXPECT_FALSE(pasteboard.image().isNull());
    EXPECT_EQ(pasteboard.pointSize(), (Size{100, 50}));
    EXPECT_EQ(editor.current(), nullptr);
    EXPECT_EQ(hides, 1);
    flushDeletes();
    EXPECT_FALSE(guard);
}

INSTANTIATE_TEST_SUITE_P(Rows, EditorCopyKey,
                         ::testing::Values(CopyKeyRow{"return", Qt::Key_Return, Qt::NoModifier},
                                           CopyKeyRow{"keypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                                           CopyKeyRow{"commandC", Qt::Key_C, Qt::ControlModifier},
                                           CopyKeyRow{"commandS", Qt::Key_S, Qt::ControlModifier}),
                         [](const auto& row) { return std::string(row.param.name); });

// A key that comes back unaccepted was left alone by the editor. The rectangle is drawn first so
// that an undo carried out by mistake would show in the count.
TEST_F(EditorWindow, commandKeysWhileTypingAreLeftToTheDefaultHandling) {
    ScreenshotOverlay& overlay = open();
    OverlayModel& model = overlay.model();
    model.setSelection(Rect{10, 10, 300, 300});
    model.setTool(MarkupTool::rect);
    // (20, 20) is 10 points from the selection's corner on both axes, just past the reach of its
    // resize handle, so the press draws.
    model.dragChanged({20, 20}, {20, 20});
    model.dragChanged({20, 20}, {120, 120});
    model.dragEnded({20, 20}, {120, 120});
    typeInto(model, QStringLiteral("abc"));
    for (int code : {int(Qt::Key_C), int(Qt::Key_S), int(Qt::Key_Z)})
        EXPECT_FALSE(key(&overlay.window(), code, Qt::ControlModifier)) << code;
    EXPECT_TRUE(model.isTyping());
    EXPECT_EQ(model.markups().size(), 1u);
    EXPECT_EQ(pasteboard.changeCount(), 0);
    EXPECT_EQ(editor.current(), &overlay);
}

TEST_F(EditorWindow, commandZUndoesTheLastMarkup) {
    ScreenshotOverlay& overlay = open();
    OverlayModel& model = overlay.model();
    model.setSelection(Rect{10, 10, 300, 300});
    model.setTool(MarkupTool::line);
    model.dragChanged({20, 20}, {20, 20});
    model.dragChanged({20, 20}, {120, 120});
    model.dragEnded({20, 20}, {120, 120});
    ASSERT_EQ(model.markups().size(), 1u);
    EXPECT_TRUE(key(overlay.window().view(), Qt::Key_Z, Qt::ControlModifier));
    EXPECT_TRUE(model.markups().empty());
}

// Return in the field must only commit the text; if it also acted as the editor's own Return, it
// would copy the selection and close.
TEST_F(EditorWindow, theTextFieldSubmitsOnReturnAndEscapeCancelsThenCloses) {
    ScreenshotOverlay& overlay = open();
    OverlayModel& model = overlay.model();
    model.setSelection(Rect{10, 10, 300, 300});
    typeInto(model, QString());
    OverlayTextField* field = overlay.window().view()->textField();
    ASSERT_TRUE(field->isVisible());
    // The field sits 3 points left of and above the clicked point (150, 150).
    EXPECT_EQ(field->pos(), QPoint(147, 147));
    QTest::keyClicks(field, QStringLiteral("hi"));
    // The typed text is in the model's draft before Return is pressed.
    EXPECT_EQ(model.textDraft(), QStringLiteral("hi"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(model.markups().size(), 1u);
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(editor.current(), &overlay);

    typeInto(model, QStringLiteral("x"));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(model.isTyping());
    EXPECT_EQ(model.markups().size(), 1u);
    EXPECT_EQ(editor.current(), &overlay);
    // With no text left to cancel, this second Escape closes the editor.
    EXPECT_TRUE(key(overlay.window().view(), Qt::Key_Escape));
    EXPECT_EQ(editor.current(), nullptr);
    EXPECT_EQ(pasteboard.changeCount(), 0);
}

// The application is hidden on close only if the settings window isn't open at that moment, so the
// answer has to be asked at each close and not kept from construction.
TEST_F(EditorWindow, closingWithTheSettingsWindowOpenLeavesTheApplicationActive) {
    settingsOpen = true;
    open().model().close();
    EXPECT_EQ(hides, 0);
    settingsOpen = false;
    open().model().close();
    EXPECT_EQ(hides, 1);
}

// The first overlay is hidden as soon as the second is presented, but its object is gone only
// after the flush.
TEST_F(EditorWindow, aSecondCaptureReplacesTheEditor) {
    QPointer<ScreenshotOverlay> first(&open());
    ScreenshotOverlay& second = open();
    EXPECT_EQ(editor.current(), &second);
    EXPECT_FALSE(first->window().isVisible());
    flushDeletes();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second.window().isVisible());
}

// The selection ends at the screen's right edge, so the tools bar goes to its left, at 500 - 8 -
// 56 = 436. The actions bar is held 4 points from that edge, at 800 - 470 - 4 = 326.
TEST_F(EditorWindow, aDragOnTheViewSelectsAndShowsTheBarsBesideIt) {
    ScreenshotOverlay& overlay = open();
    OverlayView* view = overlay.window().view();
    EXPECT_FALSE(view->toolsBar()->isVisible());
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(500, 100));
    QTest::mouseMove(view, QPoint(650, 200));
    QTest::mouseMove(view, QPoint(800, 300));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(800, 300));
    ASSERT_TRUE(overlay.model().selection());
    const Rect selection = *overlay.model().selection();
    EXPECT_EQ(selection, (Rect{500, 100, 300, 200}));
    EXPECT_TRUE(view->toolsBar()->isVisible());
    const Point tools = OverlayLayout::toolsBarOrigin(selection, {800, 600});
    EXPECT_EQ(view->toolsBar()->pos(), QPoint(int(tools.x), int(tools.y)));
    EXPECT_EQ(view->toolsBar()->pos(), QPoint(436, 100));
    EXPECT_EQ(view->actionsBar()->pos(), QPoint(326, 308));
    EXPECT_EQ(view->actionsBar()->size(), QSize(470, 44));
    // Everything fits the fixed frame in every language: nothing squeezed below its size, the last
    // button ending inside the padding.
    for (const char* language : {"ru", "en", "pl"}) {
        SCOPED_TRACE(language);
        // Set before the bar is built, so that its texts are made in this language.
        host.defaults->setValue(Lang::key, QString::fromLatin1(language));
        ActionsBar bar(overlay.model());
        bar.setFixedSize(470, 44);
        // This bar is never shown, so its layout has to be run by hand before the geometry below
        // means anything.
        bar.layout()->activate();
        EXPECT_LE(bar.layout()->minimumSize().width(), 470);
        // QRect's right() is x + width - 1, hence the + 1; ending at 460 leaves 10 points of
        // padding.
        EXPECT_LE(bar.closeButton()->geometry().right() + 1, 460);
        EXPECT_GE(bar.copyButton()->width(), bar.copyButton()->sizeHint().width());
        for (const BarButton* dot : bar.colorButtons())
            EXPECT_EQ(dot->size(), QSize(16, 16));
    }
}

TEST_F(EditorWindow, toolButtonsToggleAndUndoIsEnabledOnlyWithSomethingToUndo) {
    ScreenshotOverlay& overlay = open();
    OverlayModel& model = overlay.model();
    model.setSelection(Rect{10, 10, 300, 300});
    ToolsBar* tools = overlay.window().view()->toolsBar();
    EXPECT_FALSE(tools->undoButton()->isEnabled());
    tools->toolButton(MarkupTool::arrow)->click();
    EXPECT_EQ(model.tool(), MarkupTool::arrow);
    EXPECT_TRUE(tools->toolButton(MarkupTool::arrow)->isSelected());
    tools->toolButton(MarkupTool::arrow)->click();
    EXPECT_FALSE(model.tool());
    // An empty draft is enough to enable undo, because undo would cancel the typing.
    typeInto(model, QString());
    EXPECT_TRUE(tools->undoButton()->isEnabled());
    ActionsBar* actions = overlay.window().view()->actionsBar();
    actions->colorButtons()[4]->click();
    actions->widthButtons()[2]->click();
    EXPECT_EQ(model.width(), 8);
    EXPECT_TRUE(actions->colorButtons()[4]->isSelected());
    EXPECT_FALSE(actions->colorButtons()[0]->isSelected());
    actions->closeButton()->click();
    EXPECT_EQ(editor.current(), nullptr);
}

// (200, 150) lies in the selection and keeps the image's colour. (600, 500) lies outside and is
// painted at 0.55 of it, so red is 30 × 0.55 = 16.5, with 1.5 allowed for rounding.
TEST_F(EditorWindow, paintsTheImageClearInsideTheSelectionAndDimmedOutside) {
    ScreenshotOverlay& overlay = open();
    overlay.model().setSelection(Rect{100, 100, 200, 100});
    QImage shot(800, 600, QImage::Format_ARGB32_Premultiplied);
    overlay.window().view()->render(&shot);
    EXPECT_EQ(shot.pixelColor(200, 150), QColor(30, 60, 90));
    const QColor dimmed = shot.pixelColor(600, 500);
    EXPECT_NEAR(dimmed.red(), 30 * 0.55, 1.5);
    EXPECT_NEAR(dimmed.blue(), 90 * 0.55, 1.5);
}

// The long-lived view may reuse what it cached in earlier paints, while a new view of the same
// model starts with nothing cached. Equal images mean that no stale part was left on screen.
TEST_F(EditorWindow, aRepaintFromTheCachesMatchesAFreshPaintAfterMovesDrawingAndUndo) {
    ScreenshotOverlay& overlay = open();
    OverlayModel& model = overlay.model();
    OverlayView* view = overlay.window().view();
    const auto paint = [](QWidget* widget) {
        QImage shot(1600, 1200, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(2);
        widget->render(&shot);
        return shot;
    };
    const auto fresh = [&] {
        OverlayView other(model);
        // A view made without a window doesn't get the screen's size by itself, and with another
        // size the images could not match.
        other.resize(view->size());
        return paint(&other);
    };
    model.setSelection(Rect{100, 100, 200, 100});
    // Painted only to fill the caches for the first selection; the picture itself is dropped.
    paint(view);
    model.setSelection(Rect{130, 90, 250, 150});
    EXPECT_EQ(paint(view), fresh()) << "moved";
    model.setTool(MarkupTool::rect);
    model.dragChanged({140, 100}, {140, 100});
    model.dragChanged({140, 100}, {300, 200});
    model.dragEnded({140, 100}, {300, 200});
    model.setTool(MarkupTool::highlight);
    model.dragChanged({150, 150}, {150, 150});
    model.dragChanged({150, 150}, {250, 180});
    model.dragEnded({150, 150}, {250, 180});
    ASSERT_EQ(model.markups().size(), 2u);
    EXPECT_EQ(paint(view), fresh()) << "drawn";
    // Both changes come before a single paint, so the caches have to lose the undone markup and
    // follow the selection together.
    model.undo();
    model.setSelection(Rect{120, 95, 250, 150});
    EXPECT_EQ(paint(view), fresh()) << "undone and moved";
}

} // namespace
