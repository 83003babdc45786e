/*
 * Turns a key press into a model call: Return, Enter and Esc are tested first and act with any
 * modifiers, even during typing, and the ⌘ shortcuts come after them.
 */
#include "modules/screenshots/editor/OverlayKeys.h"

#include "modules/screenshots/editor/OverlayModel.h"

namespace OverlayKeys {

bool perform(OverlayModel& model, std::int64_t code, std::uint64_t eventFlags) {
    if (code == returnKey || code == keypadEnter) {
        // Consumed even without a selection, so that it reaches nothing else.
        if (model.selection())
            model.copyAndClose();
        return true;
    }
    if (code == escape) {
        model.escape();
        return true;
    }
    // Just the ⌘ bit is tested, so other modifiers held with it change nothing.
    if ((eventFlags & HotKey::command) == 0 || model.isTyping())
        return false;
    if (code == s) {
        model.saveAndClose();
        return true;
    }
    if (code == c) {
        model.copyAndClose();
        return true;
    }
    if (code == z) {
        model.undo();
        return true;
    }
    return false;
}

} // namespace OverlayKeys
