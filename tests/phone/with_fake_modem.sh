#!/usr/bin/env bash
# Runs a test program under Wine with a fake modem on COM9: socat joins a pseudo-terminal to
# tests/e2e/fakemodem.py, and Wine's own port table (HKLM\Software\Wine\Ports) makes that
# terminal COM9, which Wine's mount manager then lists among the serial ports as Windows
# does. The mount manager reads the table when the Wine server starts, so the program runs in
# a Wine prefix of its own, made here: a "--prefix FOLDER" among the arguments (the build's
# emulator, scripts/wine-run.sh) is pointed at it. The port and the modem's log reach the
# test as TC_TEST_MODEM_PORT and TC_TEST_MODEM_LOG.
# usage: with_fake_modem.sh COMMAND...   e.g. with_fake_modem.sh wine tests.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
relay=
cleanup() {
    [ -n "$relay" ] && kill "$relay" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

command=()
while [ $# -gt 0 ]; do
    if [ "$1" = --prefix ] && [ $# -ge 2 ]; then
        command+=(--prefix "$WINEPREFIX")
        shift 2
    else
        command+=("$1")
        shift
    fi
done

socat "PTY,link=$work/tty,raw,echo=0" "EXEC:python3 $here/../e2e/fakemodem.py $work/received answer" &
relay=$!
for _ in $(seq 100); do
    [ -e "$work/tty" ] && break
    sleep 0.1
done
[ -e "$work/tty" ] || { echo "socat made no terminal" >&2; exit 1; }
: >"$work/received"

wineboot -i >/dev/null 2>&1
wine reg.exe add 'HKLM\Software\Wine\Ports' /v COM9 /d "$(readlink -f "$work/tty")" /f >/dev/null 2>&1
wineserver -w
# A server of the test's own whose output goes nowhere: it lists what it still holds when it
# is ended, which is no part of the test's output.
wineserver -p >/dev/null 2>&1
TC_TEST_MODEM_PORT=COM9 TC_TEST_MODEM_LOG="Z:$(printf '%s' "$work/received" | tr / '\\')" "${command[@]}"
