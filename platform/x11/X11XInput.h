#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>

// XInput 2 on one connection. The server sends XInput 2 events only to a client that has said which
// version it speaks; every part of this layer asks for 2.2 (the raw events), so the answers agree.

// Whether an agreed version has the raw events of 2.2.
constexpr bool isXInput22(int major, int minor) {
    return major > 2 || (major == 2 && minor >= 2);
}

struct XInputVersion {
    std::uint8_t majorOpcode = 0;
    int major = 0;
    int minor = 0;
};

// Tells the server that `connection` speaks XInput 2.2 and returns the version it agreed to;
// nothing when it has no XInput.
std::optional<XInputVersion> negotiateXInput(xcb_connection_t* connection);

// The XInput major opcode of `connection` once version 2.2 is agreed; 0 when the server offers less.
std::uint8_t xinput22Opcode(xcb_connection_t* connection);

// Selects the XInput events of `bits` (XCB_INPUT_XI_EVENT_MASK_*) from `device` (a device id or
// XCB_INPUT_DEVICE_ALL / XCB_INPUT_DEVICE_ALL_MASTER) on `window`; 0 selects none.
void selectXInputEvents(xcb_connection_t* connection, xcb_window_t window, std::uint16_t device,
                        std::uint32_t bits);
