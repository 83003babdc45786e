#pragma once

#include "scenario/LineCursor.h"
#include "scenario/Statements.h"

#include <span>

// The parser's tables, one per file: each rule reads the words after its keyword.
namespace scenario::rules {

using Body = decltype(Statement::body);

struct Rule {
    const char16_t* keyword;
    Statement::Section section;
    Body (*parse)(LineCursor&);
};

// Scene and settings lines (SceneLineParser.cpp).
std::span<const Rule> sceneLines();
// Input lines (Parser.cpp).
std::span<const Rule> inputLines();
// The words after "expect" (ExpectationParser.cpp).
std::span<const Rule> expectations();
// Lines of modules that the runner hands on (ModuleLineParser.cpp).
std::span<const Rule> moduleLines();
std::span<const Rule> moduleExpectations();

// The words of a window line after its keyword (SceneLineParser.cpp).
WindowLine windowLine(LineCursor& cursor);

// A JSON value of any kind, scalars included; the error names what was wrong.
QJsonValue parseJsonValue(LineCursor& cursor, const QString& what);

// Shared value ranges.
inline constexpr std::int64_t maxPid = 0x7FFFFFFF;
inline constexpr std::int64_t maxCount = 1'000'000'000;

} // namespace scenario::rules
