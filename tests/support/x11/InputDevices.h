#pragma once

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11NaturalScrolling.h"

#include <QByteArray>
#include <QString>

#include <xcb/xinput.h>

#include <cstring>
#include <optional>
#include <vector>

// Xvfb has no libinput devices, so the tests give XTest's pointer devices the driver's properties
// themselves, as libinput would when it takes a device: one boolean of 8 bits.
class InputDevices {
public:
    explicit InputDevices(X11Connection& x) : x_(x) {}

    std::optional<std::uint16_t> find(const QString& name) {
        xcb_connection_t* c = x_.raw();
        XReply<xcb_input_xi_query_device_reply_t> reply(
            xcb_input_xi_query_device_reply(c, xcb_input_xi_query_device(c, XCB_INPUT_DEVICE_ALL), nullptr));
        for (auto it = xcb_input_xi_query_device_infos_iterator(reply.get()); it.rem > 0;
             xcb_input_xi_device_info_next(&it)) {
            if (QString::fromUtf8(xcb_input_xi_device_info_name(it.data),
                                  xcb_input_xi_device_info_name_length(it.data)) == name)
                return it.data->deviceid;
        }
        return std::nullopt;
    }

    void set(std::uint16_t device, const char* property, bool value) {
        // xcb sends the items padded to four bytes and reads all four.
        const std::uint8_t items[4] = {static_cast<std::uint8_t>(value ? 1 : 0), 0, 0, 0};
        xcb_input_xi_change_property(x_.raw(), device, XCB_PROP_MODE_REPLACE, 8, x_.atom(property),
                                     XCB_ATOM_INTEGER, 1, items);
        sync();
    }

    // The pointer every server's XTest device brings, given natural scrolling switched off: the
    // tests' mouse.
    std::optional<std::uint16_t> testMouse() {
        const auto mouse = find(QStringLiteral("Virtual core XTEST pointer"));
        if (mouse)
            set(*mouse, X11NaturalScrolling::propertyName, false);
        return mouse;
    }

    std::optional<bool> natural(std::uint16_t device) {
        xcb_connection_t* c = x_.raw();
        XReply<xcb_input_xi_get_property_reply_t> reply(xcb_input_xi_get_property_reply(
            c,
            xcb_input_xi_get_property(c, device, 0, x_.atom(X11NaturalScrolling::propertyName), XCB_ATOM_ANY,
                                      0, 1),
            nullptr));
        if (!reply || reply->num_items < 1)
            return std::nullopt;
        return *static_cast<const std::uint8_t*>(xcb_input_xi_get_property_items(reply.get())) != 0;
    }

    // A new master device, whose XTest pointer "<name> XTEST pointer" is a new slave pointer: the way
    // a test plugs in a mouse.
    void addMaster(const QByteArray& name) {
        std::vector<std::uint8_t> change(8 + ((name.size() + 3) & ~3), 0);
        const std::uint16_t type = XCB_INPUT_HIERARCHY_CHANGE_TYPE_ADD_MASTER;
        const auto length = static_cast<std::uint16_t>(change.size() / 4);
        const auto nameLength = static_cast<std::uint16_t>(name.size());
        std::memcpy(&change[0], &type, 2);
        std::memcpy(&change[2], &length, 2);
        std::memcpy(&change[4], &nameLength, 2);
        change[6] = 1; // send core events
        change[7] = 1; // enable
        std::memcpy(&change[8], name.constData(), static_cast<std::size_t>(name.size()));
        xcb_input_xi_change_hierarchy(x_.raw(), 1,
                                      reinterpret_cast<const xcb_input_hierarchy_change_t*>(change.data()));
        sync();
    }

    void removeMaster(std::uint16_t master) {
        xcb_input_remove_master_t change{};
        change.type = XCB_INPUT_HIERARCHY_CHANGE_TYPE_REMOVE_MASTER;
        change.len = sizeof change / 4;
        change.deviceid = master;
        change.return_mode = XCB_INPUT_CHANGE_MODE_FLOAT;
        xcb_input_xi_change_hierarchy(x_.raw(), 1,
                                      reinterpret_cast<const xcb_input_hierarchy_change_t*>(&change));
        sync();
    }

private:
    // Waits until the server has handled everything sent so far.
    void sync() {
        XReply<xcb_get_input_focus_reply_t> reply(
            xcb_get_input_focus_reply(x_.raw(), xcb_get_input_focus(x_.raw()), nullptr));
    }

    X11Connection& x_;
};
