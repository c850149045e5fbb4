'use strict';
// One room of a batting race: its players, its deliveries, its countdown and the race itself.
// The room only ever talks to its players through their sessions' `emit`; the lobby decides
// who may enter it.

const { drawOvers } = require('./deliveries');
const { rankScores } = require('./ranking');

const MAX_PLAYERS = 5;
// The most runs one ball can bring (three run, four overthrows, one no-ball).
const MAX_BALL_RUNS = 8;
// Wides and no-balls do not count as balls faced: a generous bound on reports per innings.
const REPORTS_PER_BALL = 3;

class Room {
  constructor({ id, kind, overs, seed, config, log, onClose, onRematch }) {
    this.id = id;
    this.kind = kind;  // "quick", "private" or "rematch"
    this.overs = overs;
    this.config = config;
    this.log = log;
    this.onClose = onClose;
    this.onRematch = onRematch;
    this.deliveries = drawOvers(overs, seed);
    this.members = [];
    this.state = 'waiting';  // waiting, countdown, playing, finished, closed
    this.host = null;
    this.secondsLeft = 0;
    this.timers = new Set();
    this.rematchers = [];
  }

  get ballsPerInnings() {
    return this.overs * 6;
  }

  active() {
    return this.members.filter((m) => !m.left);
  }

  emitAll(event, payload, except = null) {
    for (const m of this.active()) {
      if (m.session !== except) m.session.emit(event, payload);
    }
  }

  later(millis, fn) {
    const t = setTimeout(() => {
      this.timers.delete(t);
      if (this.state !== 'closed') fn();
    }, millis);
    this.timers.add(t);
    return t;
  }

  cancelTimer(t) {
    if (t) {
      clearTimeout(t);
      this.timers.delete(t);
    }
  }

  isFull() {
    return this.active().length >= MAX_PLAYERS;
  }

  // Quick rooms take players until two seconds are left on the clock.
  canJoin() {
    if (this.isFull()) return false;
    if (this.state === 'waiting') return true;
    return this.kind === 'quick' && this.state === 'countdown' && this.secondsLeft > 2;
  }

  memberOf(session) {
    return this.members.find((m) => m.session === session && !m.left) || null;
  }

  playerList() {
    return this.active().flatMap((m) => [String(m.playerId), m.name]).join('|');
  }

  roomInfo() {
    return { overs: this.overs, roomID: this.id, playerList: this.playerList(), ballParameters: this.deliveries };
  }

  add(session, name) {
    const member = {
      session, playerId: session.playerId, name,
      runs: 0, wickets: 0, balls: 0, reports: 0, lastBallScore: 0,
      awaiting: false, done: false, left: false, ballTimer: null, nextBallAt: 0,
    };
    this.members.push(member);
    if (!this.host) this.host = member;
    session.room = this;
    session.emit('room info', this.roomInfo());
    this.emitAll('player entered room', { playerName: name, playerID: member.playerId }, session);
    if (this.kind === 'quick') {
      const count = this.active().length;
      if (count >= 2 && this.state === 'waiting') this.startCountdown(this.config.quickCountdownSeconds);
      if (count >= MAX_PLAYERS && this.secondsLeft > 3) this.secondsLeft = 3;
    }
    return member;
  }

  // `secondsLeft` is the number the players were last shown.
  startCountdown(seconds) {
    this.state = 'countdown';
    this.secondsLeft = seconds;
    this.emitAll('countdown', this.secondsLeft);
    const tick = () => {
      if (this.state !== 'countdown') return;
      this.secondsLeft -= 1;
      if (this.secondsLeft <= 0) {
        this.start();
        return;
      }
      this.emitAll('countdown', this.secondsLeft);
      this.countdownTimer = this.later(this.config.tickMillis, tick);
    };
    this.countdownTimer = this.later(this.config.tickMillis, tick);
  }

  stopCountdown() {
    this.cancelTimer(this.countdownTimer);
    this.state = 'waiting';
    this.secondsLeft = 0;
  }

  // The host of a private room starts it once somebody has joined.
  hostStart(session) {
    if (this.kind !== 'private' || this.state !== 'waiting') return 'not a waiting private room';
    if (!this.host || this.host.session !== session) return 'only the host starts the room';
    if (this.active().length < 2) return 'nobody has joined yet';
    this.startCountdown(this.config.privateCountdownSeconds);
    return null;
  }

  start() {
    this.state = 'playing';
    this.emitAll('game start');
    for (const m of this.active()) this.awaitBall(m);
  }

  // The player may now report his next ball; one who goes silent is retired.
  awaitBall(member) {
    member.awaiting = true;
    this.cancelTimer(member.ballTimer);
    member.ballTimer = this.later(this.config.ballTimeoutSeconds * 1000, () => {
      this.log(`room ${this.id}: player ${member.playerId} timed out and is retired`);
      member.done = true;
      member.awaiting = false;
      this.finishIfDone();
    });
  }

