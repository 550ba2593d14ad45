#!/usr/bin/env bash
# Runs COMMAND on a private X desktop: Xvfb (1280x1024x24) with the openbox window manager
# and, when TC_TRAY=1, a system tray (wmsystemtray). Everything started here is stopped when
# the command ends; the command's exit code is returned. Each run picks a free display, so
# several runs can share the machine.
# usage: with_desktop.sh COMMAND [ARGS...]
readonly startup_timeout_s=15
source "$(dirname "$0")/desktop_frame.sh"

# Core fonts: the server's built-in "fixed" and "cursor", plus the two names the tray asks for
# (they belong to a font package we do not need otherwise).
mkdir "$workdir/fonts"
printf '0\n' >"$workdir/fonts/fonts.dir"
printf '5x8 fixed\n10x20 fixed\n' >"$workdir/fonts/fonts.alias"

# Xvfb writes the display number it chose to the fifo once it accepts connections.
# -noreset: by default the server resets when its last client leaves, refusing connections
# for a moment, which a client arriving just then takes for a missing display.
mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -fp "built-ins,$workdir/fonts" \
  3>"$workdir/displayfd" \
  >"$workdir/xvfb.log" 2>&1 &
started+=($!)
read -r -t "$startup_timeout_s" display_number <"$workdir/displayfd" ||
  fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY XAUTHORITY
wait_until xdpyinfo || fail "Xvfb on $DISPLAY does not answer"
# The first key sent on a new display changes the keyboard's map (the keys now come from the
# XTest device); a window manager running then lets go of its key bindings and takes them
# again, and a key arriving in between reaches the window in front as a plain key. A Shift
# alone, before the window manager starts, gets that over with.
xdotool key shift

# Alt+click belongs to the program under test (it changes how a clip pastes), not to the
# window manager, which by default moves windows with it.
sed -E '/<mousebind button="A-/,/<\/mousebind>/d' /etc/xdg/openbox/rc.xml >"$workdir/openbox-rc.xml"
openbox --sm-disable --config-file "$workdir/openbox-rc.xml" >"$workdir/openbox.log" 2>&1 &
started+=($!)
export TC_WM_PID=$!  # tests pause it to hold the desktop in a state between two of its steps
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_until wm_ready || fail "openbox did not start: $(cat "$workdir/openbox.log")"

if [ "${TC_TRAY:-0}" = 1 ]; then
  # As a dock app (the default) the tray sits in openbox's dock: it takes no focus and is
  # not in the client list, so tests start without an active window.
  wmsystemtray >"$workdir/tray.log" 2>&1 &
  started+=($!)
  # The tray exists once someone owns the _NET_SYSTEM_TRAY_S0 selection.
  tray_ready() {
    python3 -c '
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
d = x.XOpenDisplay(None)
sys.exit(0 if d and x.XGetSelectionOwner(d, x.XInternAtom(d, b"_NET_SYSTEM_TRAY_S0", 0)) else 1)'
  }
  wait_until tray_ready || fail "wmsystemtray did not start: $(cat "$workdir/tray.log")"
fi

run_command "$@"
