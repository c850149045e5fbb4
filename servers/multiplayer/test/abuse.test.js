'use strict';
// What a hostile or broken client may send: ignored and logged, the room unharmed, the server
// alive.
const test = require('node:test');
const assert = require('node:assert/strict');
const { io } = require('socket.io-client');
const WebSocket = require('ws');
const { startServer, connected, sleep, batInnings } = require('./helpers');

test('forged ids, floods, malformed and oversized packets and events out of order leave the room to finish', async () => {
  const server = await startServer({ CREASE_MP_MIN_BALL_MS: '400' });
  const clients = [];
  try {
    const a = await connected(server, 31);
    const b = await connected(server, 32);
    clients.push(a, b);
    // Out of order: scores, starts and rematches before any room; a second identity.
    a.socket.emit('match score', { playerID: 31, score: '6', wickets: 0, lastBallScore: 6, balls: 1 });
    a.socket.emit('match start');
    a.socket.emit('rematch room');
    a.socket.emit('player connect', { playerID: 32 });
    a.socket.emit('no such event', { x: 1 });
    // Malformed payloads of the right events.
    for (const bad of [null, 'text', 42, [], { playerID: 31, playerName: 'x'.repeat(500), roomOvers: 2 },
      { playerID: 31, playerName: 'A', roomOvers: 3 }, { playerID: '31; drop', playerName: 'A', roomOvers: 2 }]) {
      a.socket.emit('find room', bad);
    }
    await sleep(100);
    assert.equal(a.all('room info').length, 0);
    // Asked for, the acknowledgement says why an event was refused.
    assert.deepEqual(await a.socket.emitWithAck('match start'), { ok: false, reason: 'not in a room' });
    for (const c of [a, b]) c.socket.emit('find room', { playerID: c.id, playerName: `P${c.id}`, roomOvers: 2 });
    await Promise.all([a, b].map((c) => c.next('game start', 5000)));
    // Forged: a speaks for b.
    a.socket.emit('match score', { playerID: 32, playerName: 'P32', score: '36', wickets: 0, lastBallScore: 6, balls: 1 });
    // A flood of scores for one ball, and scores that do not add up.
    for (let i = 0; i < 200; i++) a.socket.emit('match score', { playerID: 31, score: String(6 * (i + 1)), wickets: 0, lastBallScore: 6, balls: 1 });
    a.socket.emit('match score', { playerID: 31, score: '999', wickets: 0, lastBallScore: 99, balls: 2 });
    a.socket.emit('match score', { playerID: 31, score: '1', wickets: 5, lastBallScore: 1, balls: 9 });
    await sleep(200);
    // Only the first score of the flood counted; b saw nothing in his name.
    const updates = b.all('game update');
    assert.deepEqual(updates, [{ playerID: 31, score: '6', wickets: 0, lastBallScore: 6 }]);
    assert.equal(a.all('game update').filter((u) => u.playerID === 32).length, 0);
    // A raw client sends an oversized packet and garbage frames: only that client is cut off.
    const raw = new WebSocket(`ws://127.0.0.1:${server.port}/socket.io/?EIO=4&transport=websocket`);
    await new Promise((resolve) => raw.once('open', resolve));
    raw.send('40');
    raw.send('42["find room",{"playerID":33,"playerName":"' + 'y'.repeat(10000) + '","roomOvers":2}]');
    raw.send('4garbage');
    const closed = await new Promise((resolve) => { raw.once('close', () => resolve(true)); setTimeout(() => resolve(false), 2000); });
    assert.ok(closed, 'the oversized packet closes that connection');
    const rawTwo = new WebSocket(`ws://127.0.0.1:${server.port}/socket.io/?EIO=4&transport=websocket`);
    await new Promise((resolve) => rawTwo.once('open', resolve));
    rawTwo.send('42[[[[[');
    rawTwo.send('\u0000\u0001');
    await sleep(100);
    rawTwo.close();
    // The room plays on to its end.
    let runs = 6;
    for (let ball = 2; ball <= 12; ball++) {
      await a.next('game next ball');
      runs += 1;
      a.socket.emit('match score', { playerID: 31, playerName: 'P31', score: String(runs), wickets: 0, lastBallScore: 1, balls: ball });
    }
    await batInnings(b, 2, () => 2);
    const table = await b.next('game finish', 15000);
    assert.deepEqual(table.map((r) => [r.id, r.runs, r.rank]), [[32, 24, 1], [31, 17, 2]]);
    assert.match(server.log, /playerID 32 is not this connection's player/);
    assert.match(server.log, /no ball has been bowled to this player/);
    assert.match(server.log, /unknown event/);
    // The flood was logged only up to its cap.
    assert.match(server.log, /no longer logged one by one/);
    assert.ok(server.log.split('\n').filter((l) => l.includes('(player 31)')).length <= 52);
    // Still serving.
    const c = await connected(server, 34);
    clients.push(c);
    assert.equal(c.welcome.entryCoins, 1);
    assert.equal(server.child.exitCode, null);
  } finally {
    clients.forEach((c) => c.close());
    await server.stop();
  }
});
