'use strict';
// The Socket.IO server: one session per connection, each event handed to the lobby. A
// handler that throws is logged and the connection goes on; nothing a client sends can stop
// the server.
//
// Several processes can serve one set of rooms through Redis (REDIS_URL): the Redis adapter
// carries every emit to whichever process holds the player's connection, and one process,
// the lobby (CREASE_MP_ROLE=lobby, the only one without Redis), keeps the rooms. The others
// are relays: they hand each event of their clients, and each disconnect, to the lobby.

const http = require('node:http');
const { Server } = require('socket.io');
const { Lobby } = require('./lobby');

const HANDLERS = {
  'player connect': 'playerConnect',
  'find room': 'findRoom',
  'create room': 'createRoom',
  'join room': 'joinRoom',
  'exit room': 'exitRoom',
  'match start': 'matchStart',
  'match score': 'matchScore',
  'rematch room': 'rematchRoom',
  'emoticon send': 'emoticon',
};

async function useRedis(io, url, log) {
  const { createAdapter } = require('@socket.io/redis-adapter');
  const { createClient } = require('redis');
  const pub = createClient({ url });
  const sub = pub.duplicate();
  for (const c of [pub, sub]) c.on('error', (err) => log(`redis: ${err.message}`));
  await Promise.all([pub.connect(), sub.connect()]);
  io.adapter(createAdapter(pub, sub));
  return async () => {
    await Promise.allSettled([pub.quit(), sub.quit()]);
  };
}

function startServer(config, log = (line) => console.error(`[multiplayer] ${line}`)) {
  const httpServer = http.createServer((req, res) => {
    res.writeHead(404).end();
  });
  const io = new Server(httpServer, {
    maxHttpBufferSize: config.maxPacketBytes,
    serveClient: false,
    pingInterval: config.pingIntervalMillis,
    pingTimeout: config.pingTimeoutMillis,
  });
  const lobby = new Lobby(config, log);
  const isLobby = !config.redisUrl || config.role === 'lobby';

  // A session is one player connection, here or (relayed) on another process.
  const newSession = (id, emit, isConnected) => {
    const session = {
      playerId: null, room: null, lastFinished: null,
      get connected() { return isConnected(); },
      emit,
      describe: () => `${id}${session.playerId === null ? '' : ` (player ${session.playerId})`}`,
    };
    return session;
  };

  const dispatch = (session, event, payload) => {
    session.refusal = null;
    const handler = HANDLERS[event];
    if (!handler) {
      lobby.refuse(session, String(event).slice(0, 40), 'unknown event');
      return;
    }
    try {
      lobby[handler](session, payload);
    } catch (err) {
      session.refusal = 'server error';
      log(`"${event}" from ${session.describe()} failed: ${err.stack || err}`);
    }
  };

  const disconnect = (session) => {
    try {
      lobby.disconnected(session);
    } catch (err) {
      log(`disconnect of ${session.describe()} failed: ${err.stack || err}`);
    }
  };

  // The lobby's sessions of players connected to other processes, by socket id.
  const remote = new Map();
  if (isLobby && config.redisUrl) {
    io.on('mp:event', (msg) => {
      if (!msg || typeof msg.sid !== 'string' || typeof msg.event !== 'string') return;
      let session = remote.get(msg.sid);
      if (!session) {
        const sid = msg.sid;
        session = newSession(sid, (e, p) => (p === undefined ? io.to(sid).emit(e) : io.to(sid).emit(e, p)),
          () => remote.has(sid));
        remote.set(sid, session);
      }
      dispatch(session, msg.event, msg.payload);
    });
    io.on('mp:disconnect', (msg) => {
      const session = msg && remote.get(msg.sid);
      if (!session) return;
      remote.delete(msg.sid);
      disconnect(session);
    });
  }

  io.on('connection', (socket) => {
    if (!isLobby) {
      // A relay: the lobby answers, through the adapter, straight to this socket.
      socket.onAny((event, ...args) => {
        const ack = typeof args.at(-1) === 'function' ? args.pop() : null;
        io.serverSideEmit('mp:event', { sid: socket.id, event: String(event), payload: args[0] });
        if (ack) ack({ ok: true, relayed: true });
      });
      socket.on('disconnect', () => io.serverSideEmit('mp:disconnect', { sid: socket.id }));
      return;
    }
    const session = newSession(socket.id, (event, payload) => (payload === undefined ? socket.emit(event) : socket.emit(event, payload)),
      () => socket.connected);
    // A client that asks for an acknowledgement learns whether its event was taken.
    socket.onAny((event, ...args) => {
      const ack = typeof args.at(-1) === 'function' ? args.pop() : null;
      dispatch(session, event, args[0]);
      if (ack) ack(session.refusal ? { ok: false, reason: session.refusal } : { ok: true });
    });
    socket.on('disconnect', () => disconnect(session));
  });

  return (async () => {
    const closeRedis = config.redisUrl ? await useRedis(io, config.redisUrl, log) : async () => {};
    await new Promise((resolve, reject) => {
      httpServer.once('error', reject);
      httpServer.listen(config.port, config.host, resolve);
    });
    const { port } = httpServer.address();
    return {
      port, io, lobby,
      close: async () => {
        for (const room of [...lobby.rooms.values()]) room.close();
        await new Promise((done) => io.close(() => done()));
        await closeRedis();
      },
    };
  })();
}

module.exports = { startServer };
