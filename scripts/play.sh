#!/usr/bin/env bash
# Builds the game and plays it: a window where a display exists, otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target veldaro
exec build/default/veldaro "$@"
