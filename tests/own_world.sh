#!/usr/bin/env bash
# Runs one test in a world of its own, so that it behaves the same on any
# machine and leaves nothing of the person's session touched, even when the
# test command is run from inside a desktop session:
#
#   own_world.sh [--limit SECONDS] [--cache FOLDER] [--part K/N] <command> [arguments...]
#
# - a fresh folder for the run, removed afterwards: HOME, the XDG config,
#   cache, data, state and runtime folders, and TMPDIR all lie in it, so no
#   test reads or writes the person's own files, and nothing one run leaves
#   there changes the next;
# - no session bus that can be found: DBUS_SESSION_BUS_ADDRESS names a
#   transport that does not exist, so neither the person's bus is used nor
#   does libdbus start one for the X display (what it does when the address
#   is unset and dbus-x11 is installed); a test that needs a bus starts its
#   own;
# - nothing of the desktop session that changes how a program behaves: its
#   session manager, sound server, input method, theme, scaling and
#   language are taken away (tests that want them set their own);
# - with --cache, the cache folder starts as a copy of FOLDER (the tests'
#   strategy table and the Expert's games, worked out once for the run by
#   tests/strategy_cache.cpp), so that a test that only reads them does not
#   work them out again;
# - with --part K/N, only part K (0 to N-1) of a Qt Test program's cases
#   runs: its functions and data rows (as -datatags lists them), dealt out
#   in turn to N parts, so that CTest can run the parts of a long test side
#   by side; a case added later lands in one of them by itself;
# - a time limit (600 s unless given), multiplied like every wait of the
#   tests by PINDRAX_TEST_TIME_FACTOR; a test that runs out is ended and
#   fails, saying so; Qt Test's own limit for one test function follows it;
# - processes the test left running in its world are reported, ended, and
#   fail the test.
set -uo pipefail

limit=600 cache= part=
while [ $# -gt 0 ]; do
  case "$1" in
    --limit) limit=$2; shift 2 ;;
    --cache) cache=$2; shift 2 ;;
    --part) part=$2; shift 2 ;;
    *) break ;;
  esac
done
factor=${PINDRAX_TEST_TIME_FACTOR:-1}
limit=$(awk -v s="$limit" -v f="$factor" 'BEGIN { if (f + 0 <= 0) f = 1; print int(s * f + 0.5) }')

# Socket paths made in it must fit a socket address (108 bytes): a long
# TMPDIR gives way to /tmp.
base=${TMPDIR:-/tmp}
[ ${#base} -le 40 ] && [ -d "$base" ] && [ -w "$base" ] || base=/tmp
world=$(mktemp -d "$base/pindrax-test.XXXXXX") || { echo "own_world: no temporary folder in $base" >&2; exit 1; }
mkdir -p "$world"/{home,config,cache,data,state,run,tmp}
# Others may pass through to what a test shares on purpose (a test that runs
# a program as another user), but may not list anything.
chmod 711 "$world" "$world/tmp"
chmod 700 "$world/run" "$world/home" "$world/config" "$world/cache" "$world/data" "$world/state"
if [ -n "$cache" ]; then
  cp -R "$cache/." "$world/cache/" || { echo "own_world: could not copy the cache $cache" >&2; rm -rf "$world"; exit 1; }
fi

export HOME=$world/home
export XDG_CONFIG_HOME=$world/config XDG_CACHE_HOME=$world/cache XDG_DATA_HOME=$world/data
export XDG_STATE_HOME=$world/state XDG_RUNTIME_DIR=$world/run TMPDIR=$world/tmp
export DBUS_SESSION_BUS_ADDRESS=disabled:
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES LC_NUMERIC LC_TIME LC_COLLATE LC_MONETARY
unset SESSION_MANAGER XDG_SESSION_ID XDG_SESSION_TYPE XDG_SESSION_DESKTOP XDG_CURRENT_DESKTOP DESKTOP_SESSION
unset GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION KDE_SESSION_VERSION WAYLAND_DISPLAY
unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_CLIENTCONFIG PULSE_COOKIE PULSE_SINK PULSE_PROP
unset PIPEWIRE_REMOTE PIPEWIRE_RUNTIME_DIR
unset QT_IM_MODULE GTK_IM_MODULE XMODIFIERS
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
unset QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_ACCESSIBILITY
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_WAYLAND_DECORATION

# Qt Test ends a test function that runs longer than five minutes, on any
# machine: on two busy cores one function of a sanitizer build can take
# longer (the first run of a window test that works out the Expert's table
# and its simulated games). The test's own limit is the bound for a hang;
# Qt Test's comes a little before it, so that a hang still gets its stack.
if [ -z "${QTEST_FUNCTION_TIMEOUT:-}" ]; then
  export QTEST_FUNCTION_TIMEOUT=$(( (limit > 60 ? limit - 20 : limit) * 1000 ))
fi

if [ -n "$part" ]; then
  k=${part%/*} n=${part#*/}
  mapfile -t cases < <(timeout --kill-after=10 "$limit" "$@" -datatags 2>/dev/null)
  class=${cases[0]%% *}
  chosen=() i=0
  declare -A seen=()
  for line in "${cases[@]}"; do
    [ -n "$class" ] && [ "${line%% *}" = "$class" ] && [ "$line" != "$class" ] || continue
    # A test that runs itself once per scale lists its cases once per scale.
    [ -z "${seen[$line]:-}" ] || continue
    seen[$line]=1
    rest=${line#* }
    function=${rest%% *}
    if [ "$rest" = "$function" ]; then item=$function; else item="$function:${rest#* }"; fi
    [ $((i % n)) -eq "$k" ] && chosen+=("$item")
    i=$((i + 1))
  done
  if [ ${#chosen[@]} -eq 0 ]; then
    echo "own_world: $(basename "$1") listed no cases for part $part" >&2
    rm -rf "$world"
    exit 1
  fi
  set -- "$@" "${chosen[@]}"
fi

timeout --kill-after=10 "$limit" "$@"
status=$?
if [ "$status" = 124 ] || [ "$status" = 137 ]; then
  echo "own_world: $(basename "$1") ran out of its $limit s and was ended" >&2
fi

# Processes of this world are those with its folder in their environment
# (the grep that looks finds itself too, and is gone once it has looked).
left_running() {
  local e pid
  for e in $(grep -lsaF "$world/" /proc/[0-9]*/environ); do
    pid=${e#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] || [ ! -e "/proc/$pid" ] || echo "$pid"
  done
}
# A server the test ended may take a moment to go.
polls=$(awk -v f="$factor" 'BEGIN { n = int(50 * f); print (n > 0 ? n : 50) }' 2>/dev/null || echo 50)
left=$(left_running)
for _ in $(seq "$polls"); do
  [ -z "$left" ] && break
  sleep 0.1
  left=$(left_running)
done
if [ -n "$left" ]; then
  echo "own_world: the test left these running, now ended:" >&2
  for pid in $left; do
    echo "  $pid: $(tr '\0' ' ' </proc/"$pid"/cmdline 2>/dev/null)" >&2
    kill -KILL "$pid" 2>/dev/null
  done
  [ "$status" = 0 ] && status=1
fi
rm -rf "$world"
exit "$status"
