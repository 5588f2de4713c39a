#!/usr/bin/env bash
# Builds the Debian package dist/bulutkus_<version>_amd64.deb from the release build and
# checks it with lintian (errors fail the command; its full report is kept in dist/).
# Usage: bash tools/package-deb.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/common.sh
require_commands cmake strip md5sum dpkg-deb dpkg-shlibdeps lintian

version=$(bulutkus_version)
arch=$(dpkg --print-architecture)
work=dist/deb
root=$work/debian/bulutkus
deb=dist/bulutkus_${version}_${arch}.deb

stage_program "$root" /usr
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
chmod 0755 "$root/usr/bin/bulutkus"

# Libraries the program links against, as dpkg-shlibdeps finds them (it wants a control file
# in debian/ and a DEBIAN/ folder in the staged package), then what it cannot see: the emoji
# font the avatars are drawn with, the font that stands in for Arial with room for the accents
# of Turkish capitals, and the libraries the program is built around, should one of them ever be
# linked statically.
mkdir -p "$root/DEBIAN"
printf 'Source: bulutkus\n\nPackage: bulutkus\nArchitecture: any\n' >"$work/debian/control"
shlib_deps=$(cd "$work" && dpkg-shlibdeps -O debian/bulutkus/usr/bin/bulutkus | sed -n 's/^shlibs:Depends=//p')
depends=$shlib_deps
for pkg in libwebkit2gtk-4.1-0 libgtk-3-0 libbrotli1 fonts-noto-color-emoji fonts-liberation2; do
  grep -Eq "(^|, )$pkg( |,|$)" <<<"$depends" || depends="$depends, $pkg"
done

cat >"$root/DEBIAN/control" <<CONTROL
Package: bulutkus
Version: $version
Architecture: $arch
Maintainer: Bulutkuş Geliştiricileri <gelistirici@bulutkus.example>
Installed-Size: $(du -sk --exclude=DEBIAN "$root" | cut -f1)
Depends: $depends
Section: education
Priority: optional
Description: sınıf balonları: akıllı tahta için sınıf etkinliği
 Öğretmen sınıfını girer: sınıfın adı, öğrenciler ve isterse fotoğrafları.
 Her öğrenciye fotoğrafını ya da bir avatarı taşıyan bir sıcak hava balonu
 verilir. Etkinliğini bitiren öğrenci balonuna dokunur; balon yükselir ve
 gökyüzünde süzülür. Sınıflar .sinif dosyalarına kaydedilip başka bir
 bilgisayarda açılabilir. İnternet bağlantısı gerekmez.
CONTROL

(cd "$root" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/md5sums" "$root/DEBIAN/control"

dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "built $deb"

if ! lintian --fail-on error --info --tag-display-limit 0 "$deb" >dist/lintian.txt; then
  grep -E '^[EWIP]: ' dist/lintian.txt >&2 || cat dist/lintian.txt >&2
  echo "lintian found errors (full report in dist/lintian.txt)" >&2
  exit 1
fi
grep -E '^[EWIP]: ' dist/lintian.txt || true
echo "lintian: no errors (full report in dist/lintian.txt)"
