#include "modules/scroll/ScrollSmoothing.h"

#include <cmath>
#include <limits>

namespace ScrollSmoothing {

double releaseShare(double smoothness) {
    return (1.0 - smoothness) * 0.32 + 0.08;
}

void add(Axis& axis, double amount) {
    // An absurd stored speed must not turn the distance into infinity, which would never settle.
    if (amount == 0 || !std::isfinite(amount))
        return;
    if (axis.remaining != 0 && std::signbit(axis.remaining) != std::signbit(amount))
        axis.remaining = 0;
    axis.remaining += amount;
    if (!std::isfinite(axis.remaining))
        axis.remaining = std::copysign(std::numeric_limits<double>::max(), amount);
}

std::int32_t drain(Axis& axis, double share) {
    const double step = std::fabs(axis.remaining) < 1 ? axis.remaining : share * axis.remaining;
    axis.remaining -= step;
    axis.carry += step;
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    // A share that is not a number (a bent setting) posts nothing rather than garbage.
    if (std::isnan(axis.carry)) {
        axis.carry = 0;
        return 0;
    }
    // Sums of shares in floating point can leave the carry a hair short of a pixel the motion
    // still owes (0.9999999999999992 for 1); within a millionth of a pixel it is that pixel, so
    // the steps of a notch add up to all of its whole pixels.
    constexpr double hair = 1e-6;
    const double nearest = std::round(axis.carry);
    if (std::fabs(axis.carry - nearest) < hair)
        axis.carry = nearest;
    const double whole = std::fmin(std::fmax(std::trunc(axis.carry), lowest), highest);
    axis.carry -= whole;
    return static_cast<std::int32_t>(whole);
}

bool settled(const Axis& vertical, const Axis& horizontal) {
    // Written so that a remainder that is not a number counts as settled and stops the timer.
    return !(std::fabs(vertical.remaining) >= 0.5) && !(std::fabs(horizontal.remaining) >= 0.5);
}

} // namespace ScrollSmoothing
