#pragma once

#include "scenario/Modules.h"

#include <QString>
#include <QStringList>

#include <vector>

class QTextStream;

// Runs scenario files: each on a fresh virtual clock, simulated desktop, settings store, log and
// file tree, with the modules that exist wired and started as the application delegate does.
namespace scenario {

struct RunResult {
    bool passed = false;
    // "FILE:LINE: expected …, found …" when it failed, else a one-line summary.
    QString message;
};

class Runner {
public:
    explicit Runner(std::vector<ModuleEntry> modules = moduleRegistry());

    RunResult runFile(const QString& path) const;
    // `text` stands for the contents of the file named `fileName`.
    RunResult runText(const QString& fileName, const QString& text) const;

private:
    std::vector<ModuleEntry> modules_;
};

// The command line: runs the files in order and stops at the first that fails. Summaries go to
// `out`, the failure to `err`. Returns the exit status: 0 when every file passed, 1 on a failed or
// malformed line, 2 without files.
int runCommandLine(const QStringList& files, QTextStream& out, QTextStream& err);

// The scenarios' wall clock is in UTC: call before Qt reads the time zone.
void useUtcTimeZone();

} // namespace scenario
