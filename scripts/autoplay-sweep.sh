#!/usr/bin/env bash
# Plays headless autoplay sessions over many seeds at once and prints one row per seed and a
# summary. Exits non-zero when the bar is not met: every seed kills, eats and collects a coin,
# at least WIN_SHARE percent of seeds win a quest, and no seed goes longer than MAX_QUIET
# seconds of game time without an event (to the end of the run included).
#   scripts/autoplay-sweep.sh [SEEDS] [FRAMES]
#     SEEDS   how many seeds (1..SEEDS), or a list such as "3,7,11"   (default 20)
#     FRAMES  frames per session at 60 per second                     (default 36000: ten minutes)
#   FERNWICK    the game binary (default: build/fernwick or build/app/fernwick)
#   JOBS        sessions at once (default: nproc)
#   WIN_SHARE   percent of seeds that must win a quest (default 80)
#   MAX_QUIET   longest allowed stretch without an event, game seconds (default 240)
#   MAX_PAUSED  most seconds of the run the game may spend paused (default 120): a window left
#               open stops game time, so it would never show as a quiet stretch
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seeds_arg=${1:-20}
frames=${2:-36000}
jobs=${JOBS:-$(nproc)}
win_share=${WIN_SHARE:-80}
max_quiet=${MAX_QUIET:-240}
max_paused=${MAX_PAUSED:-120}

bin=${FERNWICK:-}
if [ -z "$bin" ]; then
  for candidate in "$here/build/fernwick" "$here/build/app/fernwick"; do
    if [ -x "$candidate" ]; then bin=$candidate; break; fi
  done
fi
if [ -z "$bin" ] || [ ! -x "$bin" ]; then
  echo "autoplay-sweep: no game binary found; build first or set FERNWICK" >&2
  exit 2
fi
case $frames in '' | *[!0-9]*) echo "autoplay-sweep: FRAMES must be a whole number, not '$frames'" >&2; exit 2 ;; esac

if [[ $seeds_arg == *,* ]]; then
  IFS=, read -r -a seeds <<<"$seeds_arg"
else
  case $seeds_arg in '' | *[!0-9]*) echo "autoplay-sweep: SEEDS must be a count or a list, not '$seeds_arg'" >&2; exit 2 ;; esac
  mapfile -t seeds < <(seq 1 "$seeds_arg")
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT

run_one() {
  local seed=$1 dir="$work/$1"
  mkdir -p "$dir/data" "$dir/cache"
  XDG_CACHE_HOME="$dir/cache" "$bin" --headless --autoplay --frames "$frames" --seed "$seed" \
    --data-dir "$dir/data" --trace "$dir/trace.jsonl" >"$dir/report.txt" 2>"$dir/log.txt" || echo failed >"$dir/failed"
}
export -f run_one
export bin frames work
printf '%s\n' "${seeds[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'

# One row per seed from its report and its event trace.
summary=$(for seed in "${seeds[@]}"; do
  dir="$work/$seed"
  awk -v seed="$seed" -v frames="$frames" -v failed="$([ -f "$dir/failed" ] && echo 1 || echo 0)" '
    FNR == NR {
      if (match($0, /"time":[0-9.]+/)) t = substr($0, RSTART + 7, RLENGTH - 7) + 0; else next
      if ($0 ~ /"event":"LevelScoresChanged"/) next
      if (t - last > quiet) quiet = t - last
      last = t
      if ($0 ~ /"event":"BotKill"/) kills++
      if ($0 ~ /"event":"CoinPicked"/) coins++
      if ($0 ~ /"event":"Win"/) wins++
      if ($0 ~ /"event":"Lose"/) losses++
      if ($0 ~ /"event":"Dead"/) deaths++
      next
    }
    /food eaten:/ { food = $3 }
    /distance walked:/ { walked = $3 }
    /time in water:/ { water = $4 }
    /played [0-9]+ frames/ { if (match($0, /\([0-9]+ s/)) end = substr($0, RSTART + 1, RLENGTH - 3) + 0 }
    END {
      if (end == "") end = frames / 60
      if (end - last > quiet) quiet = end - last
      printf "%s %d %d %d %d %d %d %s %s %d %d %d\n", seed, kills, food + 0, coins, wins, losses, deaths,
        walked == "" ? "-" : walked, water == "" ? "-" : water, quiet, failed, frames / 60 - end
    }' "$dir/trace.jsonl" "$dir/report.txt"
done)

awk -v win_share="$win_share" -v max_quiet="$max_quiet" -v max_paused="$max_paused" -v frames="$frames" '
  BEGIN {
    printf "%6s %6s %5s %6s %5s %5s %7s %9s %8s %7s %8s  %s\n", "seed", "kills", "food", "coins", "won", "lost",
      "deaths", "walked_m", "water_s", "quiet_s", "paused_s", "verdict"
  }
  {
    n++
    why = ""
    if ($11) why = why " crashed"
    if ($2 < 1) why = why " no-kill"
    if ($3 < 1) why = why " no-food"
    if ($4 < 1) why = why " no-coin"
    if ($10 > max_quiet) why = why " stalled"
    if ($12 > max_paused) why = why " stuck-paused"
    if (why != "") bad++
    if ($5 > 0) winners++
    kills += $2; food += $3; coins += $4; won += $5; deaths += $7
    printf "%6s %6d %5d %6d %5d %5d %7d %9s %8s %7d %8d  %s\n", $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $12,
      why == "" ? "ok" : why
  }
  END {
    share = n ? 100 * winners / n : 0
    printf "seeds %d, %d s each: %d%% won a quest (bar %d%%), %d failed the per-seed bar; mean kills %.1f, food %.1f, coins %.1f, quests won %.1f, deaths %.1f\n",
      n, frames / 60, share, win_share, bad, kills / n, food / n, coins / n, won / n, deaths / n
    exit (bad > 0 || share < win_share) ? 1 : 0
  }' <<<"$summary"
