#pragma once

#include <QString>

// Paths as the interface shows them.
namespace HomePath {
// `path` with every occurrence of the home folder written as "~". An occurrence counts only where
// it ends a path component, so "/Users/meow" stays as it is for the home folder "/Users/me".
QString abbreviated(const QString& path, const QString& home);
} // namespace HomePath
