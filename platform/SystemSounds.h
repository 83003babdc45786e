#pragma once

// The system alert sound (NSBeep, NSSound beep).
class SystemSounds {
public:
    virtual ~SystemSounds() = default;
    virtual void beep() = 0;
};
