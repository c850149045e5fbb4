#!/usr/bin/env bash
# A throwaway PostgreSQL cluster on loopback for tests and load runs, from Debian's server:
#   scripts/postgres.sh start      prints "DIR URL" (a new cluster in a temporary folder)
#   scripts/postgres.sh stop DIR   stops it and removes the folder
# The cluster listens on 127.0.0.1 only, on a free port, with a password made for this run;
# as root, it runs as the "postgres" user (PostgreSQL refuses to run as root). fsync is off
# unless CREASE_PG_FSYNC=on: the cluster is thrown away after the run.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$bindir/initdb" ] || { echo "postgres.sh: Debian's postgresql is not installed" >&2; exit 3; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "${1:-}" in
  start)
    dir=$(mktemp -d /tmp/crease-pg-XXXXXX)
    chmod 755 "$dir"
    password=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
    printf '%s\n' "$password" >"$dir/pwfile"
    chmod 600 "$dir/pwfile"
    [ "$(id -u)" -eq 0 ] && chown -R postgres:postgres "$dir"
    as_owner "$bindir/initdb" -D "$dir/data" -U crease --pwfile="$dir/pwfile" \
      --auth-host=scram-sha-256 --auth-local=peer -E UTF8 >"$dir/initdb.log" 2>&1 ||
      { cat "$dir/initdb.log" >&2; exit 1; }
    rm -f "$dir/pwfile"
    for _ in 1 2 3 4 5 6 7 8; do
      port=$((20000 + RANDOM % 30000))
      if as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
           -o "-h 127.0.0.1 -p $port -k $dir -c max_connections=200 -c fsync=${CREASE_PG_FSYNC:-off}" start >/dev/null 2>&1; then
        PGPASSWORD=$password "$bindir/psql" -h 127.0.0.1 -p "$port" -U crease -d postgres -qc \
          "CREATE DATABASE crease" >/dev/null
        echo "$dir postgresql://crease:$password@127.0.0.1:$port/crease"
        exit 0
      fi
    done
    cat "$dir/server.log" >&2 || true
    rm -rf "$dir"
    exit 1 ;;
  stop)
    dir=${2:?postgres.sh stop DIR}
    case "$dir" in /tmp/crease-pg-*) ;; *) echo "postgres.sh: not a cluster of ours: $dir" >&2; exit 2 ;; esac
    as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
    rm -rf "$dir" ;;
  *) echo "usage: scripts/postgres.sh start | stop DIR" >&2; exit 2 ;;
esac
