/*
 * Tests the value types the platform layer shares: rectangles, input events and accessibility
 * element handles. The rectangle tests fix edges, containment and rounding for negative sizes and
 * touching rectangles. The event tests check how one field reads as integer and as double, and how
 * scroll amounts in pixels and lines relate. The last test checks that element handles work as
 * keys in a hash set.
 */
#include "platform/Accessibility.h"
#include "platform/EventTaps.h"
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

TEST(RectTest, EdgesAndCentre) {
    const Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.midX(), 25);
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_EQ(r.maxY(), 60);
    // The same area as r written from the opposite corner: 40 - 30 = 10 and 60 - 40 = 20. Edges
    // are taken after sorting, so minX is 10 and not 40.
    const Rect flipped(40, 60, -30, -40);
    EXPECT_EQ(flipped.minX(), 10);
    EXPECT_EQ(flipped.maxY(), 60);
    EXPECT_EQ(flipped.standardized(), r);
}

// A rectangle includes its left and top edges but not its right and bottom ones. The point x = 0
// therefore belongs to the rectangle starting there and not to the one ending there.
TEST(RectTest, ContainsMinimumEdgesButNotMaximumEdges) {
    const Rect r(0, 0, 100, 50);
    struct Row {
        const char* name;
        Point p;
        bool inside;
    };
    const Row rows[] = {
        {"top-left corner", {0, 0}, true},    {"just inside max", {99.999, 49.999}, true},
        {"right edge", {100, 10}, false},     {"bottom edge", {10, 50}, false},
        {"left of min", {-0.001, 10}, false}, {"negative origin", {-5, -5}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(r.contains(row.p), row.inside) << row.name;
    const Rect left(-100, 0, 100, 50);
    EXPECT_FALSE(left.contains({0, 10})) << "adjacent rectangles never share a point";
}

TEST(RectTest, IntegralInsetAndIntersection) {
    // Edges move outward to whole numbers, not the size by itself: 0.5 to 10.7 becomes 0 to 11,
    // and 1.2 to 5.1 becomes 1 to 6, so the height is 5 rather than 4. Below zero, -0.5 goes down
    // to -1.
    EXPECT_EQ(Rect(0.5, 1.2, 10.2, 3.9).integral(), Rect(0, 1, 11, 5));
    EXPECT_EQ(Rect(-0.5, -1.5, 1, 1).integral(), Rect(-1, -2, 2, 2));
    EXPECT_EQ(Rect(0, 0, 100, 50).insetBy(6, 6), Rect(6, 6, 88, 38));
    EXPECT_EQ(Rect(0, 0, 100, 50).intersection(Rect(50, 25, 100, 100)), Rect(50, 25, 50, 25));
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersection(Rect(10, 0, 10, 10)).isEmpty()) << "touching only";
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersection(Rect(20, 20, 5, 5)).isEmpty());
    EXPECT_FALSE(Rect(0, 0, 10, 10).intersects(Rect(10, 10, 1, 1)));
}

TEST(EventTest, FieldsReadBackAndUnknownFieldsReadZero) {
    Event event(EventType::scrollWheel, {3, 4}, EventFlags::command);
    event.setIntegerValueField(EventField::eventSourceUserData, 0x564C5343);
    event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1, -2.75);
    EXPECT_EQ(event.integerValueField(EventField::eventSourceUserData), 0x564C5343);
    // A field set as an integer reads back as the same number in a double.
    EXPECT_EQ(event.doubleValueField(EventField::eventSourceUserData), 1447842627.0);
    EXPECT_EQ(event.doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), -2.75);
    // Rounding down would give -3.
    EXPECT_EQ(event.integerValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), -2) << "toward zero";
    EXPECT_EQ(event.integerValueField(EventField::scrollWheelEventMomentumPhase), 0);

    // 50 is not a field the event knows: the write is dropped without an error, and the read gives
    // 0, not 7.
    const auto unknown = static_cast<EventField>(50);
    event.setIntegerValueField(unknown, 7);
    EXPECT_EQ(event.integerValueField(unknown), 0);
}

// Ten pixels make one line. 12 pixels give 1.2 in the fixed-point field while the whole-line field
// stays 0, and one line gives 10 pixels. The first amount belongs to axis 1, the second to axis 2.
TEST(EventTest, ScrollWheelEventsOfBothUnits) {
    const Event pixels = Event::createScrollWheelEvent2(ScrollEventUnit::pixel, 12, -3);
    EXPECT_EQ(pixels.type(), EventType::scrollWheel);
    EXPECT_EQ(pixels.integerValueField(EventField::scrollWheelEventPointDeltaAxis1), 12);
    EXPECT_EQ(pixels.integerValueField(EventField::scrollWheelEventPointDeltaAxis2), -3);
    EXPECT_EQ(pixels.integerValueField(EventField::scrollWheelEventDeltaAxis1), 0);
    EXPECT_DOUBLE_EQ(pixels.doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), 1.2);

    const Event lines = Event::createScrollWheelEvent2(ScrollEventUnit::line, 1, 0);
    EXPECT_EQ(lines.integerValueField(EventField::scrollWheelEventDeltaAxis1), 1);
    EXPECT_EQ(lines.integerValueField(EventField::scrollWheelEventPointDeltaAxis1), 10);
    EXPECT_DOUBLE_EQ(lines.doubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1), 1.0);
}

TEST(EventTest, KeyboardEventsAndMasks) {
    const Event down = Event::createKeyboardEvent(3, true);
    EXPECT_EQ(down.type(), EventType::keyDown);
    EXPECT_EQ(down.integerValueField(EventField::keyboardEventKeycode), 3);
    EXPECT_EQ(Event::createKeyboardEvent(15, false).type(), EventType::keyUp);
    // The bit position is the event type's own number, 22 here. A disabled-tap notice has no bit,
    // so its mask is 0 and it cannot be selected through a mask.
    EXPECT_EQ(eventMaskBit(EventType::scrollWheel), 1u << 22);
    EXPECT_EQ(eventMaskBit(EventType::tapDisabledByTimeout), 0u);
}

// Identity alone decides equality and hash. b also holds a shared object, which must not count, so
// the set merges a and b and keeps 43 as its second element.
TEST(AXElementTest, EqualHandlesHashAlike) {
    const AXElement a(42);
    const AXElement b(42, std::make_shared<int>(1));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), AXElement(43).hash());
    std::unordered_set<AXElement> set{a, b, AXElement(43)};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(AXElement().isNull());
}

} // namespace
