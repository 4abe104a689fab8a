#!/usr/bin/env bash
# Builds the game (installing what is missing) and makes its Debian package,
# pindrax_<version>_<arch>.deb, in the repository's top folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
rm -rf build/package
cpack --config build/CPackConfig.cmake -G DEB -B build/package
cp build/package/pindrax_*.deb .
ls -l pindrax_*.deb
