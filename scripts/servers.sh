#!/usr/bin/env bash
# Runs the game server and the multiplayer room server in the background on loopback:
# start, stop, status.
#   CREASE_SERVER_PORT  port (default 8470)
#   CREASE_SERVER_DATA  its data folder (default ${XDG_DATA_HOME:-~/.local/share}/crease-server)
#   CREASE_SERVER_DB    a postgresql:// URL instead of SQLite in the data folder
#   CREASE_SERVER_BIN   the executable (default build/servers/game/crease-server)
#   CREASE_MP_PORT      the room server's port (default 3000)
#   CREASE_MP_NODES     2: a second room server process on CREASE_MP_PORT + 1 and a Redis
#                       on CREASE_MP_REDIS_PORT (default 6390) that joins them (default 1)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${CREASE_SERVER_PORT:-8470}
data=${CREASE_SERVER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/crease-server}
bin=${CREASE_SERVER_BIN:-build/servers/game/crease-server}
pid_file="$data/crease-server.pid"
log="$data/crease-server.log"

running() { [ -f "$pid_file" ] && kill -0 "$(cat "$pid_file")" 2>/dev/null; }

game_server() {
case "$1" in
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
esac
}

mp_port=${CREASE_MP_PORT:-3000}
mp_nodes=${CREASE_MP_NODES:-1}
redis_port=${CREASE_MP_REDIS_PORT:-6390}
mp_dir="$data/multiplayer"

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

# One room server process: its name, port and role.
mp_start() {
  local name=$1 port=$2 role=$3 redis=${4:-}
  if alive "$mp_dir/$name.pid"; then echo "$name: already running (pid $(cat "$mp_dir/$name.pid"))"; return; fi
  CREASE_MP_HOST=127.0.0.1 CREASE_MP_PORT="$port" CREASE_MP_ROLE="$role" REDIS_URL="$redis" \
    nohup node servers/multiplayer/src/index.js >>"$mp_dir/$name.log" 2>&1 &
  echo $! >"$mp_dir/$name.pid"
  for _ in $(seq 100); do
    if grep -q "listening on 127.0.0.1:$port" "$mp_dir/$name.log" 2>/dev/null; then
      echo "$name: serving http://127.0.0.1:$port/ (pid $(cat "$mp_dir/$name.pid"), log $mp_dir/$name.log)"; return
    fi
    alive "$mp_dir/$name.pid" || break
    sleep 0.05
  done
  echo "$name: did not start; see $mp_dir/$name.log" >&2; return 1
}

mp_stop() {
  local name=$1
  if alive "$mp_dir/$name.pid"; then
    kill "$(cat "$mp_dir/$name.pid")"
    for _ in $(seq 100); do alive "$mp_dir/$name.pid" || break; sleep 0.05; done
    echo "$name: stopped"
  fi
  rm -f "$mp_dir/$name.pid"
}

multiplayer_server() {
  mkdir -p "$mp_dir"
  case "$1" in
    start)
      [ -d servers/multiplayer/node_modules ] || { echo "multiplayer: run scripts/setup.sh first" >&2; return 1; }
      if [ "$mp_nodes" = 2 ]; then
        if ! alive "$mp_dir/redis.pid"; then
          redis-server --port "$redis_port" --bind 127.0.0.1 --save '' --appendonly no \
            --daemonize yes --pidfile "$mp_dir/redis.pid" --logfile "$mp_dir/redis.log"
          for _ in $(seq 100); do alive "$mp_dir/redis.pid" && break; sleep 0.05; done
        fi
        mp_start multiplayer "$mp_port" lobby "redis://127.0.0.1:$redis_port"
        mp_start multiplayer-2 "$((mp_port + 1))" relay "redis://127.0.0.1:$redis_port"
      else
        mp_start multiplayer "$mp_port" lobby
      fi
      ;;
    stop)
      mp_stop multiplayer-2
      mp_stop multiplayer
      if alive "$mp_dir/redis.pid"; then kill "$(cat "$mp_dir/redis.pid")"; echo "redis: stopped"; fi
      rm -f "$mp_dir/redis.pid" ;;
    status)
      local down=0
      for name in multiplayer multiplayer-2; do
        if alive "$mp_dir/$name.pid"; then echo "$name: running (pid $(cat "$mp_dir/$name.pid"))"
        elif [ "$name" = multiplayer ]; then echo "$name: not running"; down=3; fi
      done
      return $down ;;
  esac
}

case "${1:-}" in
  start|stop|status)
    status=0
    (game_server "$1") || status=$?
    multiplayer_server "$1" || status=$?
    exit $status ;;
  *) echo "usage: scripts/servers.sh start|stop|status" >&2; exit 2 ;;
esac
