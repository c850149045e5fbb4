-- wrk script: POSTs the prepared "SyncPoints" bodies (one per line of $BODIES) in turn.
local bodies = {}
for line in io.lines(os.getenv("BODIES")) do bodies[#bodies + 1] = line end
local i = 0
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
request = function()
  i = i % #bodies + 1
  return wrk.format(nil, "/api", nil, bodies[i])
end
local refused = 0
response = function(status, headers, body)
  if status ~= 200 or not body:find('"status":"1"', 1, true) then refused = refused + 1 end
end
done = function(summary, latency, requests)
  io.write(string.format("requests %d  per second %.0f  p50 %.2f ms  p99 %.2f ms  errors %d\n",
    summary.requests, summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000,
    latency:percentile(99) / 1000, summary.errors.status + summary.errors.connect + summary.errors.read +
    summary.errors.write + summary.errors.timeout))
end
