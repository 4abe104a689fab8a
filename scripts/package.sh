#!/usr/bin/env bash
# Builds the game (installing what is missing) and makes its Debian package,
# pindrax_<version>_<arch>.deb, in the repository's top folder, from the build
# in ./build, which scripts/setup.sh configures with Debian's hardening flags.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The same package from the same sources, whenever it is built: every time
# in it is the last commit's (or, outside a git clone, the changelog's).
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) \
    || SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l assets/desktop/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
rm -rf build/package
cpack --config build/CPackConfig.cmake -G DEB -B build/package
cp build/package/pindrax_*.deb .
ls -l pindrax_*.deb
