'use strict';
// Checks of what a client sends. Payloads are JSON objects whose numbers may arrive as
// numbers or as text; anything that is not exactly a small integer, or a name that is not a
// short printable text, is refused.

const MAX_NAME = 32;
const MAX_ID = 12;

function isObject(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// An integer from `min` to `max`, given as a number or as decimal text; null otherwise.
function intIn(value, min, max) {
  let n;
  if (typeof value === 'number') n = value;
  else if (typeof value === 'string' && /^-?\d{1,10}$/.test(value)) n = Number(value);
  else return null;
  if (!Number.isInteger(n) || n < min || n > max) return null;
  return n;
}

// A player id: the account's positive integer, as number or text.
function playerId(value) {
  return intIn(value, 1, 2 ** 31 - 1);
}

// A display name: 1 to 32 characters, no control characters; trimmed.
function playerName(value) {
  if (typeof value !== 'string') return null;
  const name = value.trim();
  if (name.length === 0 || name.length > MAX_NAME) return null;
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u001f\u007f|]/.test(name)) return null;  // "|" separates the player list
  return name;
}

function overs(value) {
  const n = intIn(value, 2, 5);
  return n === 2 || n === 5 ? n : null;
}

function roomId(value) {
  if (typeof value !== 'string') return null;
  const id = value.trim().toUpperCase();
  return /^[A-Z0-9]{1,12}$/.test(id) && id.length <= MAX_ID ? id : null;
}

module.exports = { isObject, intIn, playerId, playerName, overs, roomId, MAX_NAME };
