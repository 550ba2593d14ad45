#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tamber Clips with the given arguments.
# Without a display it runs on a private virtual one (Xvfb with a window manager and a tray).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
program="${TC_BUILD_DIR:-build}/src/tamberclips"
if [ -z "${DISPLAY:-}" ]; then
  echo "DISPLAY is not set: starting Tamber Clips on a private virtual display (Xvfb, openbox, a tray)."
  TC_TRAY=1 exec tests/e2e/with_desktop.sh "$program" "$@"
fi
exec "$program" "$@"
