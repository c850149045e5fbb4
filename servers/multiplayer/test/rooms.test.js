'use strict';
// Whole rooms against the real server process on loopback.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startServer, connected: connect, sleep, batInnings } = require('./helpers');

const openClients = [];
async function connected(srv, id) {
  const c = await connect(srv, id);
  openClients.push(c);
  return c;
}

let server;
test.before(async () => { server = await startServer(); });
test.after(async () => { await server.stop(); });
// A failed test must not leave its players in rooms that the next test would walk into.
test.afterEach(() => { for (const c of openClients.splice(0)) c.close(); });

// Players who ask for a quick room at the same moment, so all of them land in one room
// before its short countdown runs out.
async function quickRoom(ids, overs) {
  const cs = await Promise.all(ids.map((id) => connected(server, id)));
  for (const c of cs) c.socket.emit('find room', { playerID: c.id, playerName: `P${c.id}`, roomOvers: overs });
  for (const c of cs) c.info = await c.next('room info');
  return cs;
}

const runsFor = (id) => (ball) => ((ball * 7 + id * 3) % 11 === 0 ? -1 : (ball + id) % 5);

test('player connected carries the entry and the winnings table', async () => {
  const c = await connected(server, 7);
  assert.deepEqual(c.welcome, { entryCoins: 1, winCoins2: [500, 400, 300, 200, 100], winCoins5: [1000, 800, 600, 400, 200] });
  c.close();
});

for (const players of [2, 5]) {
  test(`quick room of ${players}: same deliveries, countdown, race, the same final table for all`, async () => {
    const ids = Array.from({ length: players }, (_, i) => 10000 * players + i + 1);
    const cs = await quickRoom(ids, 2);
    const roomId = cs[0].info.roomID;
    for (const c of cs) {
      assert.equal(c.info.roomID, roomId);
      assert.deepEqual(c.info.ballParameters, cs[0].info.ballParameters);
      assert.equal(c.info.ballParameters.length, 2);
    }
    // Each player finds himself last in the list he is given, and those before him hear him enter.
    const byArrival = cs.map((c) => c.info.playerList.split('|')).sort((a, b) => a.length - b.length);
    assert.deepEqual(byArrival.map((l) => l.length), cs.map((_, i) => 2 * (i + 1)));
    const first = cs.find((c) => c.info.playerList.split('|').length === 2);
    const heard = [];
    for (let i = 1; i < players; i++) heard.push((await first.next('player entered room')).playerID);
    assert.deepEqual(heard.sort(), ids.filter((id) => id !== first.id).sort());
    await Promise.all(cs.map((c) => c.next('game start', 5000)));
    assert.ok(cs[0].all('countdown').length >= 1);
    const results = await Promise.all(cs.map((c) => batInnings(c, 2, runsFor(c.id))));
    const tables = await Promise.all(cs.map((c) => c.next('game finish', 5000)));
    for (const t of tables) assert.deepEqual(t, tables[0]);
    assert.equal(tables[0].length, players);
    for (const [i, c] of cs.entries()) {
      const row = tables[0].find((r) => r.id === c.id);
      assert.equal(row.runs, results[i].runs);
      assert.equal(row.wickets, results[i].wickets);
      assert.equal(row.name, `P${c.id}`);
      // Every other player saw each of this player's balls.
      for (const other of cs.filter((o) => o !== c)) {
        const updates = other.all('game update').filter((u) => u.playerID === c.id);
        assert.equal(updates.at(-1).score, String(results[i].runs));
      }
    }
    cs.forEach((c) => c.close());
  });
}

test('private room: join by id, unknown id not found, only the host starts it', async () => {
  const host = await connected(server, 201);
  const guest = await connected(server, 202);
  host.socket.emit('create room', { playerID: 201, playerName: 'Host', roomOvers: '5' });
  const info = await host.next('room info');
  assert.equal(info.overs, 5);
  assert.equal(info.ballParameters.length, 5);
  guest.socket.emit('join room', { playerID: 202, playerName: 'Guest', roomID: 'NOPE42' });
  await guest.next('room not found');
  host.socket.emit('match start');  // alone: refused
  await sleep(100);
  guest.socket.emit('join room', { playerID: 202, playerName: 'Guest', roomID: info.roomID.toLowerCase() });
  await guest.next('room found');
  const guestInfo = await guest.next('room info');
  assert.equal(guestInfo.playerList, '201|Host|202|Guest');
  assert.deepEqual(await host.next('player entered room'), { playerName: 'Guest', playerID: 202 });
  guest.socket.emit('match start');  // not the host: refused
  await sleep(200);
  assert.equal(guest.all('countdown').length, 0);
  host.socket.emit('match start');
  await Promise.all([host.next('game start'), guest.next('game start')]);
  assert.match(server.log, /only the host starts the room/);
  host.close();
  guest.close();
});

