/*
 * Tests the Windows settings page through its widgets and the stored defaults behind them. Clicks
 * on the page must reach the defaults, and changes made to the defaults from outside must reach
 * the page. Other tests compare the zone and shortcut rows with the SnapAction table, and check
 * texts, colours and language. The small drawing widgets, SnapPreview and KeyCap, are tested by
 * themselves at the end.
 */
#include "modules/windows/page/WindowsPage.h"
#include "modules/windows/page/KeyCap.h"
#include "modules/windows/page/SnapPreview.h"

#include "core/Localization.h"
#include "platform/KeyNames.h"
#include "tests/modules/windows/Printing.h"
#include "tests/support/Readability.h"
#include "tests/support/TestHost.h"
#include "ui/FormSection.h"
#include "ui/SystemColors.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowsPageTest : public ::testing::Test {
protected:
    // Builds the page on the first call, not in the fixture's constructor, so a test can store
    // defaults beforehand and have the page start from them. Later calls return the same page.
    WindowsPage& page() {
        if (!page_)
            page_ = std::make_unique<WindowsPage>(*host.defaults);
        return *page_;
    }
    // findChildren searches the whole subtree, so nested labels are included, and hidden ones too.
    static QStringList labelTexts(const QWidget* widget) {
        QStringList texts;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            texts.append(label->text());
        return texts;
    }

    // Declared first and so destroyed last: settings and the page are both built on its defaults.
    TestHost host;
    // A second way into the same defaults, used to change a setting without touching the page's
    // own widgets.
    WindowSettings settings{*host.defaults};
    std::unique_ptr<WindowsPage> page_;
};

TEST_F(WindowsPageTest, ZoneRowsDimWhileDragSnappingIsOffWithoutHiding) {
    ASSERT_EQ(page().zoneRows().size(), 8u);
    for (const QWidget* row : page().zoneRows())
        EXPECT_DOUBLE_EQ(WindowsPage::opacityOf(row), 1.0);
    // Drag snapping starts on, so one click turns it off.
    page().dragSwitch()->click();
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("snap.drag")), false);
    for (const QWidget* row : page().zoneRows()) {
        EXPECT_DOUBLE_EQ(WindowsPage::opacityOf(row), 0.4) << row->objectName().toStdString();
        // isHidden reports a row hidden on its own account. isVisible would be false for each row
        // anyway, since the page is not shown in this test.
        EXPECT_FALSE(row->isHidden());
    }
    // Turned back on elsewhere, the rows brighten again.
    settings.dragSnap.set(true);
    EXPECT_DOUBLE_EQ(WindowsPage::opacityOf(page().zoneRows().front()), 1.0);
}

// The value is stored before the first page() call, so the page is built with the animation off.
// The first click turns the green button off and disables the animation switch; the second enables
// it again. The stored false must survive both, so disabling may not write to the defaults.
TEST_F(WindowsPageTest, AnimationSwitchIsDisabledWithTheGreenButtonButKeepsItsValue) {
    host.defaults->setValue(QStringLiteral("window.animation"), false);
    EXPECT_TRUE(page().animationSwitch()->isEnabled());
    page().greenButtonSwitch()->click();
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("window.greenButton")), false);
    EXPECT_FALSE(page().animationSwitch()->isEnabled());
    EXPECT_FALSE(page().animationSwitch()->isChecked());
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("window.animation")), false);
    page().greenButtonSwitch()->click();
    EXPECT_TRUE(page().animationSwitch()->isEnabled());
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("window.animation")), false);
}

TEST_F(WindowsPageTest, TheAnimationLabelGreysOutWithItsSwitch) {
    QLabel* label = page().animationRow()->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Анимация, как в системе"));
    EXPECT_EQ(Readability::textColour(label), SystemColor::label());
    page().greenButtonSwitch()->click();
    EXPECT_EQ(Readability::textColour(label), SystemColor::disabled(SystemColor::label()));
    // Comparing with disabled() alone would also pass if that colour were barely lighter, so the
    // alpha must drop below half.
    EXPECT_LT(Readability::textColour(label).alphaF(), SystemColor::label().alphaF() / 2);
}

TEST_F(WindowsPageTest, EveryTextStandsOutInTheLightAndTheDarkAppearance) {
    // Off switches show the disabled and dimmed rows too.
    settings.dragSnap.set(false);
    settings.greenButton.set(false);
    settings.shortcuts.set(true);
    // The callback makes its own pages instead of using page(), and they pick up the three
    // settings stored above. The helper returns its findings as text, so an empty string is a
    // pass.
    const QString faults = Readability::shownInBothAppearances(
        [this] { return std::make_unique<WindowsPage>(*host.defaults); }, {700, 2400});
    EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
}

// The rows exist from the start and are only hidden, which is why they can be counted before the
// switch is clicked.
TEST_F(WindowsPageTest, ShortcutRowsAreAbsentWhileTheShortcutsAreOff) {
    ASSERT_EQ(page().shortcutRows().size(), 16u);
    ASSERT_FALSE(page().keysSwitch()->isChecked()) << "off by default";
    for (const QWidget* row : page().shortcutRows())
        EXPECT_TRUE(row->isHidden());
    page().keysSwitch()->click();
    EXPECT_EQ(host.defaults->boolValue(QStringLiteral("snap.enabled")), true);
    for (const QWidget* row : page().shortcutRows())
        EXPECT_FALSE(row->isHidden());
}

