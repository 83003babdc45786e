/*
 * Agrees an XInput version with the X server, condenses the answer into an opcode for callers that
 * need 2.2, and sends event selections for a window.
 */
#include "platform/x11/X11XInput.h"

#include "platform/x11/X11Connection.h"

#include <xcb/xinput.h>

std::optional<XInputVersion> negotiateXInput(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || extension->present == 0)
        return std::nullopt;
    XReply<xcb_input_xi_query_version_reply_t> version(
        xcb_input_xi_query_version_reply(connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    // An extension that is present but gives no version reply keeps its opcode with version 0.0,
    // which isXInput22() rejects, so xinput22Opcode() returns 0.
    if (!version)
        return XInputVersion{extension->major_opcode, 0, 0};
    return XInputVersion{extension->major_opcode, version->major_version, version->minor_version};
}

std::uint8_t xinput22Opcode(xcb_connection_t* connection) {
    const auto version = negotiateXInput(connection);
    return version && isXInput22(version->major, version->minor) ? version->majorOpcode : 0;
}

void selectXInputEvents(xcb_connection_t* connection, xcb_window_t window, std::uint16_t device,
                        std::uint32_t bits) {
    // One mask of one 32-bit word, laid out as the request carries it.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{device, 1}, bits};
    // Only the head's address is passed; xcb reads the mask word from the memory right behind it.
    xcb_input_xi_select_events(connection, window, 1, &mask.head);
}
