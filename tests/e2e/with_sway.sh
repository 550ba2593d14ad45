#!/usr/bin/env bash
# Runs COMMAND on a private Wayland desktop: headless sway (one 1280x1024 output) with
# Xwayland, exporting WAYLAND_DISPLAY and DISPLAY. Everything started here is stopped when the
# command ends; the command's exit code is returned. Each run has its own runtime folder, so
# several runs can share the machine.
# usage: with_sway.sh COMMAND [ARGS...]
readonly startup_timeout_s=20
source "$(dirname "$0")/desktop_frame.sh"
failure_log="$workdir/sway.log"

mkdir -m 700 "$workdir/runtime"
export XDG_RUNTIME_DIR="$workdir/runtime"
unset WAYLAND_DISPLAY DISPLAY XAUTHORITY SWAYSOCK

# Sway writes the X display it gives Xwayland into the environment of what it starts: the
# exec line hands both names back through a file once the desktop is up. Xwayland lets in
# only its own user; when sway runs as nobody (below), root is let in too.
cat >"$workdir/config" <<CONFIG
output HEADLESS-1 resolution 1280x1024
xwayland enable
focus_follows_mouse no
exec_always sh -c '[ "\$(id -u)" -eq 0 ] || xhost +si:localuser:root >/dev/null; echo "\$WAYLAND_DISPLAY \$DISPLAY" > "$workdir/names.tmp" && mv "$workdir/names.tmp" "$workdir/names"'
CONFIG

# Sway refuses to run as root: there it runs as nobody, in a runtime folder it may write.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chown nobody:nogroup "$workdir" "$workdir/runtime"
  chmod 755 "$workdir"
fi
WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_user[@]}" sway -c "$workdir/config" \
  >"$workdir/sway.log" 2>&1 &
started+=($!)
wait_until test -s "$workdir/names" || fail "sway did not start"
read -r wayland_name x_name <"$workdir/names"
export WAYLAND_DISPLAY="$wayland_name"
export DISPLAY="$x_name"
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1)
# Xwayland starts when the first X client connects; xdpyinfo is that client.
wait_until xdpyinfo || fail "Xwayland on $DISPLAY does not answer"

run_command "$@"
