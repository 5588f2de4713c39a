#!/usr/bin/env bash
# Bulutkuş: removes the per-user installation, exactly the files and folders that the
# installer listed in kurulan-dosyalar.txt beside this script. Folders are removed only when
# they are empty; the teacher's classes (in ~/.local/share/com.bulutkus.app) stay.
#   bash kaldir.sh [--sessiz] [list]
set -euo pipefail

quiet=
if [ "${1:-}" = --sessiz ]; then quiet=1; shift; fi
list=${1:-$(dirname "$(realpath "$0")")/kurulan-dosyalar.txt}
if [ ! -f "$list" ]; then
  echo "Bulutkuş bu kullanıcı için kurulu değil (kurulum listesi yok: $list)." >&2
  exit 1
fi

mapfile -t entries <"$list"
files=() dirs=()
for entry in "${entries[@]}"; do
  path=${entry#? }
  [[ $path == /* ]] || continue
  case $entry in
    "F "*) files+=("$path") ;;
    "D "*) dirs=("$path" "${dirs[@]}") ;;  # deepest first
  esac
done

for file in "${files[@]}"; do rm -f -- "$file"; done
for dir in "${dirs[@]}"; do rmdir -- "$dir" 2>/dev/null || true; done

if [ -z "$quiet" ]; then
  echo "Bulutkuş kaldırıldı."
  data=${XDG_DATA_HOME:-}
  [[ $data == /* ]] || data=$HOME/.local/share
  if [ -d "$data/com.bulutkus.app" ]; then
    echo "Sınıf bilgileriniz silinmedi: $data/com.bulutkus.app"
  fi
fi
