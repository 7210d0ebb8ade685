#!/usr/bin/env bash
# Paints the intro's four pictures and the splash screen from the game itself: shots of a run in
# the wooden zone and later on, and the golem and a runner in the model preview, toned warm and
# darkened at the edges like old illustrations (the run shots cropped inside the HUD). Writes content/Intro/Intro_1..4.png (640x480) and
# Splash.png (540x960). Needs a built program (build/default/veldaro) and ImageMagick. Re-running
# it gives the same files.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="${VELDARO_BIN:-$ROOT/build/default/veldaro}"
OUT="$ROOT/content/Intro"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS=null
mkdir -p "$OUT"

shot() { # name frames args...
  local name="$1" frames="$2"
  shift 2
  "$BIN" --window-size 960x720 --frames "$frames" --seed 7 --data-dir "$TMP/save_$name" --shot "$TMP/$name.png" "$@" \
    >/dev/null 2>"$TMP/log" || { cat "$TMP/log" >&2; exit 1; }
}
preview() { # name model clip time r,g,b
  shot "$1" 3 --scene Scenes/ModelPreview --preview-model "$2" --preview-view full --preview-clip "$3" \
    --preview-time "$4" --preview-background "$5"
}

shot run_start 420 --save-preset tutorial-done --autorun --bot --skill 1
preview golem Golem Run 0.3 0.16,0.12,0.1
preview runner Wolf Run 0.2 0.2,0.16,0.12
shot run_far 2100 --save-preset tutorial-done --autorun --bot --skill 1

paint() { # in out
  convert "$TMP/$1.png" -gravity center -crop 76%x76%+0+0 +repage -resize 640x480^ -gravity center -extent 640x480 \
    -modulate 100,85 -background black -fill '#3a2410' -colorize 18% -vignette 0x80 -strip \
    -define png:exclude-chunks=date,time "$OUT/$2.png"
  echo "picture $2"
}
paint run_start Intro_1
paint golem Intro_2
paint runner Intro_3
paint run_far Intro_4

# The splash: the runner's avatar in a glow under the game's name, on a night sky.
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 540x960 gradient:'#1d1433'-'#06040c' \
  \( "$ROOT/content/Characters/Avatars/Wolf.png" -resize 300x300 \( +clone -threshold -1 -negate -fill white \
     -draw 'circle 150,150 150,4' \) -alpha off -compose copy_opacity -composite \) \
  -gravity center -geometry +0-60 -compose over -composite \
  -font "$FONT" -fill '#ffd98a' -pointsize 84 -annotate +0-330 'VELDARO' \
  -font "$FONT" -fill '#b9b0d6' -pointsize 26 -annotate +0+170 'RUN. TRANSFORM. ESCAPE.' \
  -strip -define png:exclude-chunks=date,time "$OUT/Splash.png"
echo "splash"
