/*
 * Records each modal alert and returns a button index at once.
 */
#include "scenario/World.h"

#include <algorithm>

namespace scenario {

int ScriptedAlerts::runModal(const AlertRequest& request) {
    shown_.push_back(request);
    const int buttons = std::max<int>(1, static_cast<int>(request.buttons.size()));
    // When the second button is wanted, three buttons give 1, and one or none gives 0.
    return answerFirst_ ? 0 : std::min(1, buttons - 1);
}

} // namespace scenario
