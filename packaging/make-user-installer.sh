#!/usr/bin/env bash
# Makes the self-extracting per-user installer: the script kullanici-kurulumu.sh followed by a
# tar.gz of the program, its menu entry and icons, the uninstaller, the version and the list of
# system packages the program's libraries come from.
# Usage: packaging/make-user-installer.sh STAGED_PREFIX VERSION OUTPUT
# STAGED_PREFIX holds bin/bulutkus and share/{applications,icons} as installed with that prefix.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
stage=$1 version=$2 out=$3

payload=$(mktemp -d)
trap 'rm -rf "$payload"' EXIT
mkdir -p "$payload/bin" "$payload/share" "$payload/paket"
cp -p "$stage/bin/bulutkus" "$payload/bin/"
cp -rp "$stage/share/applications" "$stage/share/icons" "$payload/share/"
cp -p "$here/kaldir.sh" "$payload/paket/"
echo "BULUTKUS_SURUM=$version" >"$payload/paket/surum"

# One line per library the program asks for directly: its name and the Debian package that
# holds it here (the library's own name when no package does).
readelf -d "$stage/bin/bulutkus" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | while read -r lib; do
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib && /x86-64/ && !seen++ { print $NF }')
  pkg=
  [ -n "$path" ] || path=/nonexistent
  for candidate in "$path" "$(realpath "$path")"; do
    [ -n "$pkg" ] || pkg=$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p') || true
  done
  echo "$lib ${pkg:-$lib}"
done >"$payload/paket/gerekenler.txt"

mkdir -p "$(dirname "$out")"
{
  cat "$here/kullanici-kurulumu.sh"
  echo "__YUK__"
  tar -C "$payload" --owner=0 --group=0 --numeric-owner -czf - bin share paket
} >"$out.tmp"
chmod 0755 "$out.tmp"
mv "$out.tmp" "$out"
