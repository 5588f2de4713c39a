#!/usr/bin/env bash
# Builds dist/bulutkus-kullanici-kurulumu.sh: one file that installs Bulutkuş for the user who
# runs it, under ~/.local, without admin rights (and removes it again with --kaldir).
# Usage: bash tools/package-user.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source packaging/common.sh
require_commands cmake strip readelf ldconfig dpkg tar gzip

stage=dist/kullanici/root
stage_program "$stage" /
bash packaging/make-user-installer.sh "$stage" "$(bulutkus_version)" dist/bulutkus-kullanici-kurulumu.sh
echo "built dist/bulutkus-kullanici-kurulumu.sh"
