#!/usr/bin/env bash
# Installs the Debian 12 packages that one or more purposes need; quick when they are all present.
# Usage: install-deps.sh PURPOSE...
#   program        build and run the program, lexova-build and the sample dictionary (./run.sh)
#   tests          everything ./test.sh builds and runs: the program, the unit and widget tests,
#                  the benchmarks, the end-to-end tests on X11 desktops, under Wayland compositors,
#                  with a screen reader, under desktop themes, the Debian package's checks, and the
#                  fuzzers
#   package        the program and what makes and checks its Debian package
#   screenshots    the program and a virtual X server to photograph it in
#   benchmarks     the program, Google Benchmark and the word lists its large dictionaries are made of
#   fuzz           the program's build and clang's fuzzing runtime
# Each package stands in one list, with why it is there.
set -euo pipefail

# Compiling the program and lexova-build; every include of Qt, SQLite's Qt driver and X11/XKB.
build=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools
  # the Thai keyboard layout the search box types with, and the X display's own keyboard groups
  libxkbcommon-dev libxkbcommon-x11-dev libxcb-xkb-dev libxcb1-dev
  # SQLite itself, below Qt's driver: the store bounds a lookup's time and keeps SQLite's file calls
  # from creating, waiting on or re-owning a file
  libsqlite3-dev
  # zlib, with which lexova-build inflates a StarDict or dictd dictionary's .dict.dz and .idx.gz
  zlib1g-dev
  # ICU's Thai collation, by which lexova-build puts the headwords of a dictionary (and, with
  # --sort, of a glossary) in Thai dictionary order: a leading vowel sorts by the consonant after it
  libicu-dev
)

# Running the program (and lexova-build, which writes the sample dictionary at build time).
run=(
  # Qt's SQLite driver, and its platform plugins: X11 (qt6-qpa-plugins) and native Wayland
  libqt6sql6-sqlite qt6-qpa-plugins qt6-wayland
  # the system's Thai keyboard layout (xkeyboard-config's "th")
  xkb-data
  # a Thai font found through fontconfig, and Thai word breaking for a double-click's word
  fonts-thai-tlwg fontconfig libthai0
  # the desktop's speech service, which says the headword with espeak-ng's Thai voice (the
  # program speaks its protocol itself; the package only recommends the service: without it the
  # item that says the headword is disabled)
  speech-dispatcher speech-dispatcher-espeak-ng
  # espeak-ng's own program, which says a headword from its reading's phonemes (played by the
  # desktop's sound player, which a desktop has; without either the service says it)
  espeak-ng
)

# The unit and widget tests; the sqlite3 tool makes the databases that other tools would write, and
# Debian's dictzip the .dict.dz files whose reading is checked against the tool that makes them.
unit_tests=(googletest libgtest-dev libgmock-dev sqlite3 dictzip)

benchmarks=(libbenchmark-dev)

# The real words that make-test-glossary builds test dictionaries of any size from: hunspell-th's
# Thai words, libthai's word-break dictionary (libthai-data), read through libdatrie, and
# wamerican's English words for the made-up glosses.
test_glossaries=(hunspell-th libthai-data libdatrie-dev wamerican)

# Dictionaries no one here wrote, which lexova-build must read entry for entry: two of Debian's
# FreeDict dictionaries in dictd form, and StarDict's own tools, which make StarDict dictionaries
# of them and of a Thai glossary (tabfile, stardict-text2bin), read back by the test's own reader;
# python3-icu's Thai collation checks the index's order.
real_dictionaries=(dict-freedict-lat-eng dict-freedict-eng-fra stardict-tools python3 python3-icu)

# A virtual X server, and the tools that type into the program there, set its keyboard's layouts,
# read its windows (and show another program's: xmessage, in x11-utils) and photograph them; the
# end-to-end tests' keyboard-group tool presses keys by their place through XTest.
x_server=(xvfb xauth xdotool x11-utils x11-xkb-utils imagemagick libxcb-xtest0-dev)

# The X11 window managers the window is tried under (mutter also serves as a headless Wayland
# compositor) with KWin's own window decoration (without it KWin's windows have no title bar), a
# pager's requests to them, and the clipboard read from outside.
window_managers=(openbox xfwm4 metacity mutter kwin-x11 kwin-style-breeze wmctrl xclip)

# The screen reader Orca speaking Thai through the speech service (above) to ALSA's null device,
# as the tests that hear the headword speak too, on a D-Bus session with the accessibility bus,
# read by an AT-SPI client; the Thai locale it runs in is compiled from the locales package's
# sources; keys pressed through XTest.
screen_reader=(
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  orca speech-dispatcher-audio-plugins espeak-ng
  libasound2 libasound2-data locales libxtst6
)

# Headless Wayland compositors (KWin, sway; mutter is above) with XWayland, and what the test tool
# that types and reads windows there is built from; the clipboard and screenshots there.
wayland=(kwin-wayland sway xwayland libwayland-dev plasma-wayland-protocols wl-clipboard grim)

# The desktop themes the window's colours are tried under: Qt's GTK platform theme, which takes its
# palette from GNOME's GTK theme, with GNOME's further themes (Adwaita-dark, HighContrast); the
# adwaita-qt styles; KDE's colour schemes (Breeze, Breeze Dark); and gdbus, which announces a switch
# of colour scheme as the desktop's settings service does.
themes=(qt6-gtk-platformtheme gnome-themes-extra adwaita-qt6 kde-style-breeze libglib2.0-bin)

# Making the Debian package and checking it as a distribution and a desktop would.
package=(dpkg-dev lintian desktop-file-utils appstream groff)

# The libFuzzer targets, built with clang and its sanitizer runtime.
fuzz=(clang libclang-rt-14-dev)

# libc's symbols, for the sanitized tests and the fuzzers: tests/lsan.supp names a leak by the libc
# function it ends in, which the sanitizer can name only with them.
sanitizers=(libc6-dbg)

(($#)) || { echo "usage: $0 program|tests|package|screenshots|benchmarks|fuzz..." >&2; exit 2; }
packages=()
for purpose in "$@"; do
  case $purpose in
    program) packages+=("${build[@]}" "${run[@]}") ;;
    tests)
      packages+=("${build[@]}" "${run[@]}" "${unit_tests[@]}" "${benchmarks[@]}" "${test_glossaries[@]}" "${real_dictionaries[@]}" "${x_server[@]}"
        "${window_managers[@]}" "${screen_reader[@]}" "${wayland[@]}" "${themes[@]}" "${package[@]}"
        "${fuzz[@]}" "${sanitizers[@]}")
      ;;
    package) packages+=("${build[@]}" "${run[@]}" "${package[@]}") ;;
    screenshots) packages+=("${build[@]}" "${run[@]}" "${x_server[@]}") ;;
    benchmarks) packages+=("${build[@]}" "${run[@]}" "${benchmarks[@]}" "${test_glossaries[@]}") ;;
    fuzz) packages+=("${build[@]}" "${run[@]}" "${fuzz[@]}" "${sanitizers[@]}") ;;
    *) echo "$0: unknown purpose '$purpose'" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
# Only what the lists name and what it depends on: a package's recommendations (GTK, a Vulkan
# driver, translations, ...) would double the packages without being needed.
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
