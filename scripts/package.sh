#!/usr/bin/env bash
# Builds the Debian package of the game into build-package/ and prints its path.
#   sudo apt-get install ./build-package/fernwick_*.deb
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
#   PACKAGE_FROM=build scripts/package.sh   packages an existing build folder instead (CI: the
#                                           test build, stripped), without building again
if [ -n "${PACKAGE_FROM:-}" ]; then
  dir=$here/$PACKAGE_FROM
  [ -f "$dir/CPackConfig.cmake" ] || { echo "package.sh: $dir is not a configured build" >&2; exit 2; }
  rm -f "$dir"/packages/fernwick_*.deb
  (cd "$dir" && cpack --config CPackConfig.cmake -G DEB -B "$dir/packages" >/dev/null)
  ls "$dir"/packages/fernwick_*.deb
  exit 0
fi
PRESET=package bash "$here/scripts/build.sh"
cd "$here"
cpack --preset package >/dev/null
ls "$here"/build-package/fernwick_*.deb
