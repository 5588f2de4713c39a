#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test of the project:
# the host's tests (sanitizer build, through ctest), then the page, picture, desktop and
# shipping tests (Node's test runner; the desktop tests drive the release build under Xvfb).
set -uo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh || exit 1
bash tools/build.sh test || exit 1
bash tools/build.sh release || exit 1

failed=0
(cd build/test && ctest --output-on-failure) || failed=1

mapfile -t js_tests < <(find tests -name '*.test.js' -not -path '*/node_modules/*' | sort)
if ((${#js_tests[@]})); then
  BULUTKUS_EXE="$PWD/build/release/bulutkus" node --test "${js_tests[@]}" || failed=1
fi

exit "$failed"
