#!/usr/bin/env bash
# Renders every settings page in every interface language to build/snapshots/<lang>-<page>.png,
# using a built application (default: the release build) under Xvfb, with throwaway settings.
# The second argument picks the desktop the application finds:
#   openbox  (default) an X11 session with the openbox window manager, as a Linux desktop has;
#   bare     the X server alone, without a window manager;
#   wayland  a Wayland session as the environment tells it (XDG_SESSION_TYPE, WAYLAND_DISPLAY), with
#            the application on the X server as through XWayland.
# Pictures of a desktop other than the default are named <desktop>-<lang>-<page>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/release/app/velmora}"
desktop="${2:-openbox}"
out=build/snapshots
mkdir -p "$out"
prefix=""
[[ "$desktop" == openbox ]] || prefix="$desktop-"
pages=(overview dock windows stats cleaner scroll screenshots autoquit general)
for lang in ru en pl; do
  for page in "${pages[@]}"; do
    tmp=$(mktemp -d)
    mkdir -m 700 "$tmp/run"
    shot="$out/$prefix$lang-$page.png"
    rm -f "$shot"
    session=(env)
    [[ "$desktop" == wayland ]] && session=(env XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=xcb)
    manager=""
    [[ "$desktop" == openbox ]] && manager="openbox --sm-disable & sleep 0.5;"
    XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp" \
      LANGUAGE="$lang" ASAN_OPTIONS=detect_leaks=0 \
      xvfb-run -a -s "-screen 0 1440x900x24" bash -c "$manager exec \"\$@\"" snapshot \
      "${session[@]}" "$app" --page "$page" --snapshot "$shot" >/dev/null 2>&1 || true
    rm -rf "$tmp"
    [[ -f "$shot" ]] || echo "missing: $shot" >&2
  done
done
echo "Snapshots in $out"
