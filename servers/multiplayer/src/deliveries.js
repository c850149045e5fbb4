'use strict';
// The room's deliveries: one record per over, the same for every player of the room. Each
// over has one bowler; his balls are drawn from what a real bowler of his kind bowls: a pace
// bowler at steps 6-9 of the speed meter, pitching from short (1.5 m past the bowler's crease
// is a bouncer's length) to full; a spinner slower and fuller, turning the ball by 0 or 1
// step (4 degrees) for an off-spinner and up to 2 for a leg-spinner, who turns it more.
// Spots are on the ground's own frame: x across the pitch, z along it (the striker's crease
// is at z = 8.73); the ranges sit inside the computer bowler's target rectangles.

const FAST = 0;
const OFFSPIN = 1;
const LEGSPIN = 2;

// A small seeded generator (mulberry32) so that a seed replays a room's deliveries.
function generator(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const KINDS = {
  [FAST]: { speed: [6, 9], angle: [0, 0], length: [1.5, 6.0], leftArm: 0.25 },
  [OFFSPIN]: { speed: [2, 4], angle: [0, 1], length: [3.5, 6.5], leftArm: 0.2 },
  [LEGSPIN]: { speed: [2, 4], angle: [0, 2], length: [3.0, 6.5], leftArm: 0.15 },
};
// The line each striker's hand is bowled at (x between these).
const LINE = { RHB: [-0.7, 0.15], LHB: [-0.55, 0.25] };

function round2(x) {
  return Math.round(x * 100) / 100;
}

function drawOvers(overs, seed) {
  const rand = generator(seed);
  const between = (lo, hi) => lo + (hi - lo) * rand();
  const intBetween = (lo, hi) => lo + Math.floor(rand() * (hi - lo + 1));
  const list = [];
  for (let over = 0; over < overs; over++) {
    // Pace opens and closes an innings; spinners come on in between.
    const paceOnly = over === 0 || over === overs - 1;
    const r = rand();
    const bowlerType = paceOnly || r < 0.5 ? FAST : r < 0.75 ? OFFSPIN : LEGSPIN;
    const kind = KINDS[bowlerType];
    const bowlerHand = rand() < kind.leftArm ? 0 : 1;
    const bowlerSide = rand() < 0.5 ? 0 : 1;
    const record = {
      bowlerHand, bowlerSide, bowlerType,
      bowlingAngle: [], bowlingSpeed: [], bowlingSpot: { LHB: [], RHB: [] },
    };
    for (let ball = 0; ball < 6; ball++) {
      record.bowlingSpeed.push(intBetween(...kind.speed));
      record.bowlingAngle.push(intBetween(...kind.angle));
      const z = round2(between(...kind.length));
      for (const hand of ['LHB', 'RHB']) {
        record.bowlingSpot[hand].push([round2(between(...LINE[hand])), 0, z]);
      }
    }
    list.push(record);
  }
  return list;
}

module.exports = { drawOvers, KINDS, LINE, FAST, OFFSPIN, LEGSPIN };
