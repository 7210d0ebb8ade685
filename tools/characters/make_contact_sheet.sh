#!/usr/bin/env bash
# A contact sheet of the roster: every character (top row) and its beast form (bottom row) posed in
# its "Run" clip, shot from the side in the model preview scene. Usage: make_contact_sheet.sh OUT.png
# [CLIP [TIME]]. Needs a built program (build/default/veldaro) and ImageMagick.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
BIN="${VELDARO_BIN:-$ROOT/build/default/veldaro}"
OUT="${1:?usage: make_contact_sheet.sh OUT.png [CLIP [TIME]]}"
CLIP="${2:-Run}"
TIME="${3:-0.1}"
TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" ALSOFT_DRIVERS=null
python3 - "$ROOT/content/CharacterManifest.json" > "$TMP/list" <<'PY'
import json, sys
roster = json.load(open(sys.argv[1]))["components"][0]["fields"]["GameCharacters"]
print(" ".join(c["MainMesh"] for c in roster))
print(" ".join(c["MorfMesh"] or "-" for c in roster))
PY
shots=()
while read -r -a row; do
  for model in "${row[@]}"; do
    if [ "$model" = "-" ]; then
      convert -size 540x960 xc:'#292e3d' "$TMP/none.png"
      shots+=("$TMP/none.png")
      continue
    fi
    "$BIN" --scene Scenes/ModelPreview --preview-model "$model" --preview-clip "$CLIP" --preview-time "$TIME" \
      --frames 3 --data-dir "$TMP/save" --shot "$TMP/$model.png" >/dev/null 2>"$TMP/log" || { cat "$TMP/log" >&2; exit 1; }
    shots+=("$TMP/$model.png")
  done
done < "$TMP/list"
columns=$(head -1 "$TMP/list" | wc -w)
montage "${shots[@]}" -tile "${columns}x2" -geometry 200x356+2+2 -background '#151820' "$OUT"
echo "contact sheet: $OUT"
