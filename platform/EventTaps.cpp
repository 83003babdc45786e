/*
 * Builds synthetic key and scroll events and stores fractional field values. The builders write
 * through the two setters, so the integer and double views of a slot change together, and a field
 * left unset still reads 0. Both scroll units count ten pixels to a line: 30 pixels or 3 lines
 * give a pixel delta of 30 and a fixed-point delta of 3.
 */
#include "platform/EventTaps.h"

#include <cmath>

Event Event::createKeyboardEvent(std::uint16_t keyCode, bool keyDown) {
    Event event(keyDown ? EventType::keyDown : EventType::keyUp);
    event.setIntegerValueField(EventField::keyboardEventKeycode, keyCode);
    return event;
}

Event Event::createScrollWheelEvent2(ScrollEventUnit unit, std::int32_t wheel1, std::int32_t wheel2) {
    Event event(EventType::scrollWheel);
    if (unit == ScrollEventUnit::pixel) {
        event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, wheel1);
        event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, wheel2);
        // The divisor is a double so that the fraction survives: 25 pixels store 2.5, whose
        // integer view reads 2.
        event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1, wheel1 / 10.0);
        event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis2, wheel2 / 10.0);
    } else {
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis1, wheel1);
        event.setIntegerValueField(EventField::scrollWheelEventDeltaAxis2, wheel2);
        event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis1, wheel1);
        event.setDoubleValueField(EventField::scrollWheelEventFixedPtDeltaAxis2, wheel2);
        // Widened before multiplying, because 300000000 lines make 3000000000 pixels, more than 32
        // signed bits hold.
        event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis1, std::int64_t{wheel1} * 10);
        event.setIntegerValueField(EventField::scrollWheelEventPointDeltaAxis2, std::int64_t{wheel2} * 10);
    }
    return event;
}

void Event::setDoubleValueField(EventField field, double value) {
    const int slot = slotOf(field);
    if (slot < 0)
        return;
    const auto index = static_cast<std::size_t>(slot);
    doubles_[index] = value;
    // Out-of-range or non-finite values would make the conversion undefined; the integer view keeps 0 then.
    const double whole = std::trunc(value);
    integers_[index] =
        std::isfinite(whole) && std::fabs(whole) < 9.2e18 ? static_cast<std::int64_t>(whole) : 0;
}
