#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under /usr, as a package does, and
# checks the tree, the desktop files and the manual page; asks the installed
# command for --help and --version without a display; then moves the tree
# elsewhere and starts the game there as its desktop entry says, on an X
# server and a sound server of its own, and looks at the windows it shows.
#
#   check_install.sh <build folder> <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_layout.sh"

build=$1
work=$2

# ---- the part that runs on its own X server ------------------------------------
if [ "${3:-}" = "--on-x-server" ]; then
  root=$4
  entry=$root/share/applications/$PINDRAX_APP_ID.desktop
  pids=()
  cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  }
  trap cleanup EXIT

  # A sound server with a silent device, so that the game takes the wave
  # method and checks its sound files, as on a desktop.
  # Its own runtime folder and home, and no session bus it could register on
  # (not the person's, nor one libdbus would start for the display).
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
  export DBUS_SESSION_BUS_ADDRESS=disabled:
  unset PULSE_SERVER PULSE_RUNTIME_PATH PULSE_CLIENTCONFIG SESSION_MANAGER
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  DISPLAY= pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --log-target=stderr --log-level=error \
    -L "module-null-sink sink_name=null" -L module-native-protocol-unix -L module-always-sink \
    2>"$work/pulseaudio.log" &
  pids+=($!)
  for _ in $(seq "$(tenths 20)"); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl info >/dev/null 2>&1 || fail "the sound server did not start: $(cat "$work/pulseaudio.log")"

  # Top-level windows with exactly this title (no window manager here, so
  # they are the root's children).
  windows_titled() {
    xwininfo -root -children 2>/dev/null | grep -F "\"$1\": (" | awk '{print $1}' || true
  }
  viewable() {
    grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$1" 2>/dev/null)"
  }
  # Waits up to 60 s for a viewable window titled $1 of window type $2 and
  # prints its id.
  wait_for_window() {
    local w
    for _ in $(seq "$(tenths 60)"); do
      for w in $(windows_titled "$1"); do
        if viewable "$w" && grep -q "_NET_WM_WINDOW_TYPE_$2" <<<"$(xprop -id "$w" _NET_WM_WINDOW_TYPE)"; then
          echo "$w"
          return 0
        fi
      done
      sleep 0.1
    done
    return 1
  }
  none_viewable() {
    local w
    for w in $(windows_titled "$1"); do
      viewable "$w" && return 1
    done
    return 0
  }

  # A key pressed on window $1, as a player does once it has the focus.
  press() {
    local _
    for _ in $(seq "$(tenths 20)"); do
      xdotool windowfocus "$1" 2>/dev/null || true
      [ "$(printf '0x%x' "$(xdotool getwindowfocus 2>/dev/null || echo 0)")" = "$(printf '0x%x' "$1")" ] && break
      sleep 0.1
    done
    xdotool key "$2"
  }

  # Starts the game from the tree at $1 with the desktop entry's Exec line,
  # on a settings store of its own, as a first run does.
  start_game() {
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    read -ra command <<<"$exec_line"
    LANG=${3:-$LANG} LOCPATH=${PINDRAX_TEST_LOCALES:-} \
      XDG_CONFIG_HOME=$work/config-$2 PATH="$1/$PINDRAX_INSTALL_GAMESDIR:$PATH" QT_QPA_PLATFORM=xcb \
      "${command[@]}" >"$work/game-$2.log" 2>&1 &
    pids+=($!)
    game=$!
  }
  # Ends the game and waits until the X server has taken its windows away,
  # so that the next start's windows are not confused with them.
  stop_game() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    for _ in $(seq "$(tenths 10)"); do
      none_viewable Pindrax && none_viewable "Sound Error!" && return 0
      sleep 0.1
    done
    fail "the game's windows stayed after it ended"
  }
  # A sound server that has not answered the game within its bound (on a
  # loaded machine, two busy cores) leaves that run without wave sound, and so
  # without the check of its sound files and the load of its wave player; the
  # game says so on standard error. Such a run proves nothing here.
  without_wave_sound() {
    grep -q 'no wave sound in this run' "$work/game-$1.log"
  }
  # Waits up to 60 s for a viewable "Sound Error!" box or main window and
  # prints "box <id>" or "main <id>", whichever came.
  first_window() {
    local w
    for _ in $(seq "$(tenths 60)"); do
      for w in $(windows_titled "Sound Error!"); do
        if viewable "$w" && grep -q _NET_WM_WINDOW_TYPE_DIALOG <<<"$(xprop -id "$w" _NET_WM_WINDOW_TYPE)"; then
          echo "box $w"
          return 0
        fi
      done
      for w in $(windows_titled Pindrax); do
        if viewable "$w" && grep -q _NET_WM_WINDOW_TYPE_NORMAL <<<"$(xprop -id "$w" _NET_WM_WINDOW_TYPE)"; then
          echo "main $w"
          return 0
        fi
      done
      sleep 0.1
    done
    return 1
  }

  # The installed game: the main window comes up with no "Sound Error!" box.
  for try in 1 2 3; do
    start_game "$root" installed
    main=$(wait_for_window Pindrax NORMAL) || fail "the main window did not appear: $(cat "$work/game-installed.log")"
    without_wave_sound installed || break
    echo "try $try: $(cat "$work/game-installed.log")" >&2
    stop_game
  done
  ! without_wave_sound installed || fail "the sound server did not answer the game in three starts"
  none_viewable "Sound Error!" || fail "the installed game could not find its sound files"
  [ "$(xprop -id "$main" _NET_WM_PID | awk '{print $3}')" = "$game" ] || fail "the window is not the started game's"

  # Once its window is up, the game loads its wave player from its own folder.
  module=$(readlink -f "$root/$PINDRAX_INSTALL_PROGRAMDIR/pindrax-wave.so")
  for _ in $(seq "$(tenths 30)"); do
    grep -qF "$module" "/proc/$game/maps" && break
    sleep 0.1
  done
  grep -qF "$module" "/proc/$game/maps" || fail "the game did not load its wave player $module: $(cat "$work/game-installed.log")"

  # The task bar matches the window to the desktop entry by its class, and
  # shows its icon in whatever size it needs (xprop shortens long properties
  # unless told otherwise).
  class=$(xprop -id "$main" WM_CLASS | sed 's/.*= "[^"]*", "\([^"]*\)"/\1/')
  grep -qx "StartupWMClass=$class" "$entry" || fail "the window's class $class is not the entry's StartupWMClass"
  sizes=$(xprop -len 100000000 -id "$main" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sed 's/Icon (\([0-9]*\) x.*/\1/' | sort -n | xargs)
  [ "$sizes" = "$PINDRAX_ICON_SIZES" ] || fail "the window offers its icon in the sizes '$sizes'"

  # F1 opens the help viewer on the help file beside the program.
  press "$main" F1
  wait_for_window "Pindrax Help" NORMAL >/dev/null || fail "F1 did not open the help viewer"
  stop_game

  # Under a German locale the installed game speaks its translation (built
  # into it) and finds its German help file in the shared folder: the help
  # window is "Pindrax-Hilfe".
  if [ -n "${PINDRAX_TEST_LOCALES:-}" ]; then
    start_game "$root" installed-de de_DE.UTF-8
    main=$(wait_for_window Pindrax NORMAL) || fail "the main window did not appear in German: $(cat "$work/game-installed-de.log")"
    press "$main" F1
    wait_for_window "Pindrax-Hilfe" NORMAL >/dev/null || fail "the installed game's help is not German: $(cat "$work/game-installed-de.log")"
    stop_game
    [ ! -s "$work/game-installed-de.log" ] || fail "the game said under the German locale: $(cat "$work/game-installed-de.log")"
  fi

  # The same checks see a damaged install: without one sound file and the
  # help file, the game says so.
  cp -a "$(dirname "$root")" "$work/broken"
  broken_root=$work/broken/$(basename "$root")
  rm "$broken_root/$PINDRAX_INSTALL_DATADIR/sound4.snd" "$broken_root/$PINDRAX_INSTALL_DATADIR/PINDRAX.HLP"
  # On a loaded machine a start may also find the server's answer too late
  # for its wave sound without a word (the audio library counted no
  # device): the check asks for the report in one of three starts.
  said=
  for try in 1 2 3; do
    start_game "$broken_root" broken
    seen=$(first_window) || fail "neither a sound error nor the main window appeared: $(cat "$work/game-broken.log")"
    [ "${seen%% *}" = box ] && break
    said="$said
