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
# started from.
#
# The server's number is one that no X server uses: neither by its lock
# file nor at its abstract address, which a chroot or container sharing the
# network sees from servers whose lock files it does not see; and the server
# started must be the one listening there, else the next number is tried.
xauth_file=$(mktemp "${TMPDIR:-/tmp}/pindrax-xauth.XXXXXX")
xserver=
stop_x() {
  if [ -n "$xserver" ]; then
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
  fi
  rm -f "$xauth_file"
}
trap stop_x EXIT
abstract_listener() { awk -v p="@/tmp/.X11-unix/X$1" '$8 == p && $4 == "00010000" { print $7 }' /proc/net/unix 2>/dev/null; }
start_x() {
  local n inode _
  for n in $(seq 99 399); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || [ -n "$(abstract_listener "$n")" ] && continue
    xauth -q -f "$xauth_file" add ":$n" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$xauth_file" >/dev/null 2>&1 &
    xserver=$!
    for _ in $(seq "$(awk -v f="$factor" 'BEGIN { if (f + 0 <= 0) f = 1; print int(300 * f) }')"); do
      kill -0 "$xserver" 2>/dev/null || break
      DISPLAY=":$n" XAUTHORITY=$xauth_file xprop -root >/dev/null 2>&1 && break
      sleep 0.1
    done
    inode=$(abstract_listener "$n")
    if kill -0 "$xserver" 2>/dev/null && DISPLAY=":$n" XAUTHORITY=$xauth_file xprop -root >/dev/null 2>&1 \
       && { [ -z "$inode" ] || grep -qF "socket:[$inode]" <<<"$(ls -l "/proc/$xserver/fd" 2>/dev/null)"; }; then
      export DISPLAY=":$n" XAUTHORITY=$xauth_file
      return 0
    fi
    kill "$xserver" 2>/dev/null || true
    wait "$xserver" 2>/dev/null || true
    xserver=
  done
  echo "no X server could be started for the tests" >&2
  return 1
}
start_x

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
