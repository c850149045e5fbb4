#!/usr/bin/env bash
# Kills campaigns at random moments and checks that nothing was lost or gained: for every
# tournament mode and a range of seeds, a campaign is played straight through in one folder,
# and in another it is killed (SIGKILL) again and again at a random moment and continued each
# time until a run ends by itself. The continued campaign must end as the straight one did:
# the same balances, final table or ladder, end, the same matches in its last run, and the
# same stored profile.
#
#   scripts/kill-campaign.sh [KILLS] [JOBS]
#
# KILLS (default 300) is how many kills to reach at least; seeds are added until then. JOBS
# (default 6) campaigns run side by side. CREASE_BIN names the executable (default
# build/crease); CREASE_KILL_MODES the modes (default every tournament mode). Prints one line
# per campaign and a summary; exits 1 when any campaign ended differently.
set -uo pipefail
cd "$(dirname "$0")/.."
kills_wanted=${1:-300}
jobs=${2:-6}
bin=$(realpath "${CREASE_BIN:-build/crease}")
modes=(${CREASE_KILL_MODES:-knockout league-india league-pak worldcup superover chase})
work=$(mktemp -d "${TMPDIR:-/tmp}/crease-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v jq >/dev/null || { echo "kill-campaign: needs jq"; exit 2; }

# What a run leaves behind that must match: the last run's matches (their numbering and ground
# balls depend on where the run began), its end, balances and tables, and the stored profile.
summary() {  # json-file data-dir matches-kept
  jq -c --argjson n "$3" '{"end": .end, balances, tournament,
          matches: ([.matches[] | del(.match, .ground_balls, .resumed)] | .[length - $n:])}' "$1"
  # The since-last-sync tallies are left out: an entry fee given back after a kill at the
  # start counts as spent and earned again, the balance the same.
  "$bin" --data-dir "$2" --quiet profile show | tail -n +2 | sed 's/ (since the last sync:.*)//'
}

one_campaign() {  # mode seed -> prints "mode seed kills same|DIFFERENT"
  local mode=$1 seed=$2 dir="$work/$1-$2"
  local tickets=500
  case $mode in superover | chase) tickets=10 ;; esac
  mkdir -p "$dir"
  local args=(campaign --mode "$mode" --seed "$seed" --json)
  for d in straight killed; do
    # The gift of tickets is a run of its own, never killed, so both folders start alike.
    "$bin" --data-dir "$dir/$d" --quiet "${args[@]}" --tickets "$tickets" --matches 0 >/dev/null || return 1
  done
  local start end
  start=$(date +%s%N)
  "$bin" --data-dir "$dir/straight" --quiet "${args[@]}" >"$dir/straight.json" 2>"$dir/straight.err" || {
    echo "$mode $seed 0 FAILED straight run: $(tail -1 "$dir/straight.err")"
    return 0
  }
  end=$(date +%s%N)
  # Kills fall anywhere in the first 40 % of what the straight run took, so a campaign sees
  # several before a run gets through; at least 20 ms in, so most are past the start-up.
  local span_ms=$(((end - start) / 1000000 * 2 / 5))
  ((span_ms < 60)) && span_ms=60
  local kills=0 rc
  for ((attempt = 0; attempt < 60; ++attempt)); do
    local delay_ms=$((20 + RANDOM % span_ms))
    {
      timeout -s KILL "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))" \
        "$bin" --data-dir "$dir/killed" --quiet "${args[@]}" >"$dir/killed.json" 2>"$dir/killed.err"
    } 2>/dev/null
    rc=$?
    if ((rc == 137)); then
      kills=$((kills + 1))
      continue
    fi
    break
  done
  if ((rc != 0)); then
    local kept="${TMPDIR:-/tmp}/crease-kill-$mode-$seed.err"
    cp "$dir/killed.err" "$kept"
    echo "$mode $seed $kills FAILED continued run (exit $rc, see $kept): $(grep -v '^$' "$dir/killed.err" | tail -1)"
    return 0
  fi
  # The last run played the straight run's last matches, the one it resumed included.
  local n
  n=$(jq '.matches | length' "$dir/killed.json")
  if diff <(summary "$dir/straight.json" "$dir/straight" "$n") <(summary "$dir/killed.json" "$dir/killed" "$n") \
    >"$dir/diff.txt"; then
    echo "$mode $seed $kills same"
    rm -rf "$dir"
  else
    local kept="${TMPDIR:-/tmp}/crease-kill-$mode-$seed.diff"
    cp "$dir/diff.txt" "$kept"
    echo "$mode $seed $kills DIFFERENT (see $kept)"
  fi
}
export -f one_campaign summary
export bin work

results="$work/results.txt"
: >"$results"
total=0
seed=1
start=$(date +%s)
while ((total < kills_wanted)); do
  batch=()
  for mode in "${modes[@]}"; do batch+=("$mode $seed"); done
  printf '%s\n' "${batch[@]}" | xargs -P "$jobs" -L 1 bash -c 'one_campaign "$0" "$1"' | tee -a "$results"
  total=$(awk '{s += $3} END {print s + 0}' "$results")
  seed=$((seed + 1))
done
campaigns=$(wc -l <"$results")
different=$(grep -c -v ' same$' "$results")
echo "kill-campaign: $campaigns campaigns over ${#modes[@]} modes, $total kills, $different ended differently," \
  "$(($(date +%s) - start)) s"
((different == 0))
