#!/usr/bin/env bash
# Renders every settings page in every interface language to build/snapshots/<lang>-<page>.png,
# using a built application (default: the release build) under Xvfb, with throwaway settings.
set -euo pipefail
cd "$(dirname "$0")/.."
app="${1:-build/release/app/velmora}"
out=build/snapshots
mkdir -p "$out"
pages=(overview dock windows stats cleaner scroll screenshots autoquit general)
for lang in ru en pl; do
  for page in "${pages[@]}"; do
    tmp=$(mktemp -d)
    mkdir -m 700 "$tmp/run"
    XDG_CONFIG_HOME="$tmp/config" XDG_STATE_HOME="$tmp/state" XDG_RUNTIME_DIR="$tmp/run" HOME="$tmp" \
      LANGUAGE="$lang" ASAN_OPTIONS=detect_leaks=0 \
      xvfb-run -a -s "-screen 0 1440x900x24" "$app" --page "$page" --snapshot "$out/$lang-$page.png" \
      >/dev/null 2>&1 || true
    rm -rf "$tmp"
    [[ -f "$out/$lang-$page.png" ]] || echo "missing: $out/$lang-$page.png" >&2
  done
done
echo "Snapshots in $out"
