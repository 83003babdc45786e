#pragma once

#include <cstdint>

// The arithmetic of smooth scrolling, one axis at a time: wheel distance is added to what is
// still to be scrolled, and each timer tick releases a share of it as whole pixels.
namespace ScrollSmoothing {

// The share of the remaining distance released per tick: 0.4 at smoothness 0, 0.08 at 1.
double releaseShare(double smoothness);

struct Axis {
    double remaining = 0; // still to be scrolled, pixels (sign = direction)
    double carry = 0;     // released but not yet posted (a fraction of a pixel between ticks)
};

// Adds wheel distance; turning the other way drops what was left of the old motion first.
void add(Axis& axis, double amount);

// One tick: releases the share (or all of a remainder below one pixel) into the carry and takes
// the carry's whole pixels out, truncated toward zero (a carry within a millionth of a whole
// pixel counts as that pixel, so rounding never costs a notch one). A step beyond the 32-bit range of a
// posted wheel value is clamped to it and the rest stays in the carry.
std::int32_t drain(Axis& axis, double share);

// The motion is over once both remainders are below half a pixel.
bool settled(const Axis& vertical, const Axis& horizontal);

} // namespace ScrollSmoothing
