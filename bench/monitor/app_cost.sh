#!/usr/bin/env bash
# Whole-process cost of the system monitor in the running application, under Xvfb with a system
# tray (trayer, an XEmbed tray):
#  1. processor time per minute with the monitor on at the 2-second interval and the panel closed:
#     utime + stime of /proc/PID/stat read at the start and at the end of the window; and the
#     wakeups per second over the same window: voluntary context switches of all the process's
#     threads (/proc/PID/task/*/status: each is a sleep that ended), with the main thread's alone;
#     involuntary switches are preemptions by other load and are given apart;
#  2. resident memory (VmRSS) with the details panel open: the monitor's tray icon is clicked
#     through XTest and the panel (a 320-point-wide window) is looked for on the screen.
# Usage: bench/monitor/app_cost.sh [path/to/velmora] [seconds, default 60]
set -euo pipefail
app="${1:-build/release/app/velmora}"
window="${2:-60}"
command -v trayer >/dev/null || { echo "needs trayer (apt-get install trayer)" >&2; exit 1; }
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1440x900x24 >/dev/null 2>&1 & xvfb=$!
tmp=$(mktemp -d)
cleanup() { kill ${pid:-} ${tray:-} $xvfb 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
sleep 1
DISPLAY=$display trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 & tray=$!
sleep 1
mkdir -m 700 "$tmp/run" "$tmp/config"
# A later launch with the defaults: monitor on, 2-second interval, the settings window closed.
echo '{"app.launchedBefore": true, "monitor.enabled": true, "monitor.interval": 2.0}' \
  > "$tmp/config/app.velmora.json"
DISPLAY=$display XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/run" \
  "$app" 2>/dev/null & pid=$!
sleep 5
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
switches() { cat /proc/$pid/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
main_switches() { awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}' /proc/$pid/task/$pid/status; }
preempted() { cat /proc/$pid/task/*/status 2>/dev/null | awk '/^nonvoluntary_ctxt_switches/ {n += $2} END {print n}'; }
hz=$(getconf CLK_TCK)
before=$(ticks); woken=$(switches); main_woken=$(main_switches); pre=$(preempted)
sleep "$window"
after=$(ticks); woken_after=$(switches); main_woken_after=$(main_switches); pre_after=$(preempted)
awk -v t=$((after - before)) -v hz="$hz" -v s="$window" \
  'BEGIN { printf "processor time, panel closed: %.3f s over %d s = %.1f ms per minute\n", t / hz, s, t / hz * 60000 / s }'
awk -v w=$((woken_after - woken)) -v m=$((main_woken_after - main_woken)) -v s="$window" \
  'BEGIN { printf "wakeups, panel closed: %.2f per second (main thread %.2f); the 2-s timer alone is 0.50\n", w / s, m / s }'
awk -v p=$((pre_after - pre)) -v s="$window" 'BEGIN { printf "preempted by other load: %.2f per second\n", p / s }'
echo "threads: $(ls /proc/$pid/task | wc -l)"
echo "resident memory, panel closed: $(awk '/VmRSS/ {print $2}' /proc/$pid/status) KiB"

# Clicks every docked tray icon from the right until a window 320 wide is mapped: the panel.
panel_open() { DISPLAY=$display xwininfo -root -tree | grep -Eq ' 320x[0-9]+\+[0-9]+\+[0-9]+ '; }
click() {
  DISPLAY=$display python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6"); xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
dpy = ctypes.c_void_p(x11.XOpenDisplay(None))
x, y = int(sys.argv[1]), int(sys.argv[2])
xtst.XTestFakeMotionEvent(dpy, -1, x, y, 0)
xtst.XTestFakeButtonEvent(dpy, 1, True, 0)
xtst.XTestFakeButtonEvent(dpy, 1, False, 0)
x11.XFlush(dpy)
x11.XCloseDisplay(dpy)
PY
}
# Tray icons are the small square windows in the top 24 pixels, right to left.
for at in $(DISPLAY=$display xwininfo -root -tree |
    grep -oE ' [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+' |
    awk -F'[x+ ]+' '$2 >= 16 && $2 <= 24 && $3 >= 16 && $3 <= 24 && $7 < 24 { print $6 + $2 / 2 "," $7 + $3 / 2 }' |
    sort -t, -k1,1nr -u); do
  click "${at%,*}" "${at#*,}"
  sleep 1
  panel_open && break
  # A menu opened instead: close it by clicking on the empty desktop.
  click 700 600
  sleep 1
done
if panel_open; then
  sleep 5
  echo "resident memory, panel open: $(awk '/VmRSS/ {print $2}' /proc/$pid/status) KiB"
else
  echo "the panel could not be opened through the tray" >&2
  exit 1
fi
