# What an install of the game must hold, relative to its prefix; sourced by
# check_install.sh and check_package.sh. The build tells both the id, the
# version and the folders through the environment (see cmake/install.cmake).

: "${PINDRAX_APP_ID:?}" "${PINDRAX_VERSION:?}" "${PINDRAX_ICON_SIZES:?}"
: "${PINDRAX_INSTALL_PROGRAMDIR:?}" "${PINDRAX_INSTALL_GAMESDIR:?}" "${PINDRAX_INSTALL_DATADIR:?}"
: "${PINDRAX_LANGUAGES:?}"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A wait of $1 seconds as the tests' own waits take it: times
# PINDRAX_TEST_TIME_FACTOR (1 when unset). `tenths` gives it in tenths of a
# second, for loops that look every 0.1 s.
seconds() { awk -v s="$1" -v f="${PINDRAX_TEST_TIME_FACTOR:-1}" 'BEGIN { if (f + 0 <= 0) f = 1; print int(s * f + 0.5) }'; }
tenths() { seconds "$(( $1 * 10 ))"; }

# Sets SOURCE_DATE_EPOCH, unless it is set, to the time of the last commit of
# the sources at $1, or, outside a git clone, to the changelog's date.
source_date_epoch() {
  if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$1" log -1 --format=%ct 2>/dev/null) \
      || SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$1/assets/desktop/changelog" -S Timestamp)
  fi
  export SOURCE_DATE_EPOCH
}

# Every file and link of the install, one a line, sorted.
expected_layout() {
  {
    echo "$PINDRAX_INSTALL_PROGRAMDIR/pindrax"
    echo "$PINDRAX_INSTALL_PROGRAMDIR/pindrax-strategy"
    echo "$PINDRAX_INSTALL_PROGRAMDIR/pindrax-wave.so"
    for n in 1 2 3 4 5 6 7 8 9; do echo "$PINDRAX_INSTALL_DATADIR/sound$n.snd"; done
    echo "$PINDRAX_INSTALL_DATADIR/PINDRAX.HLP"
    for l in $PINDRAX_LANGUAGES; do
      echo "$PINDRAX_INSTALL_DATADIR/PINDRAX_$l.HLP"
      echo "share/man/$l/man6/pindrax.6.gz"
    done
    echo "$PINDRAX_INSTALL_GAMESDIR/pindrax"
    echo "share/applications/$PINDRAX_APP_ID.desktop"
    echo "share/metainfo/$PINDRAX_APP_ID.metainfo.xml"
    for n in $PINDRAX_ICON_SIZES; do echo "share/icons/hicolor/${n}x${n}/apps/$PINDRAX_APP_ID.png"; done
    echo "share/icons/hicolor/scalable/apps/$PINDRAX_APP_ID.svg"
    echo "share/man/man6/pindrax.6.gz"
    echo "share/doc/pindrax/copyright"
    echo "share/doc/pindrax/changelog.gz"
    echo "share/lintian/overrides/pindrax"
  } | LC_ALL=C sort
}

