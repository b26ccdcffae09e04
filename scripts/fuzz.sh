#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each on its corpus.
#   scripts/fuzz.sh [seconds]     seconds per target, default 60
# Seeds: fuzz/corpus/<target>/ (read only; new inputs go to build-fuzz/corpus/<target>/).
# A crash, leak or timeout fails the script; its input is left in build-fuzz/artifacts/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
# FUZZ_BUILD_DIR=build-asan runs the targets the sanitizer build already holds (CI), instead
# of configuring a build of their own.
if [ -n "${FUZZ_BUILD_DIR:-}" ]; then
  build_dir=$here/$FUZZ_BUILD_DIR
else
  build_dir=$here/build-fuzz
  (cd "$here" && cmake --preset fuzz >/dev/null)
fi
targets=()
for src in "$here"/fuzz/*.cpp; do
  [ -e "$src" ] || continue
  targets+=("fuzz_$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets"
  exit 0
fi
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]}"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p "$build_dir/artifacts"
status=0
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$build_dir/corpus/$name
  seeds=$here/fuzz/corpus/$name
  mkdir -p "$work" "$seeds"
  echo "== $target for ${seconds}s"
  if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build_dir/artifacts/$name-" "$work" "$seeds" \
      >"$build_dir/$target.log" 2>&1; then
    echo "fuzz.sh: $target failed; see $build_dir/$target.log and $build_dir/artifacts/"
    tail -40 "$build_dir/$target.log"
    status=1
  else
    grep -E "^stat::number_of_executed_units|^Done" "$build_dir/$target.log" || true
  fi
done
exit $status
