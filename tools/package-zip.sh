#!/usr/bin/env bash
# Builds the browser edition dist/bulutkus-tarayici.zip: one folder, Bulutkus/, holding
# index.html, assets/ and KULLANIM.txt, to unpack anywhere and open by double-click.
# Usage: bash tools/package-zip.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/common.sh
require_commands zip

for part in page/index.html page/KULLANIM.txt page/assets; do
  [ -e "$part" ] || { echo "$part is missing" >&2; exit 1; }
done

work=dist/tarayici
folder=$work/Bulutkus
rm -rf "$work"
mkdir -p "$folder/assets"
cp page/index.html page/KULLANIM.txt "$folder/"
cp page/assets/*.webp "$folder/assets/"
# Fixed times and order, so that the same page gives the same zip.
find "$folder" -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
rm -f dist/bulutkus-tarayici.zip
(cd "$work" && find Bulutkus | LC_ALL=C sort | zip -X -q -9 ../bulutkus-tarayici.zip -@)
echo "built dist/bulutkus-tarayici.zip"
