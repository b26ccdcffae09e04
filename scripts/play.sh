#!/usr/bin/env bash
# Sets everything up, builds, and starts the game: in a window when there is a display,
# otherwise a short headless autoplay session that reports what happened.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
PRESET=release bash "$here/scripts/build.sh" -DFERNWICK_TESTS=OFF -DFERNWICK_BENCH=OFF
exec "$here/build/fernwick" "$@"
