# Sourced by the end-to-end tests that look at the program's X windows from outside, as a user and
# the window manager see them: on an X server of the test's own, or through XWayland.

readonly WINDOW_CAPTION='^โปรแกรมอ่านคำศัพท์จาก.* beta 0[.]1$'
readonly BOX_CAPTION='^Sarovin Dictionary$'

# The id of a visible window whose caption matches, or nothing.
find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }

has_window() { [[ -n $(find_window "$1") ]]; }

has_no_window() { [[ -z $(find_window "$1") ]]; }

# Whether the program has painted the window: a window not painted yet is one colour, or two.
painted() {
  local colours
  colours=$(import -window "$1" -format %k info: 2>/dev/null || echo 0)
  seen="the window shows $colours colours"
  ((colours > 16))
}

# The client area's place and size on the screen: x y width height.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

# The frame the window manager drew around the window: left right top bottom (all 0 without one).
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
  echo "${extents:-0 0 0 0}"
}

# The outer frame's place and size: x y width height.
frame_geometry() {
  local x y w h left right top bottom
  read -r x y w h < <(client_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  echo $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

# fills_screen WINDOW SCREEN-WIDTH SCREEN-HEIGHT: whether the client area fills the screen with the
# frame around it.
fills_screen() {
  local width height left right top bottom
  read -r _ _ width height < <(client_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  ((width == $2 - left - right && height == $3 - top - bottom))
}

# own_or_filling WINDOW WIDTH HEIGHT SCREEN-WIDTH SCREEN-HEIGHT: whether each side of the client area
# is its own (WIDTH, HEIGHT) or fills the screen with the frame, never anything in between.
own_or_filling() {
  local width height left right top bottom
  read -r _ _ width height < <(client_geometry "$1")
  read -r left right top bottom < <(frame_extents "$1")
  ((width == $2 || width == $4 - left - right)) && ((height == $3 || height == $5 - top - bottom))
}
