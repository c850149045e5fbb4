'use strict';
// Two server processes over one Redis: the lobby keeps the rooms, the other relays its
// clients' events; a room whose players are connected to different processes plays to its
// end with the same table for all.
const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('node:net');
const { spawn, spawnSync } = require('node:child_process');
const { startServer, connected, batInnings } = require('./helpers');

const haveRedis = spawnSync('redis-server', ['--version']).status === 0;

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function startRedis() {
  const port = await freePort();
  const child = spawn('redis-server', ['--port', String(port), '--bind', '127.0.0.1', '--save', '', '--appendonly', 'no'],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('Ready to accept connections')) resolve();
    });
    child.once('exit', (code) => reject(new Error(`redis-server exited ${code}: ${out}`)));
  });
  return { url: `redis://127.0.0.1:${port}`, stop: () => child.kill('SIGTERM') };
}

test('a room across two server processes plays to its end with one table', { skip: !haveRedis && 'no redis-server' }, async () => {
  const redis = await startRedis();
  const lobby = await startServer({ REDIS_URL: redis.url, CREASE_MP_ROLE: 'lobby' });
  const relay = await startServer({ REDIS_URL: redis.url, CREASE_MP_ROLE: 'relay' });
  const clients = [];
  try {
    const a = await connected(lobby, 41);
    const b = await connected(relay, 42);
    const c = await connected(relay, 43);
    clients.push(a, b, c);
    for (const x of clients) x.socket.emit('find room', { playerID: x.id, playerName: `P${x.id}`, roomOvers: 2 });
    const infos = await Promise.all(clients.map((x) => x.next('room info', 5000)));
    assert.ok(infos.every((i) => i.roomID === infos[0].roomID));
    assert.deepEqual(infos[1].ballParameters, infos[0].ballParameters);
    await Promise.all(clients.map((x) => x.next('game start', 5000)));
    await Promise.all(clients.map((x) => batInnings(x, 2, (ball) => (ball + x.id) % 4)));
    const tables = await Promise.all(clients.map((x) => x.next('game finish', 5000)));
    assert.equal(tables[0].length, 3);
    for (const t of tables) assert.deepEqual(t, tables[0]);
    // A forged id through the relay is refused by the lobby like any other.
    c.socket.emit('emoticon send', { playerID: 41, emoticonindex: 1 });
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(a.all('emoticon recieve').length, 0);
    assert.match(lobby.log, /playerID 41 is not this connection's player/);
  } finally {
    clients.forEach((x) => x.close());
    await relay.stop();
    await lobby.stop();
    redis.stop();
  }
});
