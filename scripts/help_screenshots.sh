#!/usr/bin/env bash
# Remakes the pictures of the help pages (resources/Help/*.png) from the real program, on a
# private virtual desktop (Xvfb and openbox, as the end-to-end tests use) with a scratch
# application folder holding a few clips. Run it after the windows change, then look at the
# pictures and commit them.
# usage: scripts/help_screenshots.sh [BUILD_DIR]   (default: build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
export TAMBERCLIPS="$build/src/tamberclips"
[ -x "$TAMBERCLIPS" ] || { echo "no program at $TAMBERCLIPS: build it first" >&2; exit 2; }
for tool in Xvfb openbox xdotool xclip import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh" >&2; exit 2; }
done
export QT_QPA_PLATFORM=xcb PYTHONDONTWRITEBYTECODE=1
exec "$root/tests/e2e/with_desktop.sh" python3 "$root/scripts/help_screenshots.py" "$root/resources/Help"
