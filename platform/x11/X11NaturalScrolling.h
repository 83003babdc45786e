#pragma once

#include "platform/WheelDevices.h"
#include "platform/x11/X11Connection.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

// The wheel direction of each mouse through its input driver: libinput's "libinput Natural
// Scrolling Enabled" device property, flipped on every pointer device that has it and is no
// touchpad (touchpads have "libinput Tapping Enabled"). No privileges are needed, and the property
// applies to every scroll, zoom included.
//
// Before a mouse is changed, the value it had is written to a journal file; it goes back on
// `setReversed(false)`, on destruction, and, when the process ended without either (killed), at the
// next start, as long as the mouse still has the value set here. Mice plugged in later (and
// devices whose driver adds the property later) are found through XInput hierarchy and property
// events.
class X11NaturalScrolling final : public WheelDevices {
public:
    using LogWriter = std::function<void(const QString& message)>;

    static constexpr const char* propertyName = "libinput Natural Scrolling Enabled";
    static constexpr const char* touchpadPropertyName = "libinput Tapping Enabled";

    // Restores what the journal at `journalPath` says a previous run left behind.
    X11NaturalScrolling(X11Connection& connection, QString journalPath, LogWriter log = {});
    ~X11NaturalScrolling() override;
    X11NaturalScrolling(const X11NaturalScrolling&) = delete;
    X11NaturalScrolling& operator=(const X11NaturalScrolling&) = delete;

    void setReversed(bool reversed) override;
    bool isReversed() const override { return reversed_; }

    // The names of the mice reversed now.
    std::vector<QString> reversedMice() const;
    // The journal file's location beside the user's logs.
    static QString defaultJournalPath(const QString& stateFolder, const QString& bundleID);

private:
    struct Device {
        std::uint16_t id = 0;
        QString name;
        bool touchpad = false;
        std::optional<bool> natural; // the property's value; nothing when the device lacks it
    };
    struct Changed {
        QString name;
        bool original = false;
    };

    std::vector<Device> devices();
    std::optional<bool> read(std::uint16_t device);
    bool write(std::uint16_t device, bool value);
    // Reverses every mouse of `present` not taken yet.
    void reverseNew(const std::vector<Device>& present);
    void restoreAll();
    void recover();
    void onEvent(const xcb_generic_event_t& event);
    bool saveJournal();
    void log(const QString& message) const;

    X11Connection& x_;
    QString journalPath_;
    LogWriter log_;
    xcb_atom_t property_ = XCB_ATOM_NONE;
    xcb_atom_t touchpadProperty_ = XCB_ATOM_NONE;
    std::uint8_t xinputOpcode_ = 0;
    int subscription_ = 0;
    bool reversed_ = false;
    // The devices changed here, by device id, with the value each had before.
    std::map<std::uint16_t, Changed> changed_;
};
