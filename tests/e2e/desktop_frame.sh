# The frame both private desktops share, sourced by with_desktop.sh and with_sway.sh: the
# usage check, a work folder, stopping everything started (in reverse order) when the
# command ends, and the command run with its exit code returned.
# The sourcing script sets startup_timeout_s, and may set failure_log: a log whose tail
# `fail` shows.
set -u

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/tc-$(basename "$0" .sh).XXXXXX")
started=()    # pids, in start order
command_pid=""
failure_log=""

stop_all() {
  [ -n "$command_pid" ] && kill "$command_pid" 2>/dev/null
  local i
  for ((i = ${#started[@]} - 1; i >= 0; i--)); do
    kill "${started[i]}" 2>/dev/null
    wait "${started[i]}" 2>/dev/null
  done
  rm -rf "$workdir"
}
trap stop_all EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP

fail() {
  echo "$(basename "$0"): $*" >&2
  [ -n "$failure_log" ] && [ -f "$failure_log" ] && tail -20 "$failure_log" >&2
  exit 125
}

# Polls COMMAND... every 50 ms until it succeeds or the start-up timeout passes.
wait_until() {
  local deadline=$((SECONDS + startup_timeout_s))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && return 1
    sleep 0.05
  done
}

# Runs the command with the desktop's environment and exits with its exit code.
run_command() {
  "$@" <&0 &
  command_pid=$!
  wait "$command_pid"
  local status=$?
  command_pid=""
  exit "$status"
}
