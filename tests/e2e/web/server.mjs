// A static file server for the built page, on 127.0.0.1 only: a free port for tests, or a given one.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const Types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ico': 'image/x-icon',
  '.jpg': 'image/jpeg',
  '.bmp': 'image/bmp',
};

// Serves `root` (only the kinds of file the page is made of) on `port`, 0 for any free one;
// resolves to { url, close }.
export function serve(root, port = 0) {
  const base = normalize(root + sep);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      // A malformed address is the asker's fault; it must not end the server.
      response.writeHead(400).end();
      return;
    }
    const file = normalize(join(base, path === '/' ? 'index.html' : path));
    const type = Types[extname(file)];
    if (!file.startsWith(base) || !type || request.method !== 'GET') {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) });
    });
  });
}

// `node server.mjs DIR [PORT]`: serves DIR for a player until interrupted.
if (import.meta.url === `file://${process.argv[1]}`) {
  const port = Number(process.argv[3] ?? 0);
  if (!Number.isInteger(port) || port < 0 || port > 65535)
    throw new Error(`no such port: ${process.argv[3]}`);
  const { url } = await serve(process.argv[2] ?? '.', port);
  console.log(`The Dorviks: ${url}  (Ctrl+C stops it)`);
  process.on('SIGINT', () => process.exit(0));
}