// Row i must belong to SnapAction::allCases[i], so reordering one list without the other fails
// here. The rows are still hidden, but findChildren finds their widgets all the same.
TEST_F(WindowsPageTest, ShortcutRowsListEveryPlacementWithItsKeys) {
    for (std::size_t i = 0; i < SnapAction::allCases.size(); ++i) {
        const SnapAction action = SnapAction::allCases[i];
        const QWidget* row = page().shortcutRows()[i];
        EXPECT_TRUE(labelTexts(row).contains(action.title()));
        QStringList caps;
        // Children come back in the order they were added, so this also checks that the modifiers
        // stand before the key.
        for (const KeyCap* cap : row->findChildren<KeyCap*>())
            caps.append(cap->text());
        // Control+Option is Super+Alt on a Linux keyboard; Return is Enter, Delete is Backspace.
        EXPECT_EQ(caps, (QStringList{QStringLiteral("Super"), QStringLiteral("Alt"),
                                     KeyNames::key(action.key().label.toString())}));
        const auto previews = row->findChildren<SnapPreview*>();
        ASSERT_EQ(previews.size(), 1);
        EXPECT_EQ(previews.front()->unitRect(), action.unitRect());
    }
}

// Index 2 is the top edge in the order that ZonesMatchTheEdgesOfDragSnapping fixes. The row
// carries its place text as object name, and its preview fills the whole unit square.
TEST_F(WindowsPageTest, TopEdgeRowShowsTheMaximizePlacement) {
    const auto& zones = page().zones();
    ASSERT_EQ(zones.size(), 8u);
    EXPECT_EQ(zones[2].place, QStringLiteral("К верхнему краю"));
    EXPECT_EQ(zones[2].action, SnapAction::maximize);
    const QWidget* row = page().zoneRows()[2];
    EXPECT_EQ(row->objectName(), QStringLiteral("К верхнему краю"));
    EXPECT_TRUE(labelTexts(row).contains(QStringLiteral("Развернуть на весь экран")));
    EXPECT_EQ(row->findChild<SnapPreview*>()->unitRect(), Rect(0, 0, 1, 1));
}

TEST_F(WindowsPageTest, ZonesMatchTheEdgesOfDragSnapping) {
    const std::vector<SnapAction> expected{
        SnapAction::leftHalf, SnapAction::rightHalf, SnapAction::maximize,   SnapAction::bottomHalf,
        SnapAction::topLeft,  SnapAction::topRight,  SnapAction::bottomLeft, SnapAction::bottomRight};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(page().zones()[i].action, expected[i]) << i;
}

// The language is stored before page() builds the labels, so they are created in English.
TEST_F(WindowsPageTest, TextsFollowTheLanguage) {
    host.defaults->setValue(Lang::key, QStringLiteral("en"));
    const QStringList texts = labelTexts(&page());
    EXPECT_TRUE(texts.contains(QStringLiteral("Snap windows to screen edges")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Where to drag")));
    EXPECT_TRUE(texts.contains(QStringLiteral("To the top edge")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Native animation")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Super+Alt keyboard shortcuts (optional)")));
}

// unit is a fraction of the screen from 0 to 1, area the resulting rectangle in the preview's own
// 40 by 26 coordinates.
struct PreviewRow {
    const char* name;
    Rect unit;
    QRectF area;
};

class SnapPreviewArea : public ::testing::TestWithParam<PreviewRow> {};

// The unit rectangle is scaled to 40 by 26 and then inset by 1.5 on each side. For the right half,
// x is 20 + 1.5 = 21.5 and the width 20 - 3 = 17. A zero width would come out as -3, so it is
// raised to 2; a zero height likewise.
TEST_P(SnapPreviewArea, IsTheUnitRectangleInsetByHalfThreePoints) {
    EXPECT_EQ(SnapPreview::placementArea(GetParam().unit), GetParam().area);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SnapPreviewArea,
    ::testing::Values(PreviewRow{"whole", {0, 0, 1, 1}, {1.5, 1.5, 37, 23}},
                      PreviewRow{"rightHalf", {0.5, 0, 0.5, 1}, {21.5, 1.5, 17, 23}},
                      PreviewRow{"zeroWidthIsTwoPointsWide", {0.5, 0, 0, 1}, {21.5, 1.5, 2, 23}},
                      PreviewRow{"zeroHeightIsTwoPointsHigh", {0, 0.5, 1, 0}, {1.5, 14.5, 37, 2}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SnapPreviewDrawing, ZeroWidthPlacementStillDrawsABar) {
    SnapPreview preview({0.5, 0, 0, 1});
    const QImage image = preview.grab().toImage();
    // The pixel positions below assume this size. grab() returns device pixels, so it holds at a
    // scale factor of 1.
    ASSERT_EQ(image.size(), QSize(40, 26));
    // The bar spans x from 21.5 to 23.5, so pixel 22 lies inside it and pixel 30 well outside.
    // Comparing blue with red tells accent from neutral grey without fixing an exact colour.
    const QColor bar = image.pixelColor(22, 13);
    const QColor beside = image.pixelColor(30, 13);
    EXPECT_GT(bar.blue(), bar.red() + 80) << "the accent-coloured bar";
    EXPECT_LT(beside.blue(), beside.red() + 20) << "the empty screen beside it";
}

TEST(KeyCapSize, IsAtLeast22By20AndGrowsWithItsText) {
    TestHost host;
    const KeyCap narrow(QStringLiteral("⌃"));
    EXPECT_GE(narrow.sizeHint().width(), 22);
    EXPECT_GE(narrow.sizeHint().height(), 20);
    const KeyCap wide(QStringLiteral("Return ⏎ Return"));
    // More than the minimum of 22, so the width here comes from the text.
    EXPECT_GT(wide.sizeHint().width(), 22);
}

} // namespace