start $try: ${seen%% *} window first; the game said: $(cat "$work/game-broken.log")"
    echo "start $try: no sound error; the game said: $(cat "$work/game-broken.log")" >&2
    stop_game
  done
  [ "${seen%% *}" = box ] || fail "a missing sound file went unreported in three starts, so the check above proves nothing:$said"
  box=${seen#* }
  none_viewable Pindrax || fail "the main window was shown before the sound error was closed"
  press "$box" Return
  main=$(wait_for_window Pindrax NORMAL) || fail "the main window did not appear after the sound error"
  press "$main" F1
  wait_for_window "Pindrax Help" DIALOG >/dev/null || fail "a missing help file went unreported"
  stop_game
  exit 0
fi

# ---- install, check, move ---------------------------------------------------------
rm -rf "$work"
mkdir -p "$work"
DESTDIR=$work/dest cmake --install "$build" --prefix /usr --strip >"$work/install.log" \
  || fail "cmake --install failed: $(cat "$work/install.log")"
check_layout "$work/dest/usr"
check_desktop_files "$work/dest/usr"
grep -q "/usr/$PINDRAX_INSTALL_PROGRAMDIR/" \
  <<<"$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$work/dest/usr/share/man/man6/pindrax.6.gz" 2>/dev/null)" || fail "the manual page does not name the program folder"

