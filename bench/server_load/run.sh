#!/usr/bin/env bash
# Load on the game server's SyncPoints with wrk, on loopback: one serving thread (the figure is
# per server core), SQLite and then PostgreSQL. A benchmark, not a test; bounded in time.
#   bench/server_load/run.sh [SECONDS] [CONNECTIONS]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-10}
connections=${2:-64}
build=${CREASE_BUILD_DIR:-build}
server=$build/servers/game/crease-server
bodies_tool=$build/servers/game/crease-load-bodies
work=$(mktemp -d /tmp/crease-load-XXXXXX)
pg_dir=""
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  [ -n "$pg_dir" ] && scripts/postgres.sh stop "$pg_dir" || true
  rm -rf "$work"
}
trap cleanup EXIT

run() {  # name, extra server options...
  local name=$1; shift
  rm -f "$work/port"
  "$server" --port 0 --port-file "$work/port" --data-dir "$work/$name" --threads 1 --rate 0 "$@" \
    2>"$work/$name.log" &
  pid=$!
  for _ in $(seq 200); do [ -s "$work/port" ] && break; sleep 0.05; done
  local url="http://127.0.0.1:$(cat "$work/port")"
  "$bodies_tool" "$url" 2000 "$work/bodies.txt"
  echo "== $name: SyncPoints, 1 server thread, $connections connections, ${seconds}s"
  # The server's own CPU time over the run: on a shared machine the wall-clock rate
  # understates what one core does, so the rate per CPU-second is printed beside it.
  local ticks_before ticks_after
  ticks_before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  BODIES="$work/bodies.txt" wrk -t 2 -c "$connections" -d "${seconds}s" --latency \
    -s bench/server_load/sync_points.lua "$url" | tee "$work/wrk.txt" | grep -E "Latency|requests|99%|Requests/sec"
  ticks_after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  awk -v t="$((ticks_after - ticks_before))" -v hz="$(getconf CLK_TCK)" \
    '/^requests/ {cpu = t / hz; printf "server CPU %.2f s  requests per server CPU-second %.0f\n", cpu, $2 / cpu}' "$work/wrk.txt"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
}

run sqlite
if out=$(scripts/postgres.sh start 2>/dev/null); then
  pg_dir=${out%% *}
  run postgresql --db "${out#* }"
else
  echo "== postgresql: not installed, skipped"
fi
