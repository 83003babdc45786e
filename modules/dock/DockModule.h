#pragma once

#include "modules/dock/DockSettings.h"
#include "platform/AX.h"
#include "platform/EventTaps.h"
#include "platform/Geometry.h"
#include "platform/ModuleTap.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

#include <QString>
#include <QUrl>

#include <optional>

// Makes a plain click on the Dock icon of the active application minimize its windows (or hide
// it, by setting), and a click on an application with only minimized windows bring them back.
// Every other click keeps the system's own behaviour. Main thread only.
class DockModule {
public:
    explicit DockModule(const Platform& platform);
    DockModule(const DockModule&) = delete;
    DockModule& operator=(const DockModule&) = delete;

    // Installs the tap once; later calls do nothing.
    void start();
    bool isActive() const { return tap_.isActive(); }

    // The tap callback for presses and releases: nothing swallows the event.
    std::optional<Event> handle(EventType type, Event& event);
    // The running application whose Dock icon is at `point` (accessibility space).
    RunningApplicationRef dockApp(Point point);

    bool swallowsNextMouseUp() const { return swallowNextMouseUp_; }

    // A URL's path as the log shows it: decoded, without a trailing slash.
    static QString path(const QUrl& url);
    // The same path made standard (no "." or ".." parts), as bundle locations are compared.
    static QString standardPath(const QUrl& url);

private:
    bool mouseDown(const Event& event);

    Platform platform_;
    AX ax_;
    DockSettings settings_;
    ModuleTap tap_;
    bool swallowNextMouseUp_ = false;
};
