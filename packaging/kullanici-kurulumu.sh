#!/usr/bin/env bash
# Bulutkuş: installation for the current user only, without admin rights.
# Puts the program in ~/.local/bin and its menu entry and icons in ~/.local/share, and lists
# every file and folder it creates, so that the uninstaller removes exactly those.
#   bash bulutkus-kullanici-kurulumu.sh            installs (or replaces an earlier one)
#   bash bulutkus-kullanici-kurulumu.sh --kaldir   removes it again
# The program itself comes after the line __YUK__ at the end of this file, as a tar.gz.
if [ -z "${BASH_VERSION:-}" ]; then exec bash "$0" "$@"; fi  # also when started with sh
set -Eeuo pipefail

fail() {
  printf 'Bulutkuş kurulamadı: %s\n' "$1" >&2
  exit 1
}

[ -n "${HOME:-}" ] && [ -d "$HOME" ] || fail "ev klasörü (HOME) bulunamadı."
data_home=${XDG_DATA_HOME:-}
[[ $data_home == /* ]] || data_home=$HOME/.local/share
bin_dir=$HOME/.local/bin
record_dir=$data_home/bulutkus-kurulum
manifest=$record_dir/kurulan-dosyalar.txt

if [ "${1:-}" = --kaldir ]; then
  [ -f "$record_dir/kaldir.sh" ] || { echo "Bulutkuş bu kullanıcı için kurulu değil."; exit 0; }
  exec bash "$record_dir/kaldir.sh"
fi
[ $# -eq 0 ] || fail "bilinmeyen seçenek: $1 (kaldırmak için: --kaldir)"

[ "$(uname -m)" = x86_64 ] || fail "bu sürüm yalnızca 64 bit (x86_64) bilgisayarlarda çalışır."
command -v ldd >/dev/null || fail "sistem kitaplıkları denetlenemedi (ldd yok)."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
payload_line=$(awk '/^__YUK__$/ { print NR + 1; exit }' "$0")
[ -n "$payload_line" ] && tail -n +"$payload_line" "$0" | tar -xzf - -C "$work" 2>/dev/null \
  || fail "kurulum dosyası bozuk; yeniden indirin."
source "$work/paket/surum"

# The program needs these system libraries; Pardus ETAP 23 has them all.
echo "Bulutkuş $BULUTKUS_SURUM, yalnızca bu kullanıcı ($(id -un)) için kuruluyor."
if [ "$(id -u)" = 0 ]; then
  echo "Not: yönetici (root) hesabına kuruluyor. Tüm kullanıcılar için .deb paketini kurun."
fi
echo "Gereken sistem paketleri: $(cut -d' ' -f2 "$work/paket/gerekenler.txt" | sort -u | paste -sd' ' | sed 's/ /, /g')"

package_of() {
  local name
  name=$(awk -v lib="$1" '$1 == lib { print $2 }' "$work/paket/gerekenler.txt")
  printf '%s' "${name:-$1}"
}

ldd_out=$(LC_ALL=C ldd "$work/bin/bulutkus" 2>&1) || true
missing=$(awk '/=> not found/ { print $1 }' <<<"$ldd_out" | sort -u)
if [ -n "$missing" ]; then
  {
    echo "Bulutkuş kurulamadı: bu bilgisayarda şu sistem kitaplıkları eksik:"
    packages=()
    for lib in $missing; do
      echo "  - $lib (paket: $(package_of "$lib"))"
      packages+=("$(package_of "$lib")")
    done
    echo "Bilgisayarın yöneticisinden bunları kurmasını isteyin:"
    echo "  sudo apt install $(printf '%s\n' "${packages[@]}" | sort -u | paste -sd' ')"
    echo "Hiçbir dosya kurulmadı."
  } >&2
  exit 1
fi
if grep -q 'version .* not found' <<<"$ldd_out"; then
  fail "sistem kitaplıkları bu sürüm için fazla eski (Debian 12 / Pardus ETAP 23 ya da daha yenisi gerekir). Hiçbir dosya kurulmadı."
fi
if command -v fc-list >/dev/null && [ "$(fc-list : family | grep -ci 'color emoji')" = 0 ]; then
  echo "Uyarı: renkli emoji yazı tipi (fonts-noto-color-emoji) kurulu değil; öğrenci avatarları sade görünebilir."
fi
if command -v fc-list >/dev/null && [ "$(fc-list : family | grep -ci 'liberation sans')" = 0 ]; then
  echo "Uyarı: Liberation Sans yazı tipi (fonts-liberation2) kurulu değil; İ, Ö, Ü gibi büyük harflerin noktaları kesik görünebilir."
fi

# A file in the way that an earlier installation of this kind did not put there is left
# alone, and nothing is installed; an earlier installation itself is removed first.
earlier_list=/dev/null
[ ! -f "$manifest" ] || earlier_list=$manifest
targets=("$bin_dir/bulutkus")
while IFS= read -r rel; do targets+=("$data_home/${rel#share/}"); done < <(cd "$work" && find share -type f | sort)
for target in "${targets[@]}"; do
  if [ -e "$target" ] && ! grep -qxF "F $target" "$earlier_list"; then
    fail "$target zaten var ve bu kurulumdan gelmiyor; önce onu kaldırın. Hiçbir dosya kurulmadı."
  fi
done
if [ -f "$record_dir/kaldir.sh" ]; then
  bash "$record_dir/kaldir.sh" --sessiz
fi

# Every folder and file is listed before it is made; should the installation stop half-way,
# the uninstaller works from that list and nothing is left behind.
list=$work/liste
: >"$list"
make_dir() {
  [ -d "$1" ] && return
  make_dir "$(dirname "$1")"
  echo "D $1" >>"$list"
  mkdir "$1"
}
put_file() {
  local source=$1 target=$2 mode=$3
  make_dir "$(dirname "$target")"
  echo "F $target" >>"$list"
  install -m "$mode" "$source" "$target"
}
roll_back() {
  bash "$work/paket/kaldir.sh" --sessiz "$list" || true
  rm -rf "$work"
  echo "Bulutkuş kurulamadı; yarım kalan dosyalar silindi." >&2
  exit 1
}
trap roll_back ERR INT TERM

put_file "$work/bin/bulutkus" "$bin_dir/bulutkus" 0755
while IFS= read -r rel; do
  target=$data_home/${rel#share/}
  if [[ $rel == share/applications/*.desktop ]]; then
    # The menu starts the program by its full path: ~/.local/bin is not always on PATH.
    while IFS= read -r line; do
      case $line in
        Exec=*) echo "Exec=\"$bin_dir/bulutkus\"" ;;
        TryExec=*) echo "TryExec=$bin_dir/bulutkus" ;;
        *) echo "$line" ;;
      esac
    done <"$work/$rel" >"$work/menu-girdisi"
    put_file "$work/menu-girdisi" "$target" 0644
  else
    put_file "$work/$rel" "$target" 0644
  fi
done < <(cd "$work" && find share -type f | sort)
put_file "$work/paket/kaldir.sh" "$record_dir/kaldir.sh" 0755
put_file "$list" "$manifest" 0644  # the list names itself: it is written after its own line
trap - ERR INT TERM

# Menus and icon themes notice new files by themselves; caches that already exist are
# refreshed so that they do not hide the new entry. No cache is created.
if [ -f "$data_home/applications/mimeinfo.cache" ] && command -v update-desktop-database >/dev/null; then
  update-desktop-database -q "$data_home/applications" || true
fi
if [ -f "$data_home/icons/hicolor/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
  gtk-update-icon-cache -q -f -t "$data_home/icons/hicolor" || true
fi

echo "Bulutkuş kuruldu: uygulama menüsünde Eğitim bölümünde (ya da $bin_dir/bulutkus komutuyla)."
echo "Kaldırmak için: bash $record_dir/kaldir.sh"
exit 0
