#!/usr/bin/env bash
# Installs what is missing, builds the test configuration (warnings as errors, ASan, UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset test >/dev/null
cmake --build --preset test -j "$(nproc)"
ctest --preset test
