// A small static file server for the page, on 127.0.0.1 only: a free port for tests, or a given one.
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { readFile, realpath, stat } from 'node:fs/promises';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const Here = dirname(fileURLToPath(import.meta.url));

// The kinds of file the page is made of; any other file is not served.
const Types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.ico': 'image/x-icon',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.bmp': 'image/bmp',
};

// The policy the page also carries in its head.
export const ContentSecurityPolicy = readFileSync(join(Here, '../../../web/content-security-policy.txt'), 'utf8').trim();

const Always = {
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': ContentSecurityPolicy,
};

// The file under `base` that `pathname` names, or null: never one outside it, not through `..`
// and not through a symbolic link that leads out.
async function fileFor(base, pathname) {
  const file = normalize(join(base, pathname === '/' ? 'index.html' : pathname));
  if (!file.startsWith(base))
    return null;
  try {
    const real = await realpath(file);
    return real.startsWith(base) ? real : null;
  } catch {
    return null;
  }
}

// Whether a request's If-None-Match names `tag`, compared as HTTP compares them there: weakly
// (W/"x" is "x"), any of a list, and `*` for any current file.
function matches(header, tag) {
  if (header === undefined)
    return false;
  if (header.trim() === '*')
    return true;
  const strong = tag.replace(/^W\//, '');
  for (const m of header.matchAll(/\s*(?:W\/)?("[^"]*")\s*(?:,|$)/g))
    if (m[1] === strong)
      return true;
  return false;
}

// A name that carries its content's digest (`page.0123456789abcdef.css`) always means the same
// bytes: the browser may keep it for good without asking. Any other file it asks about each time.
const ContentNamed = /\.[0-9a-f]{16}\.[a-z]+$/;

// What Node's own parser refuses, answered as every other answer is: with the headers, a length,
// and the connection closed.
const Refusals = { HPE_HEADER_OVERFLOW: [431, 'Request Header Fields Too Large'], ERR_HTTP_REQUEST_TIMEOUT: [408, 'Request Timeout'] };
function refuse(socket, status, reason) {
  if (!socket.writable || socket.bytesWritten > 0) {
    socket.destroy();
    return;
  }
  const headers = { ...Always, 'Content-Length': '0', Connection: 'close' };
  socket.end(`HTTP/1.1 ${status} ${reason}\r\n${Object.entries(headers).map(([k, v]) => `${k}: ${v}\r\n`).join('')}\r\n`);
}

// Serves `root` on `port`, 0 for any free one; resolves to { url, close }. `seen`, if given, is
// told each request's method and address as it comes.
export async function serve(root, port = 0, { seen } = {}) {
  const base = (await realpath(resolve(root))) + sep;
  const handle = async (request, response) => {
    seen?.(request.method, request.url);
    const answer = (status, headers = {}) => response.writeHead(status, { ...Always, 'Content-Length': '0', ...headers }).end();
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(405, { Allow: 'GET, HEAD' });
      return;
    }
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      // A malformed address is the asker's fault; it must not end the server.
      answer(400);
      return;
    }
    const file = await fileFor(base, pathname);
    const type = file && Types[extname(file)];
    let info = null;
    try {
      info = type ? await stat(file) : null;
    } catch {
      // Gone since the look-up: not found, as any other.
    }
    if (!info?.isFile()) {
      answer(404);
      return;
    }
    // The browser may keep what it fetched, the offline worker's files among them, but asks each
    // time whether it is still current, unless the name says; an unchanged file costs one short answer.
    const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
    const caching = {
      'Cache-Control': ContentNamed.test(file) ? 'max-age=31536000, immutable' : 'no-cache',
      ETag: tag, 'Last-Modified': info.mtime.toUTCString(),
    };
    if (matches(request.headers['if-none-match'], tag)) {
      answer(304, { ...caching, 'Content-Length': String(info.size) });
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      answer(404);
      return;
    }
    response.writeHead(200, { ...Always, ...caching, 'Content-Type': type, 'Content-Length': String(body.length) });
    response.end(request.method === 'HEAD' ? undefined : body);
  };
  const server = createServer(handle);
  // A request that expects 100 Continue gets its final answer at once: none here takes a body.
  server.on('checkContinue', handle);
  server.on('checkExpectation', (request, response) => {
    response.writeHead(417, { ...Always, 'Content-Length': '0', Connection: 'close' }).end();
  });
  server.on('clientError', (error, socket) => {
    const [status, reason] = Refusals[error.code] ?? [400, 'Bad Request'];
    refuse(socket, status, reason);
  });
  return new Promise((resolvePromise, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port } = server.address();
      // Closed at once, with whatever connections a browser keeps open to it.
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      resolvePromise({ url: `http://127.0.0.1:${port}/`, close });
    });
  });
}

// `node server.mjs DIR [PORT]`: serves DIR for a player until interrupted. What goes wrong is
// told in one line, with a non-zero status.
if (import.meta.url === `file://${process.argv[1]}`) {
  const fail = (line) => {
    console.error(`serve-web: ${line}`);
    process.exit(1);
  };
  const [root = '.', portText = '0'] = process.argv.slice(2);
  const port = Number(portText);
  if (!/^[0-9]+$/.test(portText) || port > 65535)
    fail(`no such port: ${portText} (a port is a number from 0 to 65535)`);
  try {
    if (!(await stat(root)).isDirectory())
      fail(`${root} is not a folder`);
  } catch {
    fail(`no folder ${root}`);
  }
  try {
    const { url } = await serve(root, port);
    console.log(`The Dorviks: ${url}  (Ctrl+C stops it)`);
  } catch (e) {
    fail(e.code === 'EADDRINUSE' ? `port ${port} on 127.0.0.1 is taken: give another one, or 0 for any free port`
      : e.code === 'EACCES' ? `port ${port} on 127.0.0.1 is not open to this user: give one above 1023`
        : `cannot serve on 127.0.0.1:${port}: ${e.message}`);
  }
  process.on('SIGINT', () => process.exit(0));
}
