/*
 * Drives a status item without a real tray, using slots that record and an artist that notes what
 * it draws. The bar gets a factory that hands out RecordingSlots, and show repeats the calls of
 * one tick on the item. Paints are counted through drawn and each slot's images, label changes
 * through labels. A tray without labels gets one slot for each figure, while a tray with labels
 * gets a single symbol whose label is the title.
 */
#include "platform/linux/LinuxStatusBar.h"

#include <gtest/gtest.h>

namespace {

// A tray slot that records what the item asks of it.
class RecordingSlot final : public TraySlot {
public:
    // The painter runs at once, at 22 pixels, so the artist's entry is in drawn by the time this
    // returns.
    void setImage(Painter painter) override {
        ++images;
        image = painter(22);
    }
    void setToolTip(const QString& text) override { toolTip = text; }
    void setLabel(const QString& text, const QString& guide) override {
        label = text;
        labelGuide = guide;
        ++labels;
    }
    // Kept so that a test can click the slot by calling it.
    void setOnClick(std::function<void()> onClick) override { click = std::move(onClick); }
    std::optional<QRect> geometry() const override { return frame; }

    // Counts calls, the first one included: a slot painted once and then changed once stands at 2.
    int images = 0;
    int labels = 0;
    QImage image;
    QString toolTip;
    QString label;
    QString labelGuide;
    std::function<void()> click;
    // Empty until a test sets it, as for a slot whose place on the screen is unknown.
    std::optional<QRect> frame;
};

// Unit and mark are fixed, so two figures differ here by digits or tint alone.
StatusFigure figure(const char* digits, const char* tint) {
    return {QString::fromUtf8(digits), QStringLiteral("%"), QString::fromUtf8(tint), StatusFigure::Mark::bar,
            QString()};
}

// The item's logic on recording slots; the artist writes what it draws into the image's text.
class LinuxStatusItemTest : public ::testing::Test {
protected:
    // One flag chooses both the kind of tray and whether it takes labels. The callbacks capture
    // the fixture, so they write into its lists for as long as the bar and item live.
    void make(bool labels) {
        const LinuxStatusBar::Artist artist{[this](const StatusFigure& shown, int pixels) {
                                                drawn << shown.digits;
                                                return QImage(pixels, pixels, QImage::Format_ARGB32);
                                            },
                                            [this](const QString& symbol, int pixels) {
                                                drawn << QStringLiteral("symbol:") + symbol;
                                                return QImage(pixels, pixels, QImage::Format_ARGB32);
                                            }};
        bar = std::make_unique<LinuxStatusBar>(
            artist,
            LinuxStatusBar::Tray{labels ? LinuxStatusBar::Tray::Kind::statusNotifier
                                        : LinuxStatusBar::Tray::Kind::xembed,
                                 labels,
                                 {},
                                 QStringLiteral("gauge"),
                                 QStringLiteral("id"),
                                 QStringLiteral("T")},
            [this](int) {
                auto slot = std::make_unique<RecordingSlot>();
                // Ownership goes to the caller with the return, and this plain pointer stays
                // behind.
                made.push_back(slot.get());
                return slot;
            });
        item = bar->statusItem(StatusBar::variableLength);
        item->setAction([this] { ++clicks; });
    }

    // What the module does on each tick.
    void show(const std::vector<StatusFigure>& figures, const QString& title) {
        // The empty symbol makes way for the figures. Because every tick makes these three calls,
        // the paint counts in the tests also show that the calls together cause no extra paint.
        item->setImage(QString(), QString());
        item->setFigures(figures);
        item->setAttributedTitle(title, StatusTitleFont{});
    }

    // The cast is unchecked and relies on the bar making LinuxStatusItem objects.
    const LinuxStatusItem& linux() const { return static_cast<const LinuxStatusItem&>(*item); }
    // An index past the end throws from at. The reference holds until the item drops that slot.
    RecordingSlot& slot(std::size_t index) const {
        return static_cast<RecordingSlot&>(*linux().traySlots().at(index));
    }

