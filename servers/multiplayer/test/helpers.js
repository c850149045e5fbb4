'use strict';
// Starts the real server as its own process on a free loopback port and connects real
// Socket.IO clients to it.

const { spawn } = require('node:child_process');
const path = require('node:path');
const { io } = require('socket.io-client');

const FAST = {
  CREASE_MP_TICK_MS: '20',
  CREASE_MP_MIN_BALL_MS: '0',
  CREASE_MP_QUICK_COUNTDOWN: '10',
  CREASE_MP_PRIVATE_COUNTDOWN: '2',
  CREASE_MP_REMATCH_COUNTDOWN: '2',
  CREASE_MP_REMATCH_WINDOW: '5',
};

function startServer(env = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(__dirname, '..', 'src', 'index.js')], {
      env: { ...process.env, CREASE_MP_HOST: '127.0.0.1', CREASE_MP_PORT: '0', ...FAST, ...env },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const server = { child, log: '', port: 0 };
    child.stderr.on('data', (d) => { server.log += d; });
    child.stdout.on('data', (d) => {
      const m = /listening on [\d.]+:(\d+)/.exec(String(d));
      if (m && !server.port) {
        server.port = Number(m[1]);
        resolve(server);
      }
    });
    child.once('exit', (code) => { if (!server.port) reject(new Error(`server exited ${code}: ${server.log}`)); });
    server.stop = () => new Promise((done) => {
      if (child.exitCode !== null) return done();
      child.once('exit', () => done());
      child.kill('SIGTERM');
    });
  });
}

// A client that records every event it receives, in order.
function client(server, opts = {}) {
  const socket = io(`http://127.0.0.1:${server.port}`, { transports: ['websocket'], reconnection: false, forceNew: true, ...opts });
  const c = { socket, events: [] };
  socket.onAny((event, payload) => c.events.push({ event, payload }));
  c.next = (event, timeoutMs = 3000) => new Promise((resolve, reject) => {
    const seen = c.events.findIndex((e) => e.event === event && !e.taken);
    if (seen >= 0) {
      c.events[seen].taken = true;
      return resolve(c.events[seen].payload);
    }
    const timer = setTimeout(() => {
      socket.off(event, on);
      reject(new Error(`no "${event}" in ${timeoutMs} ms; had ${c.events.map((e) => e.event).join(', ')}`));
    }, timeoutMs);
    const on = (payload) => {
      clearTimeout(timer);
      const e = c.events.find((x) => x.event === event && !x.taken);
      if (e) e.taken = true;
      resolve(payload);
    };
    socket.once(event, on);
  });
  c.all = (event) => c.events.filter((e) => e.event === event).map((e) => e.payload);
  c.close = () => socket.close();
  return c;
}

async function connected(server, playerId) {
  const c = client(server);
  c.id = playerId;
  c.socket.emit('player connect', { playerID: playerId });
  c.welcome = await c.next('player connected');
  return c;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Bats a whole innings: the runs of ball n come from `runsOf(n)`, a wicket when it says -1.
async function batInnings(c, overs, runsOf, { stopAfter = Infinity } = {}) {
  let runs = 0;
  let wickets = 0;
  for (let ball = 1; ball <= overs * 6 && ball <= stopAfter; ball++) {
    const r = runsOf(ball);
    if (r < 0) wickets += 1;
    else runs += r;
    const last = r < 0 ? 0 : r;
    c.socket.emit('match score', { playerID: c.id, playerName: `P${c.id}`, score: String(runs), wickets, lastBallScore: last, balls: ball });
    if (ball < overs * 6) await c.next('game next ball');
    if (wickets >= 10 && ball < overs * 6) {
      c.socket.emit('match score', { playerID: c.id, playerName: `P${c.id}`, score: String(runs), wickets, lastBallScore: 0, balls: ball });
    }
    if (wickets >= 10) break;
  }
  return { runs, wickets };
}

module.exports = { startServer, client, connected, sleep, batInnings };
