#!/usr/bin/env bash
# Builds everything and runs every test: the default build, then the ASan+UBSan build.
# Pass --quick to skip the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen
cmake --workflow --preset default
if [ "${1:-}" != "--quick" ]; then
  ASAN_OPTIONS=detect_leaks=1 cmake --workflow --preset asan
fi
