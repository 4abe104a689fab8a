#!/usr/bin/env bash
# Builds the Debian package from the build with cpack, as scripts/package.sh
# does, and checks its control fields, its contents and the files in it, its
# changelog, that its programs are hardened and stripped as Debian's are,
# that lintian has nothing to say, and that a second build, under another
# umask, is the same file.
#
#   check_package.sh <build folder> <scratch folder>
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/install_layout.sh"

build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

# The time of every file in the package: that of the last commit, as
# scripts/package.sh sets it, or else the changelog's.
source_date_epoch "$PINDRAX_SOURCE_DIR"
# Under Debian's usual umask; the second build below takes another.
(umask 0022 && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work") >"$work/cpack.log" 2>&1 \
  || fail "cpack failed: $(cat "$work/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$work/pindrax_${PINDRAX_VERSION}_${arch}.deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work")"

# ---- the same package again -------------------------------------------------------
# A second build from the same build is the same file, byte for byte. It is
# made a second later, so that any time taken from the clock (the archive's,
# without SOURCE_DATE_EPOCH) would differ, and under a umask that leaves
# what it makes writable by the group, so that any mode left to the umask
# (a folder's, an archive member's) would differ too.
sleep 1.1
(umask 0002 && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/again") >"$work/cpack-again.log" 2>&1 \
  || fail "cpack failed the second time: $(cat "$work/cpack-again.log")"
cmp "$deb" "$work/again/$(basename "$deb")" >&2 || fail "two builds of the package, under the umasks 0022 and 0002, differ"
rm -rf "$work/again"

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
for need in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libpulse0 libsndfile1 libsm6 libice6 \
            fonts-liberation2 fonts-dejavu-core; do
  grep -q "^$need\( \|$\)" <<<"$(tr ',' '\n' <<<"$depends" | sed 's/^ *//')" \
    || fail "Depends lacks $need: $depends"
done
# Wave sound is the sound server's client library: no media framework.
! grep -Eq 'multimedia|gstreamer|libav' <<<"$depends" || fail "Depends brings a media framework: $depends"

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
folders=$(grep '^d' <<<"$listing")
if grep -v '^drwxr-xr-x ' <<<"$folders" >&2; then
  fail "folders that are not 0755: $folders"
fi
# dpkg-deb marks the archive's members 0644; ar shows the mode without its type.
members=$(ar tv "$deb")
[ "$(ar t "$deb" | xargs)" = "debian-binary control.tar.gz data.tar.gz" ] || fail "the archive holds: $members"
if grep -v '^rw-r--r-- 0/0 ' <<<"$members" >&2; then
  fail "archive members that are not 0644 and root's: $members"
fi

dpkg-deb -x "$deb" "$work/tree"
check_layout "$work/tree/usr"
check_desktop_files "$work/tree/usr"
grep -q "/usr/$PINDRAX_INSTALL_PROGRAMDIR/" \
  <<<"$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$work/tree/usr/share/man/man6/pindrax.6.gz" 2>/dev/null)" || fail "the manual page does not name /usr/$PINDRAX_INSTALL_PROGRAMDIR"
grep -q "GPL-3.0-or-later" "$work/tree/usr/share/doc/pindrax/copyright" || fail "the copyright file names no licence"

out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/tree/usr/$PINDRAX_INSTALL_GAMESDIR/pindrax" --version)
[ "$out" = "Pindrax $PINDRAX_VERSION" ] || fail "the packaged program says '$out' to --version"

# ---- the changelog ------------------------------------------------------------------
# Debian's format, this version first, compressed without a name or a time.
changelog=$work/tree/usr/share/doc/pindrax/changelog.gz
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Version)" = "$PINDRAX_VERSION" ] \
  || fail "the changelog's latest version is not $PINDRAX_VERSION: $(zcat "$changelog" | head -n 3)"
[ "$(zcat "$changelog" | dpkg-parsechangelog -l - -S Source)" = pindrax ] || fail "the changelog is not pindrax's"
[ "$(od -An -tu4 -j4 -N4 "$changelog" | tr -d ' ')" = 0 ] || fail "the changelog.gz carries a time"
cmp <(zcat "$changelog") "$PINDRAX_SOURCE_DIR/assets/desktop/changelog" >&2 || fail "the changelog is not assets/desktop/changelog"

# ---- hardened and stripped as Debian's programs are ----------------------------------
# The package is made from the normal build; a sanitizer build has no
# hardening flags (they would hide faults from the sanitizers), and lintian
# would rightly say so.
if grep -q '^PINDRAX_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "$(basename "$deb"): a sanitizer build: hardening and lintian not checked"
  echo "$(basename "$deb"): control fields, contents, changelog and a second build as expected"
  exit 0
fi
# The program calls fortified library functions (the hardening flags'
# _FORTIFY_SOURCE) and has the stack protector; lintian below looks for a
# call left unfortified in each of the three.
imports=$(objdump -T "$work/tree/usr/$PINDRAX_INSTALL_PROGRAMDIR/pindrax")
grep -Eq '__[a-z_]+_chk\b' <<<"$(grep -v '__stack_chk' <<<"$imports")" \
  || fail "the program calls no fortified function (__*_chk): built without Debian's hardening flags"
grep -q '__stack_chk_fail' <<<"$imports" || fail "the program has no stack protector"
# All three: relocations read-only and bound at start (-z relro -z now), and
# stripped of the compiler's notes.
for file in pindrax pindrax-strategy pindrax-wave.so; do
  elf=$work/tree/usr/$PINDRAX_INSTALL_PROGRAMDIR/$file
  grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$(readelf -d "$elf")" || fail "$file is not bound at start (BIND_NOW)"
  grep -q 'GNU_RELRO' <<<"$(readelf -l "$elf")" || fail "$file has no read-only relocations (RELRO)"
  if readelf -S "$elf" | grep -Eq '\.comment\b|\.note ' >&2; then
    fail "$file keeps the compiler's .comment or .note"
  fi
done

# ---- lintian --------------------------------------------------------------------------
# Nothing to say, pedantic and informational tags included (the tags it
# shows only as experimental are explained in README.md).
command -v lintian >/dev/null || fail "lintian is not installed (scripts/setup.sh installs it)"
said=$(lintian --pedantic --display-info --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
[ -z "$said" ] || fail "lintian: $said"
echo "$(basename "$deb"): control fields, contents, changelog, hardening, lintian and a second build as expected"
