# An Xvfb on a display of its own, for scripts (sourced):
#
#   own_x_start <first number> <last number> <authority file>
#   own_x_stop
#
# own_x_start takes the first number that no X server uses, neither by its
# lock file nor at its abstract address, which a chroot or container sharing
# the network sees from servers whose lock files it does not see; the server
# started must then be the one listening there and let a client in, else the
# next number is tried. It exports DISPLAY and XAUTHORITY (a cookie of its
# own in the authority file) and keeps the server's pid in own_x_pid.
# Waits are multiplied by PINDRAX_TEST_TIME_FACTOR, as every wait of the tests.

own_x_pid=

own_x_listener() { awk -v p="@/tmp/.X11-unix/X$1" '$8 == p && $4 == "00010000" { print $7 }' /proc/net/unix 2>/dev/null; }

own_x_stop() {
  if [ -n "$own_x_pid" ]; then
    kill "$own_x_pid" 2>/dev/null || true
    wait "$own_x_pid" 2>/dev/null || true
  fi
  own_x_pid=
}

own_x_start() {
  local first=$1 last=$2 auth=$3 n inode _ tenths
  tenths=$(awk -v f="${PINDRAX_TEST_TIME_FACTOR:-1}" 'BEGIN { if (f + 0 <= 0) f = 1; print int(300 * f) }')
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || [ -n "$(own_x_listener "$n")" ] && continue
    xauth -q -f "$auth" add ":$n" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset -auth "$auth" >/dev/null 2>&1 &
    own_x_pid=$!
    for _ in $(seq "$tenths"); do
      kill -0 "$own_x_pid" 2>/dev/null || break
      DISPLAY=":$n" XAUTHORITY=$auth xprop -root >/dev/null 2>&1 && break
      sleep 0.1
    done
    inode=$(own_x_listener "$n")
    if kill -0 "$own_x_pid" 2>/dev/null && DISPLAY=":$n" XAUTHORITY=$auth xprop -root >/dev/null 2>&1 \
       && { [ -z "$inode" ] || grep -qF "socket:[$inode]" <<<"$(ls -l "/proc/$own_x_pid/fd" 2>/dev/null)"; }; then
      export DISPLAY=":$n" XAUTHORITY=$auth
      return 0
    fi
    own_x_stop
  done
  echo "no X server of its own could be started (displays :$first to :$last)" >&2
  return 1
}
