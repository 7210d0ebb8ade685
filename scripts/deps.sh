#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing need; quiet when all are present.
# Without root rights and without a usable sudo it says what to install and how, and stops.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config   # the build
  libgtest-dev libgmock-dev libbenchmark-dev  # tests and benchmarks
  nlohmann-json3-dev libstb-dev      # content files, pictures and fonts
  libsdl2-dev libgles-dev            # window, input and the GL header (GL itself is loaded at run time)
  libx11-dev                         # the window's real size on X11 (fullscreen changes)
  libopenal-dev libsndfile1-dev      # sound: mixing, and decoding the WAV and Ogg Vorbis clips
  libgl1-mesa-dri                    # software GL where no GPU driver exists (offscreen tests)
  fonts-dejavu-core                  # the text font (content/Fonts/Fonts.json)
  fonts-noto-cjk                     # Chinese and Japanese texts (content/Fonts/NotoSansCJK_*.json)
  libcurl4-openssl-dev libnotify-dev # error mail in debug builds; reminders on the desktop
)
# The web build (scripts/web.sh) and its browser test (tests/web).
case "${1:-}" in
  --web) PACKAGES+=(emscripten dpkg-dev python3) ;;
  --web-test) PACKAGES+=(emscripten dpkg-dev python3 chromium) ;;
esac
# Content tools are not part of the build: tools/characters/make_avatars.sh also needs imagemagick,
# tools/sound (veldaro_sound, built when found) needs libvorbis-dev and libogg-dev,
# and visual checks in a window need xvfb and xauth.
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Veldaro needs these Debian packages: ${missing[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=(sudo)
  elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    SUDO=(sudo) # asks for the password
  else
    echo "Install them as root (or ask the administrator), then run this again:"
    echo "  apt-get update && apt-get install --no-install-recommends ${missing[*]}"
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
