#pragma once

// Mouse wheels whose direction the system reverses itself, for desktops where scroll events cannot
// be changed on their way to the applications (on X11: the mouse's own setting in its input
// driver). Trackpads and touchpads are never touched.
class WheelDevices {
public:
    virtual ~WheelDevices() = default;

    // Reversed: every mouse now and each one plugged in later scrolls the other way. Not reversed:
    // each mouse gets back the value it had before (unless someone changed it meanwhile).
    virtual void setReversed(bool reversed) = 0;
    virtual bool isReversed() const = 0;
};
