#!/usr/bin/env bash
# Builds one configuration: "release" (the program as shipped) or "test" (sanitizers on).
# Usage: tools/build.sh release|test
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  test) flags=(-DCMAKE_BUILD_TYPE=Debug -DBULUTKUS_SANITIZE=ON) ;;
  *) echo "usage: $0 release|test" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" "${flags[@]}" >/dev/null
cmake --build "build/$kind" -j"$(nproc)"
