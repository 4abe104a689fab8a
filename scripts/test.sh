#!/usr/bin/env bash
# Builds the game (installing what is missing) and runs every test headless,
# twice: the normal build in ./build, then a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer in ./build-asan. Exits non-zero
# when anything fails in either.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${PINDRAX_JOBS:-$(nproc)}"
bash scripts/setup.sh

start=$SECONDS
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINDRAX_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
echo "== build-asan: built in $((SECONDS - start)) s"

# Every wait in the tests, and each test's time limit (10 minutes), is
# multiplied by PINDRAX_TEST_TIME_FACTOR (default 1): a slower machine than
# any we know of may set it higher.
factor="${PINDRAX_TEST_TIME_FACTOR:-1}"
limit=$(awk -v f="$factor" 'BEGIN { if (f + 0 <= 0) f = 1; print int(600 * f + 0.5) }')

# Tests that need a real X server run on an Xvfb of the tests' own; the
# rest use the offscreen platform (set per test in CMake). Each test runs in
# a world of its own (tests/own_world.sh), whatever session this script is
# started from. The server's number is one that no X server uses
# (tests/own_x_server.sh).
source tests/own_x_server.sh
xauth_file=$(mktemp "${TMPDIR:-/tmp}/pindrax-xauth.XXXXXX")
stop_x() {
  own_x_stop
  rm -f "$xauth_file"
}
trap stop_x EXIT
own_x_start 99 399 "$xauth_file"

status=0
for dir in build build-asan; do
  case $dir in
    build) echo "== tests of the normal build (build/)" ;;
    *) echo "== tests of the sanitizer build (build-asan/)" ;;
  esac
  start=$SECONDS
  ctest --test-dir "$dir" --output-on-failure --parallel "$jobs" --timeout "$limit" || status=1
  echo "== $dir: tests took $((SECONDS - start)) s"
done
exit $status
