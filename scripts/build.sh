#!/usr/bin/env bash
# Configures and builds one of the CMake presets (default: release, into build/), with extra
# CMake options.   PRESET=debug-sanitize scripts/build.sh -DFERNWICK_BENCH=OFF
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
preset=${PRESET:-release}
bash "$here/scripts/setup.sh"
cd "$here"
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
