#!/usr/bin/env bash
# Builds the Debian package from the build with cpack, as scripts/package.sh
# does, and checks its control fields, its contents and the files in it.
#
#   check_package.sh <build folder> <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_layout.sh"

build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 \
  || fail "cpack failed: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$work/pindrax_${PINDRAX_VERSION}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

# ---- control fields ---------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
#   field          value
fields=(
  Package        pindrax
  Version        "$PINDRAX_VERSION"
  Architecture   "$arch"
  Section        games
  Priority       optional
)
for ((i = 0; i < ${#fields[@]}; i += 2)); do
  [ "$(field "${fields[i]}")" = "${fields[i + 1]}" ] \
    || fail "${fields[i]}: '$(field "${fields[i]}")', not '${fields[i + 1]}'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"

# A synopsis under 80 characters, then a long description of whole lines.
description=$(field Description)
synopsis=$(head -n 1 <<<"$description")
[ -n "$synopsis" ] && [ ${#synopsis} -lt 80 ] || fail "the synopsis is '$synopsis'"
[ "$(echo "$description" | tail -n +2 | grep -c .)" -ge 4 ] || fail "the long description is too short: $description"
if tail -n +2 <<<"$description" | grep -v '^ ' >&2; then
  fail "a line of the long description does not start with a blank"
fi

# The libraries from shlibdeps, and the fonts the game draws with.
depends=$(field Depends)
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
            fonts-liberation2 fonts-dejavu-core; do
  grep -q "^$need\( \|$\)" <<<"$(tr ',' '\n' <<<"$depends" | sed 's/^ *//')" \
    || fail "Depends lacks $need: $depends"
done

# ---- contents ---------------------------------------------------------------------
# Every entry is root's; the program, the strategy tool and the link are the
# only executables.
listing=$(dpkg-deb -c "$deb")
if awk '{print $2}' <<<"$listing" | grep -v '^root/root$' >&2; then
  fail "files not owned by root: $listing"
fi
grep -q "^lrwxrwxrwx .* \./usr/$PINDRAX_INSTALL_GAMESDIR/pindrax -> \.\./lib/games/pindrax/pindrax$" <<<"$listing" \
  || fail "no relative link /usr/$PINDRAX_INSTALL_GAMESDIR/pindrax: $listing"
grep -q "^-rwxr-xr-x .* \./usr/$PINDRAX_INSTALL_PROGRAMDIR/pindrax$" <<<"$listing" || fail "the program is not 0755"
grep -q "^-rwxr-xr-x .* \./usr/$PINDRAX_INSTALL_PROGRAMDIR/pindrax-strategy$" <<<"$listing" || fail "the strategy tool is not 0755"
others=$(echo "$listing" | grep '^-' | grep -v "\./usr/$PINDRAX_INSTALL_PROGRAMDIR/pindrax\(-strategy\)\?$" || true)
if grep -v '^-rw-r--r-- ' <<<"$others" >&2; then
  fail "files that are not 0644: $others"
fi

dpkg-deb -x "$deb" "$work/tree"
check_layout "$work/tree/usr"
check_desktop_files "$work/tree/usr"
grep -q "/usr/$PINDRAX_INSTALL_PROGRAMDIR/" \
  <<<"$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$work/tree/usr/share/man/man6/pindrax.6.gz" 2>/dev/null)" || fail "the manual page does not name /usr/$PINDRAX_INSTALL_PROGRAMDIR"
grep -q "GPL-3.0-or-later" "$work/tree/usr/share/doc/pindrax/copyright" || fail "the copyright file names no licence"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/tree/usr/$PINDRAX_INSTALL_GAMESDIR/pindrax" --version)
[ "$out" = "Pindrax $PINDRAX_VERSION" ] || fail "the packaged program says '$out' to --version"
echo "$(basename "$deb"): control fields and contents as expected"
