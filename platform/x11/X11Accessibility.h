#pragma once

#include "platform/Accessibility.h"
#include "platform/x11/X11Windows.h"

// The accessibility interface over EWMH: applications are the processes that own managed client
// windows, their windows are those clients, and a window's position and size are its outer frame.
// Writes go to the window manager as pagers send them; every read asks the X server, never the
// application, so a program that does not answer cannot block the caller.
class X11Accessibility final : public Accessibility {
public:
    X11Accessibility(X11Windows& windows, RootMappingSource mapping);

    AXElement createApplication(Pid pid) override;
    AXElement createSystemWide() override;
    AXAttributeResult copyAttributeValue(const AXElement& element, const QString& attribute) override;
    AXError setAttributeValue(const AXElement& element, const QString& attribute,
                              const AXValue& value) override;
    AXElementResult copyElementAtPosition(const AXElement& element, float x, float y) override;
    std::optional<Pid> getPid(const AXElement& element) override;
    AXError performAction(const AXElement& element, const QString& action) override;
    AXError setMessagingTimeout(const AXElement& element, float seconds) override;
    // X11 has no accessibility permission: a live connection may do everything.
    bool isProcessTrusted() override;
    bool isProcessTrustedWithOptions(bool prompt) override;
    // The band of the frame above the client, or, for a window that draws its own decorations,
    // the top `headerBand` points of what it shows.
    bool isOnManagedTitleBar(const AXElement& window, Point point) override;

    // How far down a client-side-decorated window's header bar is taken to reach, in points.
    static constexpr double headerBand = 48;

    static AXElement windowElement(xcb_window_t window);
    static AXElement applicationElement(Pid pid);
    // The client window of an element; 0 for anything else.
    static xcb_window_t windowOf(const AXElement& element);

private:
    AXAttributeResult readApplication(Pid pid, const QString& attribute);
    AXAttributeResult readWindow(const X11Client& client, const QString& attribute);
    AXError writeFrame(const X11Client& client, std::optional<Point> position, std::optional<Size> size);
    void clearMaximized(const X11Client& client);
    bool isManaged(xcb_window_t window);

    X11Windows& windows_;
    X11Connection& x_;
    RootMappingSource mapping_;
};