# An install straight into a prefix, without DESTDIR, gives the same tree, and
# its manual page names its own folders.
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install-prefix.log" \
  || fail "cmake --install --prefix failed: $(cat "$work/install-prefix.log")"
check_layout "$work/prefix"
grep -q "$work/prefix/$PINDRAX_INSTALL_PROGRAMDIR/" \
  <<<"$(LC_ALL=C.UTF-8 MANWIDTH=300 man -l "$work/prefix/share/man/man6/pindrax.6.gz" 2>/dev/null)" || fail "the manual page of a prefix install names the wrong folder"

# Moved elsewhere, the tree still works: the link is relative and the game
# finds its files from its own real path.
mv "$work/dest" "$work/moved"
root=$work/moved/usr
launcher=$root/$PINDRAX_INSTALL_GAMESDIR/pindrax

# The options answer on a terminal without any display; any other argument
# is ignored, so without a display the game says it needs one.
#   arguments         status  first line of the output
cases=(
  "--version"           0   "Pindrax $PINDRAX_VERSION"
  "--help"              0   "Usage: pindrax [--help] [--version]"
  "--frobnicate --version" 0 "Pindrax $PINDRAX_VERSION"
  "--frobnicate"        1   "Pindrax needs a graphical display to run on."
  ""                    1   "Pindrax needs a graphical display to run on."
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  read -ra args <<<"${cases[i]}"
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout "$(seconds 60)" "$launcher" "${args[@]}" 2>&1) || status=$?
  [ "$status" = "${cases[i + 1]}" ] || fail "pindrax ${cases[i]}: exit status $status, not ${cases[i + 1]}: $out"
  [ "$(head -n 1 <<<"$out")" = "${cases[i + 2]}" ] || fail "pindrax ${cases[i]}: printed '$out'"
done

# A display nobody serves: one line that says so and status 1, as without a
# display, never Qt's abort with its advice to reinstall.
unused=9931
while [ -e "/tmp/.X11-unix/X$unused" ] || grep -q "@/tmp/.X11-unix/X$unused\$" /proc/net/unix 2>/dev/null; do unused=$((unused + 1)); done
status=0
out=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$unused" timeout "$(seconds 60)" "$launcher" 2>&1) || status=$?
[ "$status" = 1 ] || fail "pindrax on an unreachable display: exit status $status, not 1: $out"
[ "$out" = "Pindrax cannot reach the display \":$unused\" to open its window." ] \
  || fail "pindrax on an unreachable display printed '$out'"

# The strategy tool runs from the moved tree without a display: it works out
# its table, keeps it where it is told, and reads it back the next time. (The
# levels' tables, some seconds each, are the strategy test's.)
tool=$root/$PINDRAX_INSTALL_PROGRAMDIR/pindrax-strategy
for run in computed "read from the cache"; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout "$(seconds 300)" "$tool" --games 0 --threads 2 --no-levels --cache "$work/strategy.bin" 2>&1) \
    || fail "pindrax-strategy failed: $out"
  grep -qE '^Expected final score of optimal play: [0-9]+\.[0-9]{6}$' <<<"$out" \
    || fail "pindrax-strategy printed no expected score: $out"
  grep -q "^Table of .* $run in" <<<"$out" || fail "pindrax-strategy's table was not $run: $out"
done

# On an X server of its own, whose number no other X server uses (not even
# one of another machine sharing the network, whose lock files are not
# seen here).
source "$here/own_x_server.sh"
trap own_x_stop EXIT
own_x_start 99 399 "$work/xauthority" || fail "no X server could be started for the game"
bash ${PINDRAX_TRACE:+-x} "$0" "$build" "$work" --on-x-server "$root"
own_x_stop
echo "installed tree, desktop files, manual page, options and start-up from the moved tree: all as expected"
