'use strict';
// The room's table: more runs first, then fewer wickets; equal runs and wickets share a rank
// (standard competition ranking: 1, 1, 3).

function rankScores(rows) {
  const sorted = [...rows].sort((a, b) => (b.runs - a.runs) || (a.wickets - b.wickets));
  let rank = 0;
  return sorted.map((row, i) => {
    const prev = sorted[i - 1];
    if (!prev || prev.runs !== row.runs || prev.wickets !== row.wickets) rank = i + 1;
    return { ...row, rank };
  });
}

module.exports = { rankScores };
