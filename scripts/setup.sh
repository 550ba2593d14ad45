#!/usr/bin/env bash
# Installs every Debian package the program, its tests, its fuzz targets, its benchmarks and its
# Debian package (dpkg-shlibdeps, the validators of its desktop files, the icon renderer) need.
# Idempotent: packages already present are not fetched again.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config ccache
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6svg6
  libx11-dev libxtst-dev libxfixes-dev libxcb1-dev libx11-xcb-dev libxkbcommon-dev
  libgl-dev
  libwayland-dev libwayland-bin sway xwayland wl-clipboard x11-xserver-utils qt6-wayland
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb openbox xclip xdotool x11-utils xterm socat wmsystemtray
  xdg-utils fonts-dejavu-core imagemagick python3
  dbus-daemon
  dpkg-dev desktop-file-utils appstream librsvg2-bin
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
