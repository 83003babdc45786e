#!/usr/bin/env bash
# Whole-process cost of the window module on a real X server (Xvfb, openbox with the tests'
# configuration, a system tray from trayer, every module switched on):
#  1. idle: wakeups (voluntary context switches of all threads: each is a sleep that ended) and
#     processor time over a quiet window; involuntary switches are preemptions by other load and
#     are given apart;
#  2. a title-bar drag driven through XTest at RATE motion events per second: processor time of
#     the whole process while the pointer moves, then the time from the release at the left edge
#     until the window stands at the left half of the work area.
# Usage: bench/windows/x11_cost.sh [build dir, default build/release] [idle seconds, 30] [rate, 1000]
set -euo pipefail
build="${1:-build/release}"
idle="${2:-30}"
rate="${3:-1000}"
app="$build/app/velmora"
for tool in Xvfb openbox trayer; do command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 1; }; done
tmp=$(mktemp -d)
cleanup() { kill ${pid:-} ${client:-} ${tray:-} ${wm:-} ${xvfb:-} 2>/dev/null || true; rm -rf "$tmp"; }
trap cleanup EXIT
exec 3>"$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
for _ in $(seq 100); do [[ -s "$tmp/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$tmp/display")"
openbox --config-file "$(dirname "$0")/../../tests/support/x11/openbox-rc.xml" --sm-disable >/dev/null 2>&1 & wm=$!
sleep 1
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 & tray=$!
"$build/bench/windows/velmora-x11-bench-client" normal:400x300+300+250 > "$tmp/client" & client=$!
for _ in $(seq 100); do grep -q ready "$tmp/client" 2>/dev/null && break; sleep 0.1; done
window=$(awk '/^window/ {print $2; exit}' "$tmp/client")
mkdir -m 700 "$tmp/run" "$tmp/config"
echo '{"app.launchedBefore": true, "dock.enabled": true, "snap.drag": true, "snap.enabled": true,
       "scroll.enabled": true, "autoquit.enabled": true, "monitor.enabled": true, "monitor.interval": 2.0,
       "shot.enabled": true}' > "$tmp/config/app.velmora.json"
XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/run" "$app" 2>"$tmp/log" & pid=$!
sleep 5
switches() { cat /proc/$pid/task/*/status | awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}'; }
preempted() { cat /proc/$pid/task/*/status | awk '/^nonvoluntary_ctxt_switches/ {n += $2} END {print n}'; }
cpu() { cat /proc/$pid/task/*/schedstat | awk '{n += $1} END {printf "%.0f", n / 1e6}'; }
perThread() { for t in /proc/$pid/task/*; do echo "$(cat $t/comm) $(awk '/^voluntary_ctxt_switches/ {n += $2} END {print n}' $t/status)"; done; }
s0=$(switches); p0=$(preempted); c0=$(cpu); perThread > "$tmp/threads0"
sleep "$idle"
s1=$(switches); p1=$(preempted); c1=$(cpu); perThread > "$tmp/threads1"
paste "$tmp/threads0" "$tmp/threads1" | awk '{printf "  thread %s: %d wakeups\n", $1, $4 - $2}'
echo "threads: $(ls /proc/$pid/task | wc -l)"
echo "idle, every module on: $(( (s1 - s0) )) wakeups in ${idle} s ($(awk "BEGIN {printf \"%.2f\", ($s1 - $s0) / $idle}")/s), $((c1 - c0)) ms of processor time"
echo "preempted by other load: $((p1 - p0)) in ${idle} s"
"$build/bench/windows/velmora-x11-drag" "$pid" "$window" "$rate" 10
grep -E "Рабочий стол|Окна|Скриншоты" "$tmp/log" | sed 's/^/log: /' | head -8
