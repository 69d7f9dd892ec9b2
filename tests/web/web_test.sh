#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web edition from this build and plays the web scenarios in it.
#   web_test.sh SOURCE_DIR BUILD_DIR PLAYDISK
# Skipped (77) where emscripten or Chromium is not installed.
set -e
src=$1 build=$2 playdisk=$3
if ! command -v emcc >/dev/null 2>&1; then
  echo "SKIPPED: no emscripten (scripts/install-packages --web installs it)"
  exit 77
fi
PLAYDISK_NATIVE_BUILD=$build PLAYDISK_WEB_BUILD=$build/web "$src/scripts/web"
exec python3 "$src/tests/web/web_scenarios.py" "$playdisk" "$build/disk" "$build/web/site" \
  "$build/tests/web/runs"
