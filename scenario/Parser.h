#pragma once

#include "scenario/Statements.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// Turns scenario text into statements, checking every line's form before anything runs.
namespace scenario {

struct ParseError {
    int line = 0;
    QString message; // "expected …, found …"
};

struct ParsedLine {
    // Nothing for a blank or comment line, or when the line is malformed.
    std::optional<Statement> statement;
    QString error;
};

struct ParsedScenario {
    std::vector<Statement> statements;
    std::optional<ParseError> error; // the first malformed line
};

// One line on its own (line numbers start at 1).
ParsedLine parseLine(QStringView line, int number);
// A whole file: also checks that scene lines come before the first input or expectation line.
ParsedScenario parseScenario(QStringView text);

// The modules that `module start` may name, in the application delegate's order.
const QStringList& startableModules();

} // namespace scenario
