#!/usr/bin/env bash
# Runs COMMAND on a private Wayland desktop: headless sway (one 1280x1024 output) with
# Xwayland, exporting WAYLAND_DISPLAY and DISPLAY. Everything started here is stopped when the
# command ends; the command's exit code is returned. Each run has its own runtime folder, so
# several runs can share the machine.
# usage: with_sway.sh COMMAND [ARGS...]
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

readonly startup_timeout_s=20
workdir=$(mktemp -d "${TMPDIR:-/tmp}/tc-sway.XXXXXX")
sway_pid=""
command_pid=""

stop_all() {
  [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
  if [ -n "$sway_pid" ]; then
    kill "$sway_pid" 2>/dev/null
    wait "$sway_pid" 2>/dev/null
  fi
  rm -rf "$workdir"
}
trap stop_all EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

fail() {
  echo "with_sway.sh: $*" >&2
  [ -f "$workdir/sway.log" ] && tail -20 "$workdir/sway.log" >&2
  exit 125
}

wait_until() {
  local deadline=$((SECONDS + startup_timeout_s))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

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
sway_pid=$!
wait_until test -s "$workdir/names" || fail "sway did not start"
read -r wayland_name x_name <"$workdir/names"
export WAYLAND_DISPLAY="$wayland_name"
export DISPLAY="$x_name"
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1)
# Xwayland starts when the first X client connects; xdpyinfo is that client.
wait_until xdpyinfo || fail "Xwayland on $DISPLAY does not answer"

"$@" <&0 &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
exit "$status"
