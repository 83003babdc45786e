#!/usr/bin/env bash
# Installs the Debian 12 packages Velmora needs to build, test and run; does nothing when all are present.
set -euo pipefail
packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev libxcb-cursor0
  zlib1g-dev libxcb1-dev libxcb-xinput-dev libxcb-res0-dev libxcb-xtest0-dev libglib2.0-dev qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  xvfb xauth openbox adwaita-icon-theme fonts-dejavu-core fonts-noto-core
  trayer dbus-daemon desktop-file-utils appstream file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [[ $(id -u) -ne 0 ]]; then sudo=sudo; else sudo=; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
