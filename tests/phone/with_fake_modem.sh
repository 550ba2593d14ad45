#!/bin/sh
# Runs a test program under Wine with a fake modem on COM9: socat joins a pseudo-terminal to
# tests/e2e/fakemodem.py, and Wine's own port table (HKLM\Software\Wine\Ports) makes that
# terminal COM9, which Wine's mount manager then lists among the serial ports as Windows
# does. The port and the modem's log reach the test as TC_TEST_MODEM_PORT and
# TC_TEST_MODEM_LOG. The mount manager reads the table when the Wine server starts, so this
# waits for the prefix's server to end, before and after writing it.
# usage: with_fake_modem.sh PROGRAM [ARGUMENTS...]   (WINEPREFIX as for the other tests)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
relay=
ports='HKLM\Software\Wine\Ports'
quietly() { "$@" >/dev/null 2>&1; }
cleanup() {
    [ -n "$relay" ] && kill "$relay" 2>/dev/null
    quietly wine reg.exe delete "$ports" /v COM9 /f || true
    rm -f "${WINEPREFIX:-$HOME/.wine}/dosdevices/com9"
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
socat "PTY,link=$work/tty,raw,echo=0" "EXEC:python3 $here/../e2e/fakemodem.py $work/received answer" &
relay=$!
tries=0
until [ -e "$work/tty" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { echo "socat made no terminal" >&2; exit 1; }
    sleep 0.1
done
: >"$work/received"
wineserver -w
quietly wine reg.exe add "$ports" /v COM9 /d "$(readlink -f "$work/tty")" /f
wineserver -w
# The server prints what it still holds when it ends; that is no part of the test's output.
quietly wineserver
TC_TEST_MODEM_PORT=COM9 TC_TEST_MODEM_LOG="Z:$(printf '%s' "$work/received" | tr / '\\')" wine "$@"
