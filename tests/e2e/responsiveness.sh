#!/usr/bin/env bash
# Runs the widget tests that time how long the window keeps from answering (ResponsivenessTest) on
# a real X screen under openbox, with Qt's accessibility bridge on: the bridge hands every change of
# a text box's text to the accessibility bus, which the offscreen platform never does.
# Usage: responsiveness.sh APP-TESTS
set -euo pipefail
app_tests=$1
here=$(cd "$(dirname "$0")" && pwd)

source "$here/desktop.sh"
on_desktop "$app_tests" "" "" openbox
cd "$work"
XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- "$here/with-accessibility-bus.sh" \
  "$app_tests" --gtest_filter='ResponsivenessTest.*' || fail "a step kept the window waiting"
