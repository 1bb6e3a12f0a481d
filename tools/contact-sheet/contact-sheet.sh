#!/usr/bin/env bash
# Renders every level's photo beside its words into PNG contact sheets, so a person can check
# at a glance that the words describe the pictures. Needs ImageMagick and python3.
# Usage: tools/contact-sheet/contact-sheet.sh [LANGUAGE] (default en); sheets go to build/contact-sheet/.
set -euo pipefail
cd "$(dirname "$0")/../.."
lang=${1:-en}
out=build/contact-sheet
per_sheet=12
rm -rf "$out" && mkdir -p "$out/tiles"

words() { # words LEVEL.json: the level's words in $lang, one per line
  python3 - "$1" "$lang" <<'PY'
import json, sys
level = json.load(open(sys.argv[1], encoding="utf-8"))
for language in level.get("languages", []):
    if language.get("code") == sys.argv[2]:
        print("\n".join(w.get("value", "") for w in language.get("words", [])))
PY
}

tile() { # tile NAME LEVEL.json PHOTO
  local name=$1 text
  text="$name"$'\n\n'"$(words "$2")"
  convert "$3" -resize 360x270 -background white -gravity center -extent 360x270 "$out/tiles/p.png"
  convert -font DejaVu-Sans -size 220x270 -background white -fill black -pointsize 17 caption:"$text" "$out/tiles/t.png"
  convert "$out/tiles/p.png" "$out/tiles/t.png" +append -bordercolor white -border 6 "$out/tiles/$(printf '%05d' "$count").png"
  count=$((count + 1))
}

count=0
for f in $(ls assets/Levels/*.json | sort -V); do
  n=$(basename "$f" .json); tile "packed $n" "$f" "assets/Levels/Photos/$n.jpg"
done
for f in $(ls content-src/levels/*.json 2>/dev/null | sort -V); do
  n=$(basename "$f" .json); tile "remote $n" "$f" "content-src/levels/photos/$n.jpg"
done
for f in content-src/daily/*.json; do
  [ -e "$f" ] || continue
  n=$(basename "$f" .json); tile "daily $n" "$f" "content-src/daily/photos/$n.jpg"
done
rm -f "$out/tiles/p.png" "$out/tiles/t.png"

ls "$out"/tiles/*.png | split -l "$per_sheet" - "$out/list-"
sheet=1
for list in "$out"/list-*; do
  montage $(cat "$list") -tile 3x4 -geometry +2+2 "$out/sheet-$(printf '%02d' $sheet).png"
  sheet=$((sheet + 1))
done
rm -rf "$out"/list-* "$out/tiles"
echo "$count levels on $((sheet - 1)) sheets in $out/"