  // A ball's score from one player; returns why it was refused, or null. A player who is
  // all out is told of the next ball like anyone and answers it with one last score of no
  // runs, after which he waits for the others.
  score(session, payload) {
    const m = this.memberOf(session);
    if (!m) return 'not in this room';
    if (this.state !== 'playing') return 'the room is not playing';
    if (m.done) return 'this player has finished his innings';
    if (!m.awaiting) return 'no ball has been bowled to this player';
    const { score, wickets, lastBallScore, balls } = payload;
    const allOut = m.wickets >= 10;
    if (allOut && (score !== m.runs || wickets !== 10 || lastBallScore !== 0 || balls !== m.balls)) {
      return 'all out: only the last score of no runs';
    }
    if (lastBallScore > MAX_BALL_RUNS) return 'more runs than one ball gives';
    if (score !== m.runs + lastBallScore) return 'runs do not add up';
    if (wickets < m.wickets || wickets > m.wickets + 1) return 'wickets out of step';
    if (balls < m.balls || balls > m.balls + 1 || balls > this.ballsPerInnings) return 'balls out of step';
    if (m.reports >= this.ballsPerInnings * REPORTS_PER_BALL) return 'too many balls reported';
    m.reports += 1;
    m.runs = score;
    m.wickets = wickets;
    m.balls = balls;
    m.lastBallScore = lastBallScore;
    m.awaiting = false;
    this.cancelTimer(m.ballTimer);
    this.emitAll('game update', { playerID: m.playerId, score: String(score), wickets, lastBallScore }, session);
    if (allOut || m.balls >= this.ballsPerInnings) {
      m.done = true;
      this.finishIfDone();
    } else {
      this.later(this.config.minBallMillis, () => {
        if (m.left || m.done) return;
        m.session.emit('game next ball');
        this.awaitBall(m);
      });
    }
    return null;
  }

  finishIfDone() {
    if (this.state !== 'playing') return;
    if (this.active().some((m) => !m.done)) return;
    this.state = 'finished';
    const table = rankScores(this.active().map((m) => ({ id: m.playerId, name: m.name, runs: m.runs, wickets: m.wickets })));
    this.table = table;
    for (const m of this.active()) {
      this.cancelTimer(m.ballTimer);
      m.session.emit('game finish', table);
      if (m.session.room === this) m.session.room = null;
      m.session.lastFinished = this;
    }
    this.log(`room ${this.id}: finished ${table.map((r) => `${r.rank}.${r.id}:${r.runs}/${r.wickets}`).join(' ')}`);
    this.later(this.config.rematchWindowSeconds * 1000, () => {
      if (!this.rematchCountdown) this.close();
    });
  }

  // A player leaves: exit room, or his connection dropped.
  leave(session, reason) {
    const m = this.members.find((x) => x.session === session && !x.left);
    if (this.state === 'finished') {
      this.rematchers = this.rematchers.filter((s) => s !== session);
      if (reason === 'disconnect' && m) m.left = true;
      return;
    }
    if (!m) return;
    m.left = true;
    m.done = true;
    this.cancelTimer(m.ballTimer);
    if (session.room === this) session.room = null;
    const remaining = this.active();
    if (this.host === m && this.kind !== 'quick' && (this.state === 'waiting' || this.state === 'countdown')) {
      this.log(`room ${this.id}: the host ${m.playerId} left, room abandoned`);
      this.emitAll('game abandoned', { playerID: m.playerId, playerName: m.name });
      this.close();
      return;
    }
    if (this.host === m) this.host = remaining[0] || null;
    this.emitAll('player exit room', { playerID: m.playerId });
    if (remaining.length === 0) {
      this.close();
      return;
    }
    if (this.state === 'countdown' && remaining.length < 2) this.stopCountdown();
    if (this.state === 'playing') this.finishIfDone();
  }

  // "rematch room" from a player of this finished room.
  askRematch(session) {
    if (this.state !== 'finished') return 'the room has not finished';
    if (!this.members.some((m) => m.session === session && !m.left)) return 'not a player of this room';
    if (this.rematchers.includes(session)) return 'already asked';
    this.rematchers.push(session);
    if (!this.rematchCountdown) {
      this.rematchCountdown = true;
      let left = this.config.rematchCountdownSeconds;
      const tick = () => {
        if (left <= 0) {
          this.onRematch(this.rematchers.filter((s) => s.connected && !s.room));
          this.close();
          return;
        }
        this.emitAll('countdown rematch', left);
        left -= 1;
        this.later(this.config.tickMillis, tick);
      };
      tick();
    }
    return null;
  }

  close() {
    if (this.state === 'closed') return;
    this.state = 'closed';
    for (const t of this.timers) clearTimeout(t);
    this.timers.clear();
    for (const m of this.members) {
      if (m.session.room === this) m.session.room = null;
      if (m.session.lastFinished === this) m.session.lastFinished = null;
    }
    this.onClose(this);
  }
}

module.exports = { Room, MAX_PLAYERS, MAX_BALL_RUNS };
