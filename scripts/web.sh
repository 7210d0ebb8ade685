#!/usr/bin/env bash
# The game in a browser: builds the WebAssembly version and serves it on this machine.
#   scripts/web.sh                 build, then serve on http://127.0.0.1:8080/ (Ctrl-C stops)
#   scripts/web.sh --port N        serve on another port
#   scripts/web.sh --build-only    build and stop (the browser test uses this)
# Installs Debian's emscripten when it is missing. SDL2 for the web is built once from Debian's own
# source package (fetched with apt-get source) into build/web-cache/, which later builds reuse.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
PORT=8080
BUILD_ONLY=0
while [ $# -gt 0 ]; do
  case "$1" in
    --port) PORT="$2"; shift 2 ;;
    --build-only) BUILD_ONLY=1; shift ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

scripts/deps.sh --web
# Debian's node modules (acorn) are where emcc's optimiser looks for them only with this set.
export NODE_PATH=/usr/share/nodejs
CACHE=$ROOT/build/web-cache
SDL_PREFIX=$CACHE/sdl2
JOBS=${VELDARO_JOBS:-$(nproc)}

# The mirror this machine already uses for Debian's binary packages, for the source package.
debian_mirror() {
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    awk -v suite="$1" '
      /^[[:space:]]*$/ { if (ok && uri != "") { print uri; exit } ok = 0; uri = ""; deb = 0; next }
      /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
      /^URIs:/ { uri = $2 }
      /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite && deb) ok = 1 }
      END { if (ok && uri != "") print uri }' "$f" | head -1
  done
  [ -e /etc/apt/sources.list ] &&
    awk -v suite="$1" '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i == suite) { print $(i - 1); exit } }' \
      /etc/apt/sources.list | grep -v '^\[' | head -1
  true
}

build_sdl2() {
  [ -f "$SDL_PREFIX/lib/libSDL2.a" ] && [ -f "$SDL_PREFIX/.built" ] && return 0
  local codename mirror apt_dir src
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mirror=$(debian_mirror "$codename" | head -1)
  if [ -z "$mirror" ]; then
    echo "web.sh: no Debian mirror for $codename found in /etc/apt; SDL2's source cannot be fetched" >&2
    exit 1
  fi
  echo "== SDL2 for the web: Debian's source package, built once into $SDL_PREFIX"
  apt_dir=$CACHE/apt
  rm -rf "$apt_dir" "$CACHE/sdl2-src" "$CACHE/sdl2-build"
  mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$CACHE/sdl2-src"
  # A private source list, so the system's own apt configuration is left as it is.
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$mirror" "$codename" >"$apt_dir/parts/src.sources"
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists")
  apt-get "${opts[@]}" update -qq
  (cd "$CACHE/sdl2-src" && apt-get "${opts[@]}" source -qq libsdl2 >/dev/null)
  src=$(find "$CACHE/sdl2-src" -maxdepth 1 -mindepth 1 -type d -name 'libsdl2-*' | head -1)
  [ -n "$src" ] || { echo "web.sh: apt-get source libsdl2 gave no source folder" >&2; exit 1; }
  # No threads, no SDL audio (OpenAL plays the sound), nothing the game does not use.
  emcmake cmake -S "$src" -B "$CACHE/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_AUDIO=OFF \
    -DCMAKE_INSTALL_PREFIX="$SDL_PREFIX" >"$CACHE/sdl2-configure.log"
  cmake --build "$CACHE/sdl2-build" -j"$JOBS" >"$CACHE/sdl2-build.log"
  cmake --install "$CACHE/sdl2-build" >/dev/null
  touch "$SDL_PREFIX/.built"
  rm -rf "$CACHE/sdl2-build" "$apt_dir"
}

build_sdl2

echo "== the game for the web (build/web)"
cmake --preset web >/dev/null
cmake --build --preset web -j"$JOBS"
for f in veldaro.wasm veldaro.data; do
  printf '   %-13s %s\n' "$f" "$(du -h "build/web/$f" | cut -f1)"
done
[ "$BUILD_ONLY" = 1 ] && exit 0
echo "== serving build/web on this machine only: node tests/web/serve.mjs build/web $PORT"
echo "   open http://127.0.0.1:$PORT/ (add ?autorun&bot to watch the bot play)"
exec node tests/web/serve.mjs build/web "$PORT"
