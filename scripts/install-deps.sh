#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running the program need.
# Quick no-op when every package is already present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-qpa-plugins
  libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev xkb-data libxcb1-dev
  # run: a Thai font and Thai word breaking for double-click selection
  fonts-thai-tlwg fontconfig libthai0
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev sqlite3
  xvfb xauth xdotool x11-utils imagemagick
  # the screen-reader tests: a D-Bus session, the accessibility bus, an AT-SPI client; the screen
  # reader Orca speaking Thai through speech-dispatcher and espeak-ng to ALSA's null device, in the
  # Thai locale (compiled from the locales package's sources), on a keyboard with a Thai group
  # (setxkbmap), its keys pressed through XTest
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng speech-dispatcher-audio-plugins espeak-ng
  libasound2 libasound2-data locales x11-xkb-utils libxtst6
  # the Debian package (scripts/package.sh) and its test
  dpkg-dev lintian desktop-file-utils appstream groff
  # end-to-end tests on a desktop: window managers, and the clipboard read from outside
  openbox xfwm4 metacity mutter kwin-x11 wmctrl xclip
  # end-to-end tests under Wayland compositors: the compositors, Qt's wayland plugin, the
  # protocols of the test tool that types and reads windows there, the clipboard and screenshots
  kwin-wayland sway xwayland qt6-wayland libwayland-dev plasma-wayland-protocols wl-clipboard grim
  # fuzzing (./fuzz.sh)
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq "${missing[@]}"
