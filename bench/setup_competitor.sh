#!/usr/bin/env bash
# Installs CopyQ, the clipboard manager that sidebyside_bench.py measures this program against.
# Only that benchmark needs it; the program never does.
set -eu
if command -v copyq >/dev/null; then
  exit 0
fi
apt-get install -y copyq
