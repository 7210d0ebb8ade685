#!/usr/bin/env bash
# Builds everything and runs every test: the default build, then the ASan+UBSan build.
# Pass --quick to skip the sanitizer build. Last, the web build is played in headless Chromium
# (tests/web/run.sh; VELDARO_WEB_TEST=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen
cmake --workflow --preset default
# Every content file loads: a broken scene, template, manifest, language file, tuning or curve file,
# shader, font or picture reference fails CI with its file and place.
build/default/veldaro --check-content
if [ "${1:-}" != "--quick" ]; then
  # Leaks inside libraries we link (not ours) are listed, with why, in tests/lsan.supp.
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" cmake --workflow --preset asan
fi
if [ "${VELDARO_WEB_TEST:-1}" != 0 ]; then
  tests/web/run.sh
fi
