/*
 * Compares two taps by a tuple in which false sorts first and head taps use the inverted sequence,
 * so newer ones lead.
 */
#include "platform/TapOrder.h"

#include <tuple>

bool TapOrder::before(const TapOrder& other) const {
    const auto key = [](const TapOrder& order) {
        const bool head = order.placement == TapPlacement::headInsert;
        return std::make_tuple(static_cast<int>(order.location), order.options == TapOptions::listenOnly,
                               !head, head ? ~order.sequence : order.sequence);
    };
    return key(*this) < key(other);
}