test('the host leaving a private room abandons it; a quick room player leaving is announced', async () => {
  const host = await connected(server, 301);
  const guest = await connected(server, 302);
  host.socket.emit('create room', { playerID: 301, playerName: 'Host', roomOvers: 2 });
  const { roomID } = await host.next('room info');
  guest.socket.emit('join room', { playerID: 302, playerName: 'Guest', roomID });
  await guest.next('room info');
  host.socket.emit('exit room', { playerID: 301 });
  assert.deepEqual(await guest.next('game abandoned'), { playerID: 301, playerName: 'Host' });
  const late = await connected(server, 303);
  late.socket.emit('join room', { playerID: 303, playerName: 'Late', roomID });
  await late.next('room not found');
  [host, guest, late].forEach((c) => c.close());
});

test('a player leaving mid-race drops out of the table; the others finish', async () => {
  const cs = await quickRoom([401, 402, 403], 2);
  await Promise.all(cs.map((c) => c.next('game start', 5000)));
  await batInnings(cs[2], 2, () => 1, { stopAfter: 3 });
  cs[2].close();  // the connection drops mid-match
  assert.deepEqual(await cs[0].next('player exit room'), { playerID: 403 });
  await Promise.all(cs.slice(0, 2).map((c) => batInnings(c, 2, () => 2)));
  const table = await cs[0].next('game finish', 5000);
  assert.deepEqual(table.map((r) => r.id).sort(), [401, 402]);
  assert.ok(table.every((r) => r.rank === 1 && r.runs === 24));
  // The dropped player comes back on a new connection and is welcome again.
  const back = await connected(server, 403);
  back.socket.emit('find room', { playerID: 403, playerName: 'P403', roomOvers: 5 });
  await back.next('room info');
  cs.concat(back).forEach((c) => c.close());
});

test('all out at ten wickets: one last score of no runs, then the player waits', async () => {
  const a = await connected(server, 501);
  const b = await connected(server, 502);
  for (const c of [a, b]) c.socket.emit('find room', { playerID: c.id, playerName: `P${c.id}`, roomOvers: 5 });
  await Promise.all([a, b].map((c) => c.next('game start', 5000)));
  const out = await batInnings(a, 5, () => -1);
  assert.deepEqual(out, { runs: 0, wickets: 10 });
  await sleep(100);
  // Nothing more is taken from a batsman who is all out.
  a.socket.emit('match score', { playerID: 501, score: '4', wickets: 10, lastBallScore: 4, balls: 11 });
  await batInnings(b, 5, (n) => (n % 6 === 0 ? 4 : 1));
  const table = await a.next('game finish', 5000);
  assert.deepEqual(table.find((r) => r.id === 501), { id: 501, name: 'P501', runs: 0, wickets: 10, rank: 2 });
  assert.equal(a.all('game next ball').length, 10);
  a.close();
  b.close();
});

test('a second connection of a player in a room is a duplicate', async () => {
  const first = await connected(server, 601);
  first.socket.emit('create room', { playerID: 601, playerName: 'Solo', roomOvers: 2 });
  await first.next('room info');
  const second = await connected(server, 601);
  second.socket.emit('find room', { playerID: 601, playerName: 'Solo', roomOvers: 2 });
  await second.next('player duplicate');
  assert.equal(second.all('room info').length, 0);
  first.close();
  second.close();
});

test('rematch: both players ask, the rematch countdown runs and a new room starts with new deliveries', async () => {
  const a = await connected(server, 701);
  const b = await connected(server, 702);
  a.socket.emit('create room', { playerID: 701, playerName: 'A', roomOvers: 2 });
  const first = await a.next('room info');
  b.socket.emit('join room', { playerID: 702, playerName: 'B', roomID: first.roomID });
  await b.next('room info');
  a.socket.emit('match start');
  await Promise.all([a, b].map((c) => c.next('game start')));
  await Promise.all([a, b].map((c) => batInnings(c, 2, () => 1)));
  await Promise.all([a, b].map((c) => c.next('game finish')));
  for (const c of [a, b]) {
    c.socket.emit('exit room', { playerID: c.id });
    c.socket.emit('rematch room');
  }
  assert.equal(await a.next('countdown rematch'), 2);
  const again = await Promise.all([a, b].map((c) => c.next('room info')));
  assert.notEqual(again[0].roomID, first.roomID);
  assert.deepEqual(again[0].ballParameters, again[1].ballParameters);
  await Promise.all([a, b].map((c) => c.next('game start')));
  a.close();
  b.close();
});

test('emoticons reach the others in the room, within range and not in a flood', async () => {
  const a = await connected(server, 801);
  const b = await connected(server, 802);
  a.socket.emit('create room', { playerID: 801, playerName: 'A', roomOvers: 2 });
  const { roomID } = await a.next('room info');
  b.socket.emit('join room', { playerID: 802, playerName: 'B', roomID });
  await b.next('room info');
  a.socket.emit('emoticon send', { playerID: 801, emoticonindex: '3' });
  assert.deepEqual(await b.next('emoticon recieve'), { playerID: 801, emoticonindex: 3 });
  for (let i = 0; i < 20; i++) a.socket.emit('emoticon send', { playerID: 801, emoticonindex: 9 - (i % 10) });
  await sleep(200);
  assert.ok(b.all('emoticon recieve').length <= 2);
  assert.ok(b.all('emoticon recieve').every((e) => e.emoticonindex >= 0 && e.emoticonindex <= 4));
  a.close();
  b.close();
});
