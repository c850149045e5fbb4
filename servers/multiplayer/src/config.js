'use strict';
// Every tunable of the room server, read once from the environment so that tests and the
// scripts can shorten the waits without touching the code.

function intFrom(env, name, fallback, min, max) {
  const raw = env[name];
  if (raw === undefined || raw === '') return fallback;
  const value = Number.parseInt(raw, 10);
  if (!Number.isInteger(value) || value < min || value > max) {
    throw new Error(`${name} must be an integer from ${min} to ${max}, not "${raw}"`);
  }
  return value;
}

function roleFrom(raw) {
  const role = raw || 'lobby';
  if (role !== 'lobby' && role !== 'relay') throw new Error(`CREASE_MP_ROLE must be lobby or relay, not "${raw}"`);
  return role;
}

function loadConfig(env = process.env) {
  return {
    host: env.CREASE_MP_HOST || '127.0.0.1',
    port: intFrom(env, 'CREASE_MP_PORT', 3000, 0, 65535),
    // Seconds counted down before a quick room with two or more players starts.
    quickCountdownSeconds: intFrom(env, 'CREASE_MP_QUICK_COUNTDOWN', 10, 1, 120),
    // Seconds counted down after the host of a private room starts it.
    privateCountdownSeconds: intFrom(env, 'CREASE_MP_PRIVATE_COUNTDOWN', 5, 1, 120),
    // A quick room that finds nobody to play in this many seconds is cancelled.
    quickWaitSeconds: intFrom(env, 'CREASE_MP_QUICK_WAIT', 60, 1, 3600),
    // A private room that has not started in this many seconds expires.
    privateRoomSeconds: intFrom(env, 'CREASE_MP_PRIVATE_TTL', 600, 1, 86400),
    // A batsman who has not reported his ball in this many seconds is retired from the race.
    ballTimeoutSeconds: intFrom(env, 'CREASE_MP_BALL_TIMEOUT', 60, 1, 3600),
    // The shortest time between two balls of one player: "game next ball" waits for it, and
    // a score that arrives before it is ignored (a ball takes the ground several seconds).
    minBallMillis: intFrom(env, 'CREASE_MP_MIN_BALL_MS', 2000, 0, 60000),
    // Seconds after "game finish" in which a rematch can be asked for, and its countdown.
    rematchWindowSeconds: intFrom(env, 'CREASE_MP_REMATCH_WINDOW', 30, 1, 600),
    rematchCountdownSeconds: intFrom(env, 'CREASE_MP_REMATCH_COUNTDOWN', 10, 1, 120),
    // Milliseconds of the countdown's tick (1000 in play; tests may make a second shorter).
    tickMillis: intFrom(env, 'CREASE_MP_TICK_MS', 1000, 10, 1000),
    entryTickets: intFrom(env, 'CREASE_MP_ENTRY_TICKETS', 1, 0, 100),
    winCoins2: [500, 400, 300, 200, 100],
    winCoins5: [1000, 800, 600, 400, 200],
    // The largest packet a client may send; bigger ones close that client's connection.
    maxPacketBytes: intFrom(env, 'CREASE_MP_MAX_PACKET', 4096, 256, 1 << 20),
    // Engine.IO's heartbeat: a client silent for interval + timeout is dropped.
    pingIntervalMillis: intFrom(env, 'CREASE_MP_PING_INTERVAL_MS', 25000, 50, 600000),
    pingTimeoutMillis: intFrom(env, 'CREASE_MP_PING_TIMEOUT_MS', 20000, 50, 600000),
    // Seeds the deliveries' draws (tests); unset, every room draws from a fresh random seed.
    // With a Redis URL several processes serve one set of rooms; the one whose role is
    // "lobby" keeps them, the others relay their clients' events to it.
    redisUrl: env.REDIS_URL || null,
    role: roleFrom(env.CREASE_MP_ROLE),
    seed: env.CREASE_MP_SEED === undefined ? null : intFrom(env, 'CREASE_MP_SEED', 0, 0, 2 ** 31 - 1),
  };
}

module.exports = { loadConfig };
