#!/usr/bin/env bash
# Renders the avatar picture of every roster entry from its model (the model preview scene,
# offscreen) into content/Characters/Avatars/<AvatarTexture>.png, on a backdrop in the
# character's effect colour. Needs a built program (build/default/veldaro) and ImageMagick.
# Re-running it gives the same files.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="${VELDARO_BIN:-$ROOT/build/default/veldaro}"
OUT="$ROOT/content/Characters/Avatars"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS=null
mkdir -p "$OUT"
# name model r,g,b per line: the backdrop is the effect colour, darkened.
python3 - "$ROOT/content/CharacterManifest.json" > "$TMP/list" <<'PY'
import json, sys
for c in json.load(open(sys.argv[1]))["components"][0]["fields"]["GameCharacters"]:
    r, g, b = (0.25 + 0.35 * v for v in c["FxColor"][:3])
    print(c["AvatarTexture"], c["MainMesh"], "%.3f,%.3f,%.3f" % (r, g, b))
PY
while read -r picture model colour; do
  "$BIN" --scene Scenes/ModelPreview --preview-model "$model" --preview-view avatar --preview-clip IdleSpawn --preview-time 0 \
    --preview-background "$colour" --frames 3 --data-dir "$TMP/save" --shot "$TMP/$picture.png" >/dev/null 2>"$TMP/log" || { cat "$TMP/log" >&2; exit 1; }
  # The middle square of the portrait window, without time stamps so the file only changes with the look.
  convert "$TMP/$picture.png" -gravity center -crop 540x540+0+0 +repage -resize 256x256 -strip \
    -define png:exclude-chunks=date,time "$OUT/$picture.png"
  echo "avatar $picture"
done < "$TMP/list"
