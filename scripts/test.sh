#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite.
#   scripts/test.sh              normal build in build/
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build in build-asan/
# Further arguments are CMake options for the build:  scripts/test.sh -DFERNWICK_LINE_TABLES_ONLY=OFF
# Both builds keep only file and line in their debug info unless told otherwise: they are only
# tested, and full DWARF costs a quarter of the compile time.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sanitize=
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=1
  shift
fi
if [ -n "$sanitize" ]; then
  build_dir=$here/build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  PRESET=debug-sanitize bash "$here/scripts/build.sh" -DFERNWICK_LINE_TABLES_ONLY=ON "$@"
else
  build_dir=$here/build
  # play.sh may have left the tests switched off in build/.
  PRESET=release bash "$here/scripts/build.sh" -DFERNWICK_TESTS=ON -DFERNWICK_BENCH=ON -DFERNWICK_LINE_TABLES_ONLY=ON "$@"
fi
cd "$build_dir"
if [ -n "$sanitize" ]; then
  # Mesa's GL driver is loaded and unloaded at run time and leaves allocations LeakSanitizer
  # cannot attribute; the tests that open a GL context run with leak checks off.
  gl_tests='OffscreenRender|UiDraw|InputBridge|RenderWindow|LooksRender|CreaturePicture|ScreenLayout\.'
  ctest --output-on-failure --parallel "$(nproc)" --timeout 900 -E "$gl_tests"
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --output-on-failure --parallel "$(nproc)" --timeout 900 -R "$gl_tests"
else
  ctest --output-on-failure --parallel "$(nproc)" --timeout 600
fi