# Checks the installed tree whose prefix is $1 (files and links only, so a
# stray file fails as surely as a missing one).
check_layout() {
  local root=$1 found
  found=$(cd "$root" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
  if [ "$found" != "$(expected_layout)" ]; then
    diff <(expected_layout) <(echo "$found") >&2 || true
    fail "the installed tree under $root is not as expected (< expected, > found)"
  fi

  local program=$root/$PINDRAX_INSTALL_PROGRAMDIR/pindrax link=$root/$PINDRAX_INSTALL_GAMESDIR/pindrax
  [ -x "$program" ] || fail "$program is not executable"
  grep -q 'ELF.*, stripped' <<<"$(file -b "$program")" || fail "the program is not stripped: $(file -b "$program")"
  local module=$root/$PINDRAX_INSTALL_PROGRAMDIR/pindrax-wave.so
  grep -q 'ELF.*shared object.*, stripped' <<<"$(file -b "$module")" \
    || fail "the wave player is not a stripped module: $(file -b "$module")"
  # The program itself does without the sound libraries: only the module
  # needs them, and it plays through the sound server's own client library.
  ! grep -Eq 'NEEDED.*(Multimedia|pulse|sndfile)' <<<"$(objdump -p "$program")" \
    || fail "the program links the sound libraries: $(objdump -p "$program" | grep NEEDED)"
  grep -q 'NEEDED.*libpulse\.so' <<<"$(objdump -p "$module")" || fail "the wave player does not link the sound server's client library"
  ! grep -q 'NEEDED.*Multimedia' <<<"$(objdump -p "$module")" || fail "the wave player links Qt Multimedia"
  [ -L "$link" ] || fail "$link is not a link"
  case $(readlink "$link") in
    /*) fail "$link points to an absolute path: $(readlink "$link")" ;;
  esac
  [ "$(readlink -f "$link")" = "$(readlink -f "$program")" ] || fail "$link does not lead to the program"

  local n info
  for n in $PINDRAX_ICON_SIZES; do
    info=$(file -b "$root/share/icons/hicolor/${n}x${n}/apps/$PINDRAX_APP_ID.png")
    case $info in
      "PNG image data, $n x $n,"*) ;;
      *) fail "the ${n}x${n} icon is $info" ;;
    esac
  done
  # The scalable icon is an SVG document that a renderer draws at any size
  # the theme asks for, as the desktop's icon loader (librsvg) would.
  local svg=$root/share/icons/hicolor/scalable/apps/$PINDRAX_APP_ID.svg drawn
  info=$(file -b "$svg")
  case $info in
    "SVG Scalable Vector Graphics image"*) ;;
    *) fail "the scalable icon is $info" ;;
  esac
  command -v rsvg-convert >/dev/null || fail "rsvg-convert is not installed (scripts/setup.sh installs librsvg2-bin)"
  for n in 16 48 512; do
    drawn=$(rsvg-convert -w "$n" -h "$n" "$svg" 2>&1 | file -b -) || true
    case $drawn in
      "PNG image data, $n x $n,"*) ;;
      *) fail "the scalable icon does not render at $n pixels: $(rsvg-convert -w "$n" -h "$n" "$svg" 2>&1 >/dev/null | head -n 3) $drawn" ;;
    esac
  done
}

# The desktop validators and the manual page check on the tree whose prefix
# is $1; each must say nothing at all.
check_desktop_files() {
  local root=$1 out
  local entry=$root/share/applications/$PINDRAX_APP_ID.desktop
  local meta=$root/share/metainfo/$PINDRAX_APP_ID.metainfo.xml
  local page=$root/share/man/man6/pindrax.6.gz

  out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $out"
  [ -z "$out" ] || fail "desktop-file-validate: $out"
  grep -qx "Icon=$PINDRAX_APP_ID" "$entry" || fail "the desktop entry does not name the icon $PINDRAX_APP_ID"
  grep -qx "Exec=pindrax" "$entry" || fail "the desktop entry does not start pindrax"

  out=$(appstreamcli validate --no-net --pedantic --no-color "$meta" 2>&1) || fail "appstreamcli: $out"
  if echo "$out" | grep -Eq '^[EWIP]: '; then
    fail "appstreamcli: $out"
  fi
  grep -q "<id>$PINDRAX_APP_ID</id>" "$meta" || fail "the metainfo's id is not $PINDRAX_APP_ID"
  grep -q "<launchable type=\"desktop-id\">$PINDRAX_APP_ID.desktop</launchable>" "$meta" \
    || fail "the metainfo does not launch $PINDRAX_APP_ID.desktop"
  grep -q "<release version=\"$PINDRAX_VERSION\"" "$meta" || fail "the metainfo's release is not $PINDRAX_VERSION"

  # The English page and the page of each other language, each with its
  # sections under the headings of its language and a whatis line.
  local language source text sections
  for language in "" $PINDRAX_LANGUAGES; do
    case $language in
      "") page=$root/share/man/man6/pindrax.6.gz; sections="NAME SYNOPSIS DESCRIPTION OPTIONS FILES" ;;
      de) page=$root/share/man/de/man6/pindrax.6.gz; sections="BEZEICHNUNG ÜBERSICHT BESCHREIBUNG OPTIONEN DATEIEN" ;;
      fr) page=$root/share/man/fr/man6/pindrax.6.gz; sections="NOM SYNOPSIS DESCRIPTION OPTIONS FICHIERS" ;;
      es) page=$root/share/man/es/man6/pindrax.6.gz; sections="NOMBRE SINOPSIS DESCRIPCIÓN OPCIONES ARCHIVOS" ;;
      *) fail "no section headings known for the manual page in '$language'" ;;
    esac
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || fail "man $page: $out"
    [ -z "$out" ] || fail "man --warnings $page: $out"
    # Each section is in the page, and man shows its heading. What man printed
    # (its complaints included) goes with a failure.
    source=$(zcat "$page")
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>&1) || fail "man -l $page failed: $text"
    for section in $sections; do
      grep -qx "\.SH $section" <<<"$source" || fail "the manual page $page has no $section section"
      grep -qx "$section" <<<"$text" || fail "man shows no $section heading of $page; it printed: $text"
    done
    grep -q '^pindrax - ' <<<"$(lexgrog "$page" 2>&1 | sed 's/^[^"]*"//')" || fail "no whatis line in $page: $(lexgrog "$page" 2>&1)"
    # A page in another language breaks no word at a line's end, at any
    # width: English hyphenation would break them wrongly ("let‐zte").
    if [ -n "$language" ]; then
      local width broken
      for width in 40 50 60 70 80 100 120 160; do
        broken=$(LC_ALL=C.UTF-8 MANWIDTH=$width man -l "$page" 2>&1 | grep '‐$' | head -n 3) || true
        [ -z "$broken" ] || fail "man breaks words of $page at $width columns: $broken"
      done
    fi
  done
}
