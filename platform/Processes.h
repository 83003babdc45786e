#pragma once

#include "platform/Workspace.h"

#include <QString>

#include <vector>

// The current user's processes by the program they run, for applications that have no window
// the workspace knows of (a tray program, a background service).
class Processes {
public:
    virtual ~Processes() = default;

    // Every process of the current user, this one excepted, whose executable is the file at
    // `program` (links resolved). Each is a running application whose terminate() is the polite
    // request to end (never a forced kill) and whose isTerminated() turns true once it has ended.
    virtual std::vector<RunningApplicationRef> running(const QString& program) = 0;
};
