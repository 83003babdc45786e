#!/usr/bin/env bash
# Whole-process figures of the application under Xvfb with a system tray (trayer):
# time from process start to the status item being shown, and resident memory after 5 s idle with
# the settings window closed. The status item is shown in the launch sequence before the log line
# "Проверяю доступ…" is written, so the time up to that line is an upper bound.
# Usage: bench/app/startup.sh [path/to/velmora] [runs]
set -euo pipefail
app="${1:-build/release/app/velmora}"
runs="${2:-5}"
command -v trayer >/dev/null || { echo "needs trayer (apt-get install trayer)" >&2; exit 1; }
display=":$((RANDOM % 400 + 100))"
Xvfb "$display" -screen 0 1440x900x24 >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display trayer --edge top --align right --widthtype request >/dev/null 2>&1 & tray=$!
trap 'kill $tray $xvfb 2>/dev/null || true' EXIT
sleep 1
for ((i = 1; i <= runs; i++)); do
  tmp=$(mktemp -d)
  mkdir -m 700 "$tmp/run" "$tmp/config"
  # A later launch: the settings window stays closed.
  echo '{"app.launchedBefore": true}' > "$tmp/config/app.velmora.json"
  start=$(date +%s%N)
  DISPLAY=$display XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/run" \
    "$app" 2>/dev/null & pid=$!
  for _ in $(seq 100); do
    grep -q "Проверяю доступ…" "$tmp/state/Velmora.log" 2>/dev/null && break
    sleep 0.01
  done
  shown=$(grep "Проверяю доступ…" "$tmp/state/Velmora.log" | cut -c1-12)
  shown_ns=$(date -d "$(date +%F) $shown" +%s%N)
  sleep 5
  rss=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill $pid; wait $pid 2>/dev/null || true
  echo "run $i: status item shown after $(((shown_ns - start) / 1000000)) ms, RSS after 5 s idle ${rss} KiB"
  rm -rf "$tmp"
done
