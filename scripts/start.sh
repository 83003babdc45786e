#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts it. Without a display it runs under Xvfb with
# --snapshot and prints where the picture of the settings window went.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target velmora
app=build/release/app/velmora
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$app" "$@"
fi
shot="${VELMORA_SNAPSHOT:-$PWD/build/velmora-snapshot.png}"
rm -f "$shot"
xvfb-run -a -s "-screen 0 1440x900x24" "$app" --snapshot "$shot" "$@"
if [[ -f "$shot" ]]; then
  echo "No display: ran Velmora under Xvfb; the settings window is in $shot"
else
  echo "No display: ran Velmora under Xvfb, but no snapshot was written" >&2
  exit 1
fi
