# Helpers shared by the packaging commands under tools/. Sourced, not run; the caller has
# already changed to the repository root and set -euo pipefail.

# Files in the packages carry the time of the last commit, so the same tree packs the same way.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}

bulutkus_version() {
  sed -n 's/^project(bulutkus VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt
}

# Stops with a hint when a command the packaging needs is missing.
require_commands() {
  local cmd missing=()
  for cmd in "$@"; do command -v "$cmd" >/dev/null || missing+=("$cmd"); done
  if ((${#missing[@]})); then
    echo "missing: ${missing[*]} (bash tools/setup.sh installs them)" >&2
    exit 1
  fi
}

# Builds the release configuration and installs the program's files under $1 with prefix $2.
stage_program() {
  local destdir=$1 prefix=$2
  # Packaging commands may run side by side (the shipping tests do); one build at a time.
  mkdir -p build
  flock build/.release-build.lock bash tools/build.sh release
  if [ ! -x build/release/bulutkus ]; then
    echo "build/release/bulutkus was not built" >&2
    exit 1
  fi
  rm -rf "$destdir"
  DESTDIR=$(realpath -m "$destdir") cmake --install build/release --component bulutkus --prefix "$prefix" --strip >/dev/null
  # As Debian's own packages are stripped: no symbols, no compiler version notes.
  strip --remove-section=.comment --remove-section=.note "$destdir/${prefix%/}/bin/bulutkus"
}
