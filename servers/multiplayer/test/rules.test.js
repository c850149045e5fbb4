'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { rankScores } = require('../src/ranking');
const { drawOvers, KINDS, LINE, FAST } = require('../src/deliveries');
const checks = require('../src/checks');

test('ranking: runs first, then fewer wickets, equal runs and wickets share a rank', () => {
  const cases = [
    { rows: [[1, 40, 4], [2, 40, 2]], ranks: { 2: 1, 1: 2 } },
    { rows: [[1, 30, 1], [2, 50, 9], [3, 30, 1], [4, 10, 0]], ranks: { 2: 1, 1: 2, 3: 2, 4: 4 } },
    { rows: [[1, 0, 0], [2, 0, 0]], ranks: { 1: 1, 2: 1 } },
    { rows: [[5, 12, 10]], ranks: { 5: 1 } },
  ];
  for (const { rows, ranks } of cases) {
    const table = rankScores(rows.map(([id, runs, wickets]) => ({ id, runs, wickets })));
    assert.deepEqual(Object.fromEntries(table.map((r) => [r.id, r.rank])), Object.fromEntries(Object.entries(ranks).map(([k, v]) => [Number(k), v])));
    for (let i = 1; i < table.length; i++) assert.ok(table[i - 1].rank <= table[i].rank);
  }
});

test('deliveries: one record per over, each ball inside its bowler kind\'s ranges, replayed by a seed', () => {
  for (const overs of [2, 5]) {
    const list = drawOvers(overs, 1234);
    assert.equal(list.length, overs);
    assert.deepEqual(drawOvers(overs, 1234), list);
    assert.notDeepEqual(drawOvers(overs, 1235), list);
    assert.equal(list[0].bowlerType, FAST);
    assert.equal(list[overs - 1].bowlerType, FAST);
    for (const o of list) {
      const kind = KINDS[o.bowlerType];
      assert.ok([0, 1].includes(o.bowlerHand) && [0, 1].includes(o.bowlerSide));
      for (const key of ['bowlingAngle', 'bowlingSpeed']) assert.equal(o[key].length, 6);
      o.bowlingSpeed.forEach((s) => assert.ok(Number.isInteger(s) && s >= kind.speed[0] && s <= kind.speed[1]));
      o.bowlingAngle.forEach((a) => assert.ok(Number.isInteger(a) && a >= kind.angle[0] && a <= kind.angle[1]));
      for (const hand of ['LHB', 'RHB']) {
        assert.equal(o.bowlingSpot[hand].length, 6);
        for (const [x, y, z] of o.bowlingSpot[hand]) {
          assert.ok(x >= LINE[hand][0] && x <= LINE[hand][1], `${hand} line ${x}`);
          assert.equal(y, 0);
          assert.ok(z >= kind.length[0] && z <= kind.length[1], `length ${z}`);
        }
      }
    }
  }
});

test('deliveries: spinners appear in the middle overs and turn the ball', () => {
  const middle = [];
  for (let seed = 0; seed < 40; seed++) middle.push(...drawOvers(5, seed).slice(1, 4));
  const kinds = new Set(middle.map((o) => o.bowlerType));
  assert.deepEqual([...kinds].sort(), [0, 1, 2]);
  assert.ok(middle.filter((o) => o.bowlerType !== FAST).some((o) => o.bowlingAngle.some((a) => a > 0)));
});

test('checks: numbers as numbers or text, names bounded, everything else refused', () => {
  const ints = [[5, 5], ['5', 5], ['-1', null], [5.5, null], ['5x', null], [null, null], [{}, null], ['99999999999', null]];
  for (const [input, want] of ints) assert.equal(checks.intIn(input, 0, 10 ** 9), want, JSON.stringify(input));
  assert.equal(checks.playerId('42'), 42);
  assert.equal(checks.playerId(0), null);
  assert.equal(checks.playerName('  Asha  '), 'Asha');
  for (const bad of ['', '   ', 'x'.repeat(33), 'a|b', 'new\nline', 7, null]) assert.equal(checks.playerName(bad), null, JSON.stringify(bad));
  assert.equal(checks.overs('2'), 2);
  assert.equal(checks.overs(3), null);
  assert.equal(checks.roomId(' ab12cd '), 'AB12CD');
  assert.equal(checks.roomId('../etc'), null);
});
