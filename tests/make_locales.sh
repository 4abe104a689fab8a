#!/usr/bin/env bash
# Makes the locales the language tests run the game under, in a folder of the
# build that LOCPATH points at: no root needed, nothing of the machine's own
# locales touched, the same for root and for an ordinary user.
#
#   make_locales.sh <folder> <locale>...     e.g. de_DE fr_FR es_ES
set -uo pipefail
folder=$1
shift
mkdir -p "$folder" || { echo "make_locales: cannot make $folder" >&2; exit 1; }
for locale in "$@"; do
  target=$folder/$locale.UTF-8
  [ -f "$target/LC_CTYPE" ] && [ -f "$target/LC_MESSAGES/SYS_LC_MESSAGES" ] && continue
  if [ ! -f "/usr/share/i18n/locales/$locale" ]; then
    echo "make_locales: no source of $locale in /usr/share/i18n/locales (Debian's locales package; scripts/setup.sh installs it)" >&2
    exit 1
  fi
  # 1 means warnings only: the locale is written all the same.
  localedef -i "$locale" -f UTF-8 "$target" 2>"$folder/$locale.log"
  status=$?
  if [ "$status" -gt 1 ] || [ ! -f "$target/LC_CTYPE" ]; then
    echo "make_locales: localedef $locale failed ($status): $(cat "$folder/$locale.log")" >&2
    exit 1
  fi
done
echo "locales $* in $folder"
