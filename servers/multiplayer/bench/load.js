'use strict';
// Load on the room server: ROOMS quick rooms of PLAYERS bot clients each, all at once on
// loopback, every bot batting a whole innings. Prints the events per second the clients got,
// the latency of a ball (from "match score" to its "game next ball") at p50/p99, and the
// server's resident memory at its peak. Bounded: it gives up after LIMIT seconds.
//
//   node bench/load.js [ROOMS=1000] [PLAYERS=5] [OVERS=2] [LIMIT=180]

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { io } = require('socket.io-client');

const ROOMS = Number(process.argv[2] || 1000);
const PLAYERS = Number(process.argv[3] || 5);
const OVERS = Number(process.argv[4] || 2);
const LIMIT = Number(process.argv[5] || 180);
if (![ROOMS, PLAYERS, OVERS, LIMIT].every(Number.isInteger) || PLAYERS < 2 || PLAYERS > 5 || ![2, 5].includes(OVERS)) {
  console.error('usage: node bench/load.js [ROOMS] [PLAYERS 2-5] [OVERS 2|5] [LIMIT seconds]');
  process.exit(2);
}

function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'src', 'index.js')], {
      env: {
        ...process.env, CREASE_MP_HOST: '127.0.0.1', CREASE_MP_PORT: '0', CREASE_MP_TICK_MS: '100',
        CREASE_MP_QUICK_COUNTDOWN: '30', CREASE_MP_MIN_BALL_MS: '0', CREASE_MP_QUICK_WAIT: String(LIMIT),
      },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let errors = '';
    child.stderr.on('data', (d) => { errors = (errors + d).slice(-4000); });
    child.stdout.on('data', (d) => {
      const m = /listening on [\d.]+:(\d+)/.exec(String(d));
      if (m) resolve({ child, port: Number(m[1]), errors: () => errors });
    });
    child.once('exit', (code) => reject(new Error(`server exited ${code}: ${errors}`)));
  });
}

function rssKiB(pid) {
  try {
    const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
    return m ? Number(m[1]) : 0;
  } catch {
    return 0;
  }
}

const percentile = (sorted, p) => (sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] : 0);

async function main() {
  const server = await startServer();
  const url = `http://127.0.0.1:${server.port}`;
  const total = ROOMS * PLAYERS;
  const latencies = [];
  let events = 0;
  let finished = 0;
  let peakRss = rssKiB(server.child.pid);
  const sampler = setInterval(() => { peakRss = Math.max(peakRss, rssKiB(server.child.pid)); }, 200);
  const bots = [];
  let done;
  const allDone = new Promise((resolve) => { done = resolve; });

  const makeBot = (i) => new Promise((resolve) => {
    const id = 1000000 + i;
    const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true });
    const bot = { socket, ball: 0, runs: 0, wickets: 0, sentAt: 0 };
    socket.onAny(() => { events += 1; });
    const bat = () => {
      bot.ball += 1;
      const r = (id + bot.ball) % 7 === 0 ? -1 : (id * 3 + bot.ball) % 5;
      if (r < 0) bot.wickets += 1; else bot.runs += r;
      bot.sentAt = process.hrtime.bigint();
      socket.emit('match score', { playerID: id, score: String(bot.runs), wickets: bot.wickets, lastBallScore: Math.max(r, 0), balls: bot.ball });
    };
    socket.on('player connected', () => {
      socket.emit('find room', { playerID: id, playerName: `Bot${i}`, roomOvers: OVERS });
      resolve(bot);
    });
    socket.on('game start', bat);
    socket.on('game next ball', () => {
      latencies.push(Number(process.hrtime.bigint() - bot.sentAt) / 1e6);
      if (bot.ball < OVERS * 6) bat();
    });
    socket.on('game finish', () => {
      finished += 1;
      if (finished === total) done();
    });
    socket.on('connect', () => socket.emit('player connect', { playerID: id }));
    bots.push(bot);
  });

  const started = Date.now();
  const limit = setTimeout(() => done('time limit'), LIMIT * 1000);
  // Connect in batches so that the handshakes do not all land in one instant.
  for (let i = 0; i < total; i += 250) {
    await Promise.all(Array.from({ length: Math.min(250, total - i) }, (_, k) => makeBot(i + k)));
  }
  const connectedAt = Date.now();
  const why = await allDone;
  const endedAt = Date.now();
  clearTimeout(limit);
  clearInterval(sampler);
  peakRss = Math.max(peakRss, rssKiB(server.child.pid));
  latencies.sort((a, b) => a - b);
  const seconds = (endedAt - connectedAt) / 1000;
  console.log(`rooms ${ROOMS} x ${PLAYERS} players, ${OVERS} overs: ${finished}/${total} players got the final table${why ? ` (stopped: ${why})` : ''}`);
  console.log(`connect ${((connectedAt - started) / 1000).toFixed(2)} s, play ${seconds.toFixed(2)} s`);
  console.log(`events received ${events}, ${(events / ((endedAt - started) / 1000)).toFixed(0)} per second`);
  console.log(`ball latency ms: p50 ${percentile(latencies, 0.5).toFixed(2)}, p99 ${percentile(latencies, 0.99).toFixed(2)}, max ${latencies.at(-1)?.toFixed(2)} over ${latencies.length} balls`);
  console.log(`server peak RSS ${(peakRss / 1024).toFixed(1)} MiB`);
  for (const b of bots) b.socket.close();
  server.child.kill('SIGTERM');
  process.exit(finished === total ? 0 : 1);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
