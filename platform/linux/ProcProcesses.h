#pragma once

#include "platform/Processes.h"

#include <QByteArray>

// The current user's processes read from /proc in process (no ps, no shell). A process is known
// by its pid and its start time, so a pid the system gave to a new process is never mistaken
// for the one found; the request to end is SIGTERM through a pidfd, which cannot reach a
// process that took over the pid in between.
class ProcProcesses final : public Processes {
public:
    explicit ProcProcesses(QByteArray procFolder = "/proc");

    std::vector<RunningApplicationRef> running(const QString& program) override;

private:
    QByteArray proc_;
};
