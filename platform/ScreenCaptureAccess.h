#pragma once

// The screen-recording permission (CGPreflightScreenCaptureAccess, CGRequestScreenCaptureAccess).
class ScreenCaptureAccess {
public:
    virtual ~ScreenCaptureAccess() = default;
    // Whether capture is allowed now; never prompts.
    virtual bool preflightScreenCaptureAccess() = 0;
    // Asks for the permission (the system may show its prompt); returns whether it is granted now.
    virtual bool requestScreenCaptureAccess() = 0;
};
