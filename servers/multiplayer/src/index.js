'use strict';
// Starts the room server from the environment (see config.js) and says where it listens on
// its first line, so that scripts and tests can start it on port 0 and read the port.

const { loadConfig } = require('./config');
const { startServer } = require('./server');

async function main() {
  const config = loadConfig();
  const server = await startServer(config);
  console.log(`multiplayer server listening on ${config.host}:${server.port}`);
  const stop = () => server.close().then(() => process.exit(0));
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

main().catch((err) => {
  console.error(`multiplayer server: ${err.message}`);
  process.exit(1);
});
