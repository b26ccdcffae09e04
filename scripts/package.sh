#!/usr/bin/env bash
# Builds the Debian package of the game into build-package/ and prints its path.
#   sudo apt-get install ./build-package/fernwick_*.deb
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
PRESET=package bash "$here/scripts/build.sh"
cd "$here"
cpack --preset package >/dev/null
ls "$here"/build-package/fernwick_*.deb