    // Declared before bar and item, and so destroyed after them, since their callbacks write to
    // these lists.
    QStringList drawn;
    // Pointers to dropped slots stay in here and dangle, so use the size and reach live slots
    // through slot().
    std::vector<RecordingSlot*> made;
    std::unique_ptr<LinuxStatusBar> bar;
    std::unique_ptr<StatusItem> item;
    int clicks = 0;
};

TEST_F(LinuxStatusItemTest, IconsPaintOnlyTheFiguresThatChanged) {
    make(false);
    show({figure("12", "blue"), figure("40", "purple")}, QStringLiteral("CPU 12%  RAM 40%"));
    ASSERT_EQ(linux().traySlots().size(), 2u);
    EXPECT_EQ(drawn, (QStringList{"12", "40"}));
    EXPECT_EQ(slot(0).toolTip, QStringLiteral("CPU 12%  RAM 40%"));
    EXPECT_EQ(slot(1).toolTip, QStringLiteral("CPU 12%  RAM 40%"));

    // The same figures and title again: drawn stays at two entries.
    show({figure("12", "blue"), figure("40", "purple")}, QStringLiteral("CPU 12%  RAM 40%"));
    EXPECT_EQ(drawn.size(), 2);
    // Going from 12 to 13 repaints slot 0 alone, which adds "13" to drawn. Slot 1 keeps its
    // picture but still gets the new title as its tooltip.
    show({figure("13", "blue"), figure("40", "purple")}, QStringLiteral("CPU 13%  RAM 40%"));
    EXPECT_EQ(drawn, (QStringList{"12", "40", "13"}));
    EXPECT_EQ(slot(0).images, 2);
    EXPECT_EQ(slot(1).images, 1);
    EXPECT_EQ(slot(1).toolTip, QStringLiteral("CPU 13%  RAM 40%"));
    EXPECT_EQ(slot(0).labels, 0);
}

TEST_F(LinuxStatusItemTest, SlotsFollowTheFiguresAndFallBackToTheSymbol) {
    make(false);
    show({figure("1", "blue"), figure("2", "purple"), figure("3", "green")}, QStringLiteral("t"));
    EXPECT_EQ(made.size(), 3u);
    show({figure("1", "blue")}, QStringLiteral("CPU 1%"));
    EXPECT_EQ(linux().traySlots().size(), 1u);
    // With no figures left one slot remains, now showing the symbol, and its tooltip comes from
    // the image's description because the title is empty.
    item->setFigures({});
    item->setAttributedTitle(QString(), StatusTitleFont{});
    item->setImage(QStringLiteral("gauge.with.dots.needle.33percent"), QStringLiteral("Monitoring"));
    ASSERT_EQ(linux().traySlots().size(), 1u);
    EXPECT_EQ(drawn.last(), QStringLiteral("symbol:gauge.with.dots.needle.33percent"));
    EXPECT_EQ(slot(0).toolTip, QStringLiteral("Monitoring"));
}

TEST_F(LinuxStatusItemTest, ALabelHostGetsOneSquareIconAndTheTitleAsLabel) {
    make(true);
    show({figure("12", "blue"), figure("40", "purple")}, QStringLiteral("CPU 12%  RAM 40%"));
    ASSERT_EQ(linux().traySlots().size(), 1u);
    // The figures are not drawn at all here. The one picture is the symbol named in the Tray.
    EXPECT_EQ(drawn, (QStringList{"symbol:gauge"}));
    EXPECT_EQ(slot(0).image.width(), slot(0).image.height());
    EXPECT_EQ(slot(0).label, QStringLiteral("CPU 12%  RAM 40%"));
    // The count is read and not assumed, since what matters is that an identical tick adds nothing
    // to it.
    const int labels = slot(0).labels;
    show({figure("12", "blue"), figure("40", "purple")}, QStringLiteral("CPU 12%  RAM 40%"));
    EXPECT_EQ(slot(0).labels, labels);
    show({figure("13", "blue"), figure("40", "purple")}, QStringLiteral("CPU 13%  RAM 40%"));
    EXPECT_EQ(slot(0).label, QStringLiteral("CPU 13%  RAM 40%"));
    EXPECT_EQ(slot(0).toolTip, QStringLiteral("CPU 13%  RAM 40%"));
    // The icon beside the label never changed.
    EXPECT_EQ(slot(0).images, 1);
}

TEST_F(LinuxStatusItemTest, TheClickedSlotAnchorsThePanel) {
    make(false);
    show({figure("1", "blue"), figure("2", "purple")}, QStringLiteral("t"));
    // No slot has been clicked or has a known place yet, so there is nothing to anchor to.
    EXPECT_FALSE(item->buttonFrame());
    slot(1).frame = QRect(50, 0, 24, 24);
    // The click runs the item's action and also makes slot 1 the anchor, so the frame below starts
    // at 50 and not at slot 0.
    slot(1).click();
    EXPECT_EQ(clicks, 1);
    const std::optional<Rect> frame = item->buttonFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 24);
    EXPECT_EQ(frame->x, 50);
}

} // namespace
