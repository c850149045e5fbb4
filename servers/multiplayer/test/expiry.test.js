'use strict';
// Rooms that nobody comes to, with the server's waits shortened.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, connected } = require('./helpers');

test('a lone quick room is cancelled and an unstarted private room expires', async () => {
  const server = await startServer({ CREASE_MP_QUICK_WAIT: '1', CREASE_MP_PRIVATE_TTL: '1' });
  try {
    const quick = await connected(server, 11);
    quick.socket.emit('find room', { playerID: 11, playerName: 'Q', roomOvers: 2 });
    await quick.next('room info');
    await quick.next('game cancel', 3000);
    const host = await connected(server, 12);
    host.socket.emit('create room', { playerID: 12, playerName: 'H', roomOvers: 2 });
    const { roomID } = await host.next('room info');
    await host.next('game cancel', 3000);
    const guest = await connected(server, 13);
    guest.socket.emit('join room', { playerID: 13, playerName: 'G', roomID });
    await guest.next('room not found');
    [quick, host, guest].forEach((c) => c.close());
  } finally {
    await server.stop();
  }
});

test('a batsman who goes silent is retired and the room still finishes', async () => {
  const server = await startServer({ CREASE_MP_BALL_TIMEOUT: '1' });
  try {
    const a = await connected(server, 21);
    const b = await connected(server, 22);
    for (const c of [a, b]) c.socket.emit('find room', { playerID: c.id, playerName: `P${c.id}`, roomOvers: 2 });
    await Promise.all([a, b].map((c) => c.next('game start', 5000)));
    const table = await a.next('game finish', 5000);
    assert.equal(table.length, 2);
    assert.match(server.log, /timed out and is retired/);
    a.close();
    b.close();
  } finally {
    await server.stop();
  }
});
