#!/usr/bin/env bash
# Installs every Debian 12 package the project needs. Safe to run again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang clang-format clang-tidy libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins libgl-dev
  libicu-dev libsqlite3-dev libsimdjson-dev libpng-dev shared-mime-info
  libgtest-dev libgmock-dev libbenchmark-dev
  dbus dbus-x11 xvfb xauth xdotool
  fonts-inter fonts-material-design-icons-iconfont fonts-dejavu-core adwaita-icon-theme
  python3 sqlite3 hyperfine time
  desktop-file-utils appstream help2man xdg-utils dpkg-dev
  # The shells whose completions the packaging tests drive.
  zsh fish
  # The yardstick of bench/rtf-text.sh; the sync counter of bench/pending-syncs.sh.
  unrtf strace
  # The instruction counter of bench/instructions.sh, which the widget benches run after timing.
  valgrind
  # Hosts the widget tests run for real: a status bar, and the GNOME Shell's JavaScript engine.
  i3blocks gjs
  # The browser test: the extension and its native host driven in Chromium (python3-selenium).
  chromium chromium-driver python3-selenium
  # Debian's package checker, which the package test runs on the built package.
  lintian
  # The Wayland window test: a headless compositor, Qt's Wayland platform, and Pillow to read
  # the compositor's screenshots.
  weston qt6-wayland python3-pil
  # A second SVG renderer: the widget SVG test checks that it lays our text out as we do.
  librsvg2-bin
  # Copies to the X clipboard in the tests of brenvo-share --clipboard.
  xclip
  # The Wayland client library and its protocol compiler, with which brenvo-share-clipboard reads
  # a Wayland compositor's clipboard.
  libwayland-dev
  # A headless Wayland compositor with a seat and data control, and a Wayland program that copies:
  # the Wayland tests of brenvo-share --clipboard.
  sway wl-clipboard
  # Debian's Purpose libraries (Qt 5), on which the test of the KDE Share menu entry builds its menu.
  libkf5purpose-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
