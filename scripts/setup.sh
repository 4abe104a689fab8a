#!/usr/bin/env bash
# Installs what the game needs to build, run and test on Debian 12, then
# configures and builds it in ./build. Safe to run again: it only installs
# what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake g++ make pkg-config qt6-base-dev fonts-liberation2
          fonts-dejavu-core xvfb xauth x11-utils
          # wave sound: the sound server's client library and the sound file
          # library it is built on; the session protocol the game speaks
          libpulse-dev libsndfile1-dev libsm-dev libice-dev
          # the translations: lupdate and lrelease, CMake's qt_add_translations,
          # Qt's own texts in every language, and the locales' sources the
          # tests make German, French and Spanish locales from
          qt6-l10n-tools qt6-tools-dev qt6-translations-l10n locales
          # install and package checks: validators, manual pages, dpkg tools,
          # keys for the installed game, a sound server for it and for the
          # real-sound test
          desktop-file-utils appstream man-db groff-base dpkg-dev file gzip binutils
          # the scalable icon, drawn as the desktop's icon loader draws it
          librsvg2-bin
          xdotool pulseaudio pulseaudio-utils
          # the device question is also asked of PipeWire's PulseAudio
          # server, and the real sound played there, with its session manager
          pipewire-pulse wireplumber
          # the benchmarks watch the X server
          libx11-dev libxtst-dev libxrandr-dev
          # the accessibility tests run in a D-Bus session with the AT-SPI bus,
          # the centring test under a window manager
          dbus-daemon dbus-bin at-spi2-core openbox
          # the windows are read under the GTK desktop theme, dark; the
          # package test asks lintian
          qt6-gtk-platformtheme lintian
          # play over the network: the XMPP client library; for the tests a
          # Prosody of their own (with names from a hosts file of theirs),
          # the test authority's certificates, and the network namespaces
          libstrophe-dev pkg-config prosody lua-unbound openssl iproute2)
missing=()
for p in "${packages[@]}"; do
  grep -q "install ok installed" <<<"$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  # A desktop's own updater may hold the package lock for a while: wait for it.
  lock=(-o DPkg::Lock::Timeout=600)
  $sudo apt-get "${lock[@]}" update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

start=$SECONDS
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "${PINDRAX_JOBS:-$(nproc)}"
echo "== build: built in $((SECONDS - start)) s"
