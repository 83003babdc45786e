#pragma once

#include <cstdint>

// A process identifier (pid_t, 32-bit signed).
using Pid = std::int32_t;
