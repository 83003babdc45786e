#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line, read before any part of the graphical interface starts, so that "--help",
// "--version" and mistakes are answered on a machine without a display.
namespace CommandLine {

struct Outcome {
    // Quit at once with this status after printing; nothing: start the application.
    std::optional<int> exitStatus;
    QString output; // for standard output
    QString error;  // for standard error
};

// What `arguments` (the program's name first) ask for, with texts in `language`. "--page" takes
// a page id and "--snapshot" a file path ("--snapshot" as the last argument is ignored); Qt's own
// options pass through to Qt. A mistake gets exit status 2 and a message listing the valid
// options or page ids.
Outcome parse(const QStringList& arguments, const QString& language, const QString& name,
              const QString& version);

// Reads argv with texts in the environment's language, prints what `parse` says and returns its
// exit status; nothing when the application should start.
std::optional<int> handle(int argc, char** argv);

} // namespace CommandLine
