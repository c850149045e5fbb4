'use strict';
// The Socket.IO server: one session per connection, each event handed to the lobby. A
// handler that throws is logged and the connection goes on; nothing a client sends can stop
// the server.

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

  io.on('connection', (socket) => {
    const session = {
      playerId: null, room: null, lastFinished: null,
      get connected() { return socket.connected; },
      emit: (event, payload) => (payload === undefined ? socket.emit(event) : socket.emit(event, payload)),
      describe: () => `${socket.id}${session.playerId === null ? '' : ` (player ${session.playerId})`}`,
    };
    // A client that asks for an acknowledgement learns whether its event was taken.
    socket.onAny((event, ...args) => {
      const ack = typeof args.at(-1) === 'function' ? args.pop() : null;
      const payload = args[0];
      session.refusal = null;
      const handler = HANDLERS[event];
      if (!handler) {
        lobby.refuse(session, String(event).slice(0, 40), 'unknown event');
      } else {
        try {
          lobby[handler](session, payload);
        } catch (err) {
          session.refusal = 'server error';
          log(`"${event}" from ${session.describe()} failed: ${err.stack || err}`);
        }
      }
      if (ack) ack(session.refusal ? { ok: false, reason: session.refusal } : { ok: true });
    });
    socket.on('disconnect', () => {
      try {
        lobby.disconnected(session);
      } catch (err) {
        log(`disconnect of ${session.describe()} failed: ${err.stack || err}`);
      }
    });
  });

  return new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(config.port, config.host, () => {
      const { port } = httpServer.address();
      resolve({
        port, io, lobby,
        close: () => new Promise((done) => {
          for (const room of [...lobby.rooms.values()]) room.close();
          io.close(() => done());
        }),
      });
    });
  });
}

module.exports = { startServer };
