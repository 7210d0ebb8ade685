#!/usr/bin/env bash
# Builds everything and runs every test: the default build, then the ASan+UBSan build.
# Pass --quick to skip the sanitizer build. Last, the web build is played in headless Chromium
# (tests/web/run.sh; VELDARO_WEB_TEST=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen

# The three builds need about 9 GB together. On a short disk each finished build drops its object
# files (the programs stay) before the next one starts, so a full run fits in far less.
free_gb() { df -Pk . | awk 'NR==2 { print int($4 / 1048576) }'; }
echo "test.sh: $(free_gb) GB free on $(df -P . | awk 'NR==2 { print $6 }')"
drop_objects_if_short() {
  if [ "$(free_gb)" -lt 12 ]; then
    echo "test.sh: disk short ($(free_gb) GB free): dropping the object files of $1"
    find "$1" -name '*.o' -delete
  fi
}

cmake --workflow --preset default
# Every content file loads: a broken scene, template, manifest, language file, tuning or curve file,
# shader, font or picture reference fails CI with its file and place.
build/default/veldaro --check-content
drop_objects_if_short build/default
if [ "${1:-}" != "--quick" ]; then
  # Leaks inside libraries we link (not ours) are listed, with why, in tests/lsan.supp.
  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" cmake --workflow --preset asan
  drop_objects_if_short build/asan
fi
if [ "${VELDARO_WEB_TEST:-1}" != 0 ]; then
  tests/web/run.sh
fi
