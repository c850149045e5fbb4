'use strict';
// Who is connected as whom, and which room each player is in: quick rooms matched by overs,
// private rooms found by id, rematches. Every request is checked here before a room sees it;
// a refused one is logged and otherwise ignored.

const crypto = require('node:crypto');
const { Room } = require('./room');
const checks = require('./checks');

// Room ids avoid letters and digits that read alike (O and 0, I and 1).
const ID_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
const MAX_LOGGED_REFUSALS = 50;

class Lobby {
  constructor(config, log) {
    this.config = config;
    this.log = log;
    this.rooms = new Map();
    this.seedCounter = 0;
    this.ignored = 0;
  }

  // A refused event is logged, up to a number per connection, so that a client's flood
  // cannot flood the log too.
  refuse(session, event, why) {
    this.ignored += 1;
    session.refusal = why;
    session.refusals = (session.refusals || 0) + 1;
    if (session.refusals <= MAX_LOGGED_REFUSALS) {
      this.log(`ignored "${event}" from ${session.describe()}: ${why}`);
    } else if (session.refusals === MAX_LOGGED_REFUSALS + 1) {
      this.log(`ignored more events from ${session.describe()}; no longer logged one by one`);
    }
  }

  newId() {
    for (;;) {
      let id = '';
      for (let i = 0; i < 6; i++) id += ID_ALPHABET[crypto.randomInt(ID_ALPHABET.length)];
      if (!this.rooms.has(id)) return id;
    }
  }

  newRoom(kind, overs) {
    const seed = this.config.seed === null ? crypto.randomInt(2 ** 31) : this.config.seed + this.seedCounter++;
    const room = new Room({
      id: this.newId(), kind, overs, seed, config: this.config, log: this.log,
      onClose: (r) => this.rooms.delete(r.id),
      onRematch: (sessions) => this.rematch(room, sessions),
    });
    this.rooms.set(room.id, room);
    return room;
  }

  // The player this session speaks for; the id in every payload must be that one.
  speaksFor(session, event, payload) {
    if (session.playerId === null) return this.refuse(session, event, 'no "player connect" yet'), false;
    if (!checks.isObject(payload)) return this.refuse(session, event, 'payload is not an object'), false;
    if (checks.playerId(payload.playerID) !== session.playerId) {
      return this.refuse(session, event, `playerID ${JSON.stringify(payload.playerID)} is not this connection's player`), false;
    }
    return true;
  }

  // Another live connection of the same player already in a room makes this one a duplicate.
  duplicateOf(session) {
    for (const room of this.rooms.values()) {
      if (room.state === 'finished') continue;
      for (const m of room.active()) {
        if (m.playerId === session.playerId && m.session !== session && m.session.connected) return room;
      }
    }
    return null;
  }

  playerConnect(session, payload) {
    if (!checks.isObject(payload)) return this.refuse(session, 'player connect', 'payload is not an object');
    const id = checks.playerId(payload.playerID);
    if (id === null) return this.refuse(session, 'player connect', 'bad playerID');
    if (session.playerId !== null && session.playerId !== id) {
      return this.refuse(session, 'player connect', `already connected as ${session.playerId}`);
    }
    session.playerId = id;
    session.emit('player connected', {
      entryCoins: this.config.entryTickets, winCoins2: this.config.winCoins2, winCoins5: this.config.winCoins5,
    });
  }

  // Checks shared by the three ways into a room; returns the player's name or null.
  entering(session, event, payload) {
    if (!this.speaksFor(session, event, payload)) return null;
    const name = checks.playerName(payload.playerName);
    if (name === null) return this.refuse(session, event, 'bad playerName'), null;
    if (session.room) return this.refuse(session, event, `already in room ${session.room.id}`), null;
    if (this.duplicateOf(session)) {
      this.log(`player ${session.playerId} is already in a room on another connection`);
      session.emit('player duplicate');
      return null;
    }
    return name;
  }

