#!/usr/bin/env bash
# Regenerates the solid objects' mesh texts (packed, under assets/), the solid
# texture, the flat pictures and the icons of all of them (sources of the
# catalogue generator, under content/, not packed), and a contact sheet of every
# icon (build/contact-sheet.png). The tools are deterministic: rerunning changes no byte.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${BUILD_DIR:-build}"
cmake --build "$BUILD" --target cutter pictures icons >/dev/null
MESHES=assets/Object_/solids
SOLIDS=content/solids
PICTURES=content/pictures
mkdir -p "$MESHES" "$SOLIDS" "$PICTURES"

"$BUILD/pictures" "$PICTURES" "$SOLIDS/solid.jpg"
"$BUILD/cutter" "$MESHES" >/dev/null

names=$(grep -v '^#' "$MESHES/manifest.txt" | cut -d' ' -f1)
pictures=$(cd "$PICTURES" && ls *.png | grep -v '\.icon\.png$' | sed 's/\.png$//')
for n in $names; do echo "mesh $MESHES/$n.txt $SOLIDS/solid.jpg $SOLIDS/$n.icon.png"; done |
    xargs -P 4 -L 1 "$BUILD/icons"
for p in $pictures; do "$BUILD/icons" picture "$PICTURES/$p.png" "$PICTURES/$p.icon.png"; done

icons=()
for n in $names; do icons+=("$SOLIDS/$n.icon.png"); done
for p in $pictures; do icons+=("$PICTURES/$p.icon.png"); done
"$BUILD/icons" sheet "$BUILD/contact-sheet.png" "${icons[@]}"
echo "contact sheet: $BUILD/contact-sheet.png"
du -sh "$MESHES" "$SOLIDS" "$PICTURES"
