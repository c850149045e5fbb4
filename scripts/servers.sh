#!/usr/bin/env bash
# Runs the game server in the background on loopback: start, stop, status.
#   CREASE_SERVER_PORT  port (default 8470)
#   CREASE_SERVER_DATA  its data folder (default ${XDG_DATA_HOME:-~/.local/share}/crease-server)
#   CREASE_SERVER_DB    a postgresql:// URL instead of SQLite in the data folder
#   CREASE_SERVER_BIN   the executable (default build/servers/game/crease-server)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${CREASE_SERVER_PORT:-8470}
data=${CREASE_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/crease-server}
bin=${CREASE_SERVER_BIN:-build/servers/game/crease-server}
pid_file="$data/crease-server.pid"
log="$data/crease-server.log"

running() { [ -f "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null; }

case "${1:-}" in
  start)
    if running; then echo "crease-server: already running (pid $(cat "$pid_file"))"; exit 0; fi
    [ -x "$bin" ] || { echo "crease-server: $bin not built (run scripts/build.sh)" >&2; exit 1; }
    mkdir -p "$data"
    # Loopback only: the address is not a setting of this script.
    nohup "$bin" --bind 127.0.0.1 --port "$port" --data-dir "$data" >>"$log" 2>&1 &
    echo $! >"$pid_file"
    for _ in $(seq 100); do
      if curl -fs -o /dev/null "http://127.0.0.1:$port/generate_204"; then
        echo "crease-server: serving http://127.0.0.1:$port/ (pid $(cat "$pid_file"), log $log)"; exit 0
      fi
      running || break
      sleep 0.05
    done
    echo "crease-server: did not start; see $log" >&2; exit 1 ;;
  stop)
    if ! running; then echo "crease-server: not running"; rm -f "$pid_file"; exit 0; fi
    kill "$(cat "$pid_file")"
    for _ in $(seq 100); do running || break; sleep 0.05; done
    rm -f "$pid_file"; echo "crease-server: stopped" ;;
  status)
    if running && curl -fs -o /dev/null "http://127.0.0.1:$port/generate_204"; then
      echo "crease-server: running (pid $(cat "$pid_file")) on http://127.0.0.1:$port/"
    else
      echo "crease-server: not running"; exit 3
    fi ;;
  *) echo "usage: scripts/servers.sh start|stop|status" >&2; exit 2 ;;
esac