  findRoom(session, payload) {
    const name = this.entering(session, 'find room', payload);
    if (name === null) return;
    const overs = checks.overs(payload.roomOvers);
    if (overs === null) return this.refuse(session, 'find room', 'roomOvers must be 2 or 5');
    let room = [...this.rooms.values()].find((r) => r.kind === 'quick' && r.overs === overs && r.canJoin());
    if (!room) {
      room = this.newRoom('quick', overs);
      room.waitTimer = room.later(this.config.quickWaitSeconds * 1000, () => {
        if (room.state === 'waiting' && room.active().length < 2) {
          room.emitAll('game cancel');
          room.close();
        }
      });
    }
    room.add(session, name);
  }

  createRoom(session, payload) {
    const name = this.entering(session, 'create room', payload);
    if (name === null) return;
    const overs = checks.overs(payload.roomOvers);
    if (overs === null) return this.refuse(session, 'create room', 'roomOvers must be 2 or 5');
    const room = this.newRoom('private', overs);
    room.later(this.config.privateRoomSeconds * 1000, () => {
      if (room.state === 'waiting' || room.state === 'countdown') {
        this.log(`room ${room.id}: expired before it started`);
        room.emitAll('game cancel');
        room.close();
      }
    });
    room.add(session, name);
  }

  joinRoom(session, payload) {
    const name = this.entering(session, 'join room', payload);
    if (name === null) return;
    const id = checks.roomId(payload.roomID);
    const room = id && this.rooms.get(id);
    if (!room || room.kind !== 'private' || room.state !== 'waiting' || room.isFull()) {
      session.emit('room not found');
      return;
    }
    session.emit('room found');
    room.add(session, name);
  }

  exitRoom(session, payload) {
    if (!this.speaksFor(session, 'exit room', payload)) return;
    const room = session.room || session.lastFinished;
    if (!room) return this.refuse(session, 'exit room', 'not in a room');
    room.leave(session, 'exit');
  }

  matchStart(session) {
    if (!session.room) return this.refuse(session, 'match start', 'not in a room');
    const why = session.room.hostStart(session);
    if (why) this.refuse(session, 'match start', why);
  }

  matchScore(session, payload) {
    if (!this.speaksFor(session, 'match score', payload)) return;
    const room = session.room;
    if (!room) return this.refuse(session, 'match score', 'not in a room');
    const score = checks.intIn(payload.score, 0, room.ballsPerInnings * 3 * 8);
    const wickets = checks.intIn(payload.wickets, 0, 10);
    const lastBallScore = checks.intIn(payload.lastBallScore, 0, 99);
    const balls = checks.intIn(payload.balls, 0, room.ballsPerInnings);
    if (score === null || wickets === null || lastBallScore === null || balls === null) {
      return this.refuse(session, 'match score', 'score, wickets, lastBallScore and balls must be integers in range');
    }
    const why = room.score(session, { score, wickets, lastBallScore, balls });
    if (why) this.refuse(session, 'match score', why);
  }

  rematchRoom(session) {
    const room = session.lastFinished;
    if (!room || session.room) return this.refuse(session, 'rematch room', 'no finished room to play again');
    const why = room.askRematch(session);
    if (why) this.refuse(session, 'rematch room', why);
  }

  rematch(finished, sessions) {
    if (sessions.length < 2) {
      for (const s of sessions) s.emit('game cancel');
      return;
    }
    const room = this.newRoom('rematch', finished.overs);
    const names = new Map(finished.members.map((m) => [m.session, m.name]));
    for (const s of sessions) room.add(s, names.get(s));
    room.startCountdown(this.config.privateCountdownSeconds);
  }

  emoticon(session, payload) {
    if (!this.speaksFor(session, 'emoticon send', payload)) return;
    const room = session.room || session.lastFinished;
    if (!room) return this.refuse(session, 'emoticon send', 'not in a room');
    const index = checks.intIn(payload.emoticonindex, 0, 4);
    if (index === null) return this.refuse(session, 'emoticon send', 'emoticonindex must be 0 to 4');
    const now = Date.now();
    if (now - (session.lastEmoticonAt || 0) < 500) return this.refuse(session, 'emoticon send', 'too many emoticons');
    session.lastEmoticonAt = now;
    room.emitAll('emoticon recieve', { playerID: session.playerId, emoticonindex: index }, session);
  }

  disconnected(session) {
    const room = session.room || session.lastFinished;
    if (room) room.leave(session, 'disconnect');
  }
}

module.exports = { Lobby };
