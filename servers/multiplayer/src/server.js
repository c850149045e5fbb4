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
  const io = new Server(httpServer, { maxHttpBufferSize: config.maxPacketBytes, serveClient: false });
  const lobby = new Lobby(config, log);

  io.on('connection', (socket) => {
    const session = {
      playerId: null, room: null, lastFinished: null,
      get connected() { return socket.connected; },
      emit: (event, payload) => (payload === undefined ? socket.emit(event) : socket.emit(event, payload)),
      describe: () => `${socket.id}${session.playerId === null ? '' : ` (player ${session.playerId})`}`,
    };
    socket.onAny((event, payload) => {
      const handler = HANDLERS[event];
      if (!handler) {
        lobby.refuse(session, String(event).slice(0, 40), 'unknown event');
        return;
      }
      try {
        lobby[handler](session, payload);
      } catch (err) {
        log(`"${event}" from ${session.describe()} failed: ${err.stack || err}`);
      }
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
