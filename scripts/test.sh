#!/usr/bin/env bash
# Builds the game (installing what is missing) and runs every test headless.
# Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Tests that need a real X server run under Xvfb; the rest use the offscreen
# platform (set per test in CMake).
exec xvfb-run -a -s "-screen 0 1024x768x24" ctest --test-dir build --output-on-failure --parallel "${PINDRAX_JOBS:-$(nproc)}"
