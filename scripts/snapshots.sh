#!/usr/bin/env bash
# Renders every settings page in every interface language to build/snapshots/<lang>-<page>.png,
# using a built application (default: the release build) under Xvfb, with throwaway settings.
#   snapshots.sh [APP] [light|dark] [on|off] [openbox|bare|wayland]
# With "dark" the desktop palette is a dark one (through the qt6ct platform theme, Debian package
# qt6ct) and the pictures are named <lang>-<page>-dark.png. With "off" every module switch starts
# off, so the pictures show the disabled rows (named <lang>-<page>[-dark]-off.png). The last
# argument picks the desktop the application finds:
#   openbox  (default) an X11 session with the openbox window manager, as a Linux desktop has;
#   bare     the X server alone, without a window manager;
#   wayland  a Wayland session as the environment tells it (XDG_SESSION_TYPE, WAYLAND_DISPLAY), with
#            the application on the X server as through XWayland.
# Pictures of a desktop other than the default are named <desktop>-<lang>-<page>….png.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/release/app/velmora}"
appearance="${2:-light}"
switches="${3:-on}"
desktop="${4:-openbox}"
out=build/snapshots
mkdir -p "$out"
prefix=""
[[ "$desktop" == openbox ]] || prefix="$desktop-"
suffix=""
if [[ "$appearance" == dark ]]; then
  suffix="-dark"
  if ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqt6ct.so" >/dev/null; then
    echo "dark pictures need the qt6ct platform theme: apt-get install qt6ct" >&2
    exit 1
  fi
fi
if [[ "$switches" == off ]]; then
  suffix="$suffix-off"
fi
pages=(overview dock windows stats cleaner scroll screenshots autoquit general)
for lang in ru en pl; do
  for page in "${pages[@]}"; do
    tmp=$(mktemp -d)
    mkdir -m 700 "$tmp/run"
    shot="$out/$prefix$lang-$page$suffix.png"
    rm -f "$shot"
    if [[ "$switches" == off ]]; then
      mkdir -p "$tmp/config"
      printf '{"dock.enabled": false, "snap.drag": false, "window.greenButton": false, "scroll.enabled": false,
 "autoquit.enabled": false, "monitor.enabled": false, "shot.enabled": false, "app.launchedBefore": true}\n' \
        >"$tmp/config/app.velmora.json"
    fi
    session=(env)
    if [[ "$appearance" == dark ]]; then
      mkdir -p "$tmp/config/qt6ct"
      printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' \
        /usr/share/qt6ct/colors/darker.conf >"$tmp/config/qt6ct/qt6ct.conf"
      session+=(QT_QPA_PLATFORMTHEME=qt6ct)
    fi
    [[ "$desktop" == wayland ]] && session+=(XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 QT_QPA_PLATFORM=xcb)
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
