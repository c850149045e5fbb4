#!/usr/bin/env bash
# One device floods SyncPoints with wrk for 5 s under the default per-device limit (20 a second,
# burst 60) while another device syncs ten times a second; prints what each got. Loopback only.
set -e
cd "$(dirname "$0")/../.."
W=$(mktemp -d)
./build/servers/game/crease-server --port 0 --port-file $W/port --data-dir $W --threads 2 2>/dev/null &
SP=$!
sleep 0.5
P=$(cat $W/port)
./build/servers/game/crease-load-bodies http://127.0.0.1:$P 2 $W/bodies.txt
head -1 $W/bodies.txt > $W/one.txt
tail -1 $W/bodies.txt > $W/other.txt
cat > $W/flood.lua <<'L'
local f = io.open(os.getenv("BODIES")); local body = f:read("*l"); f:close()
wrk.method = "POST"; wrk.body = body
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local codes = {}
response = function(status) codes[status] = (codes[status] or 0) + 1 end
done = function(summary)
  io.write(string.format("flood: %d requests in %.1f s (%.0f per second)\n", summary.requests, summary.duration / 1e6, summary.requests / (summary.duration / 1e6)))
end
L
BODIES=$W/one.txt wrk -t2 -c16 -d5s -s $W/flood.lua http://127.0.0.1:$P/api > $W/flood.txt &
WP=$!
sleep 1
ok=0; total=0; worst=0
for i in $(seq 40); do
  t=$(curl -s -o $W/r.txt -w "%{time_total}" --data @$W/other.txt http://127.0.0.1:$P/api)
  total=$((total+1)); grep -q '"status":"1"' $W/r.txt && ok=$((ok+1))
  worst=$(echo "$t $worst" | awk '{print ($1>$2)?$1:$2}')
  sleep 0.1
done
wait $WP
cat $W/flood.txt | grep flood
curl -s --data "action=GuestUID&deviceid=x" http://127.0.0.1:$P/api > /dev/null
DEV=$(tr "&" "\n" < $W/one.txt | grep ^deviceid= | cut -d= -f2); TOK=$(tr "&" "\n" < $W/one.txt | grep ^token= | cut -d= -f2)
sleep 3
echo "flooder totals: $(curl -s --data "action=GuestUID&deviceid=$DEV&token=$TOK" http://127.0.0.1:$P/api | grep -o "\"TotalCoins\":\"[0-9]*\"")"
echo "other device during the flood: $ok of $total syncs accepted, slowest $worst s"
kill $SP
rm -rf "$W"
