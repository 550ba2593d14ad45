#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine; ctest's emulator in the Windows build.
# Usage: wine-run.sh --prefix FOLDER --dll-path DIR[:DIR...] -- PROGRAM.exe [ARGUMENT...]
# The Wine prefix is FOLDER (made on first use), the DLLs are found in the DIRs (WINEPATH),
# Wine's own messages are off, and the caller's QT_* variables reach the program: Wine drops
# variables named QT_*, and passes WINEQT_X on as QT_X.
set -euo pipefail
prefix=
dll_path=
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --dll-path) dll_path=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
if [ -z "$prefix" ] || [ $# -eq 0 ]; then
  echo "usage: $0 --prefix FOLDER --dll-path DIR[:DIR...] -- PROGRAM.exe [ARGUMENT...]" >&2
  exit 2
fi
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
# No download of Mono or Gecko when the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$(dirname "$prefix")"
(
  # Tests run in parallel: the first makes the prefix, the others wait for it.
  flock 9
  if [ ! -f "$prefix/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 9>&-
    # A new prefix says Windows 7; Qt 6 is made for 10.
    wine winecfg -v win10 >/dev/null 2>&1 9>&-
  fi
  # One server for the run rather than one per program: it stays a minute after the last one.
  # It and Wine's own services are started here, away from this program's output, which the
  # caller reads to its end: they would hold it open as long as they run.
  # Nor do they get the lock, which they would hold as long.
  wineserver -p60 </dev/null >/dev/null 2>&1 9>&- || true
  wine cmd.exe /c exit </dev/null >/dev/null 2>&1 9>&-
) 9>"$prefix.lock"

windows_path() {
  local folder=$1
  printf 'Z:%s' "${folder//\//\\}"
}
wine_path=
IFS=: read -ra folders <<<"$dll_path"
for folder in "${folders[@]}"; do
  wine_path+="${wine_path:+;}$(windows_path "$folder")"
done
export WINEPATH=$wine_path
while IFS='=' read -r name _; do
  export "WINE$name=${!name}"
done < <(env | grep '^QT_[A-Za-z0-9_]*=' || true)
# Qt's messages to the terminal rather than to the debugger, which nobody watches here.
export WINEQT_FORCE_STDERR_LOGGING=1
exec wine "$@"
