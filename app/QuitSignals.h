#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP end the application the way "Quit" does, so what it changed on the
// desktop (the mice's wheel direction) goes back before it ends. The handler only writes a byte
// to a pipe that the main thread watches; a second signal ends the process at once.
namespace QuitSignals {
// Returns false when the pipe or the handlers could not be set up (the signals then keep their
// default effect).
bool install(std::function<void()> quit);
} // namespace QuitSignals
