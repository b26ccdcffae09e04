#!/usr/bin/env bash
# Kills the headless game at random moments, COUNT times (default 20), on one data folder, and
# checks after every kill that the save on disk (and the one it replaced) still loads; at the
# end, that a new session cleans up what the killed writes left and that no save was ever
# found damaged.
#
#   scripts/crash-safety.sh [COUNT]        FERNWICK_BIN=path/to/fernwick to choose the binary
set -euo pipefail

count=${1:-20}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${FERNWICK_BIN:-$here/build/fernwick}
[[ -x $bin ]] || { echo "crash-safety: no game binary at $bin (build first, or set FERNWICK_BIN)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
export XDG_CACHE_HOME=$work/cache

saves=0
for ((i = 1; i <= count; i++)); do
    seed=$((RANDOM % 1000 + 1))
    # Short sessions (up to ~1.2 s) killed anywhere up to ~1.3 s: some die while playing, some
    # while loading, some while writing the quit save, some finish.
    frames=$((1 + RANDOM % 1200))
    ms=$((RANDOM % 1300))
    "$bin" --headless --autoplay --frames "$frames" --seed "$seed" --data-dir "$data" >"$work/run.log" 2>&1 &
    pid=$!
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [[ -e $data/deer.dat ]]; then
        saves=$((saves + 1))
        if ! "$bin" --dump-save --data-dir "$data" >/dev/null 2>"$work/dump.err"; then
            echo "crash-safety: kill $i (seed $seed, $frames frames, after $ms ms): the save does not load: $(cat "$work/dump.err")" >&2
            exit 1
        fi
    fi
    # The file the last save replaced is what a damaged save falls back on: it must load too.
    if [[ -e $data/deer.dat.previous ]] && ! "$bin" --dump-save "$data/deer.dat.previous" >/dev/null 2>"$work/dump.err"; then
        echo "crash-safety: kill $i (seed $seed, $frames frames, after $ms ms): the previous save does not load: $(cat "$work/dump.err")" >&2
        exit 1
    fi
    if compgen -G "$data/deer.dat.unreadable*" >/dev/null; then
        echo "crash-safety: kill $i (seed $seed, $frames frames, after $ms ms): a session found the save damaged" >&2
        exit 1
    fi
done

# The next session starts on whatever the last kill left, and removes the temporaries.
"$bin" --headless --frames 1 --data-dir "$data" >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; exit 1; }
if compgen -G "$data/*.tmp*" >/dev/null; then
    echo "crash-safety: temporaries left after a clean session: $(ls "$data")" >&2
    exit 1
fi
echo "crash-safety: $count kills, a save on disk after $saves of them, every one loads"
