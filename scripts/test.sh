#!/usr/bin/env bash
# Builds the game (installing what is missing) and runs every test headless,
# twice: the normal build in ./build, then a build with AddressSanitizer,
# LeakSanitizer and UndefinedBehaviorSanitizer in ./build-asan. Exits non-zero
# when anything fails in either.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${PINDRAX_JOBS:-$(nproc)}"
bash scripts/setup.sh

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINDRAX_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"

# Tests that need a real X server run under Xvfb; the rest use the offscreen
# platform (set per test in CMake).
status=0
echo "== tests of the normal build (build/)"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir build --output-on-failure --parallel "$jobs" || status=1
echo "== tests of the sanitizer build (build-asan/)"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir build-asan --output-on-failure --parallel "$jobs" || status=1
exit $status
