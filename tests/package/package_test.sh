#!/usr/bin/env bash
# Builds the Debian package from a build folder, installs it on this machine, checks its desktop
# entry and metainfo, runs the installed program (--version without a display, --snapshot under
# Xvfb), removes it again and checks that nothing of it is left.
# Usage: tests/package/package_test.sh BUILD-FOLDER
set -euo pipefail
build="$(cd "$1" && pwd)"
skip=77
if [[ $(id -u) -ne 0 ]]; then
  echo "installing a package needs root (scripts/test.sh runs as root); not tried"
  exit $skip
fi
if dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q "ok installed"; then
  echo "a velmora package is installed already; it is left alone and this check is not run"
  exit $skip
fi
tmp=$(mktemp -d)
installed=false
cleanup() {
  if $installed; then dpkg --purge velmora >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Fast compression: the package is only built to be installed right here.
(cd "$tmp" && cpack -G DEB -B "$tmp/package" --config "$build/CPackConfig.cmake" \
  -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log"; fail "cpack"; }
deb=$(ls "$tmp"/package/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# The scan of the program's libraries names Qt's and the C++ runtime's packages.
[[ $depends == *libqt6widgets6* && $depends == *libstdc++6* && $depends == *qt6-qpa-plugins* ]] ||
  fail "dependencies do not come from the library scan: $depends"
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$' >"$tmp/files"

dpkg -i "$deb" >/dev/null || fail "dpkg -i"
installed=true
for file in /usr/bin/velmora /usr/share/applications/app.velmora.desktop \
    /usr/share/metainfo/app.velmora.Velmora.metainfo.xml /usr/share/icons/hicolor/scalable/apps/app.velmora.svg \
    /usr/share/icons/hicolor/48x48/apps/app.velmora.png /usr/share/icons/hicolor/256x256/apps/app.velmora.png; do
  [[ -s $file ]] || fail "$file is not installed"
done
desktop-file-validate /usr/share/applications/app.velmora.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/app.velmora.Velmora.metainfo.xml >/dev/null ||
  fail "appstreamcli validate"

export ASAN_OPTIONS=detect_leaks=0
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb velmora --version)
[[ $version == "Velmora "* ]] || fail "velmora --version said: $version"
echo "installed: $(command -v velmora): $version"
mkdir -m 700 "$tmp/home" "$tmp/run"
HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config" XDG_STATE_HOME="$tmp/home/.state" XDG_RUNTIME_DIR="$tmp/run" \
  xvfb-run -a -s "-screen 0 1280x800x24" /usr/bin/velmora --page stats --snapshot "$tmp/shot.png" >/dev/null 2>&1 || true
[[ -s $tmp/shot.png ]] || fail "the installed program wrote no snapshot"
grep -q "из /usr/bin" "$tmp/home/.state/Velmora.log" || fail "the log does not name the installed program"

dpkg --purge velmora >/dev/null || fail "dpkg --purge"
installed=false
dpkg-query -W -f='${Status}' velmora 2>/dev/null | grep -q "ok installed" && fail "still installed"
left=0
while read -r file; do
  if [[ -e $file ]]; then echo "left behind: $file" >&2; left=1; fi
done <"$tmp/files"
[[ $left -eq 0 ]] || fail "files of the package are left"
echo "package built, installed, ran and removed without leftovers ($(wc -l <"$tmp/files") files)"
