// The player's static server: one line and a non-zero status for a port it cannot have; GET and
// HEAD with their headers and types; 405 for other methods; 404 past the folder, through `..`
// or a symbolic link; a browser may keep what it fetched, asking again before it uses it unless
// the name carries the content's digest; If-None-Match compared as HTTP says; and every answer,
// those to requests that Node's parser refuses included, with its length, nosniff and the policy.
// Usage: node serve.mjs BUILD_DIR
import { spawn } from 'node:child_process';
import { connect, createServer } from 'node:net';
import { mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Checks, installPage, servedName } from './lib.mjs';
import { ContentSecurityPolicy, serve } from './server.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const Here = dirname(fileURLToPath(import.meta.url));
const checks = new Checks();

// The server as a player starts it: its status and what it printed.
function runServer(args) {
  return new Promise((done) => {
    const child = spawn(process.execPath, [join(Here, 'server.mjs'), ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.stderr.on('data', (d) => { out += d; });
    const timer = setTimeout(() => child.kill('SIGTERM'), 20000);
    child.on('exit', (status) => { clearTimeout(timer); done({ status, lines: out.trim().split('\n') }); });
  });
}

const taken = createServer();
await new Promise((r) => taken.listen(0, '127.0.0.1', r));
const root = installPage(buildDir);
for (const [what, port] of [['a taken port', String(taken.address().port)], ['port 70000', '70000'], ['a port that is no number', 'eighty']]) {
  const { status, lines } = await runServer([root, port]);
  checks.ok(status !== 0 && status !== null, `${what}: a non-zero status (${status})`);
  checks.equal(lines.length, 1, `${what}: one line (${JSON.stringify(lines)})`);
}
taken.close();

// Beside the page: a file outside its folder, reached through a link inside it, and one inside.
const outsideDir = mkdtempSync(join(tmpdir(), 'dorviks-outside-'));
writeFileSync(join(outsideDir, 'secret.html'), 'not for the web');
symlinkSync(join(outsideDir, 'secret.html'), join(root, 'leak.html'));
symlinkSync(join(root, 'index.html'), join(root, 'same.html'));

const server = await serve(root);
const get = (path, init) => fetch(new URL(path, server.url), { redirect: 'manual', ...init });

const html = readFileSync(join(root, 'index.html'));
const meta = html.toString().match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
checks.equal(meta?.[1], ContentSecurityPolicy, 'the page carries the policy the server sends');

// The headers every answer carries, its length among them.
function checkHeaders(where, status, headers, bodyLength) {
  checks.equal(headers['content-length'], String(bodyLength), `${where}: Content-Length`);
  checks.equal(headers['x-content-type-options'], 'nosniff', `${where}: nosniff`);
  checks.equal(headers['content-security-policy'], ContentSecurityPolicy, `${where}: the policy`);
}

const Types = {
  '/': 'text/html; charset=utf-8', 'manifest.json': 'application/json; charset=utf-8', 'icon-192.png': 'image/png',
  'icon-maskable.png': 'image/png', 'dorviks.wasm': 'application/wasm', 'service-worker.js': 'text/javascript; charset=utf-8',
  'page.css': 'text/css; charset=utf-8', 'piece0.ico': 'image/x-icon',
};
for (const [file, type] of Object.entries(Types)) {
  const path = file === '/' ? file : servedName(root, file);
  const r = await get(path);
  const body = Buffer.from(await r.arrayBuffer());
  checks.equal([r.status, r.headers.get('content-type')], [200, type], `GET ${path}: status and type`);
  checkHeaders(`GET ${path}`, r.status, Object.fromEntries(r.headers), body.length);
  // A name with the content's digest never names other bytes; the page and the worker may change.
  checks.equal(r.headers.get('cache-control'), path === '/' || file === 'service-worker.js' ? 'no-cache' : 'max-age=31536000, immutable',
    `GET ${path}: how long the browser may keep it without asking`);
}
{
  const r = await get('/', { method: 'HEAD' });
  checks.equal([r.status, r.headers.get('content-length'), (await r.arrayBuffer()).byteLength], [200, String(html.length), 0],
    'HEAD /: 200, the length of the page and no body');
  // Kept by the browser, but asked for again: an unchanged file costs a 304 without a body.
  checks.equal(r.headers.get('cache-control'), 'no-cache', 'HEAD /: the browser may keep it and asks before using it');
  const tag = r.headers.get('etag');
  // If-None-Match compares weakly, takes a list, and `*` stands for any current file.
  const Conditions = [
    [tag, 304], [`W/${tag}`, 304], [`"other", ${tag}`, 304], [`W/"a",${tag} ,"b"`, 304], ['*', 304],
    ['"other"', 200], ['W/"other"', 200], [tag.slice(1, -1), 200], [`"other, ${tag.slice(1)}`, 200],
  ];
  for (const [condition, status] of Conditions) {
    for (const method of ['GET', 'HEAD']) {
      const again = await get('/', { method, headers: { 'If-None-Match': condition } });
      const length = (await again.arrayBuffer()).byteLength;
      checks.equal([again.status, length], [status, status === 304 || method === 'HEAD' ? 0 : html.length],
        `${method} / with If-None-Match: ${condition}`);
      checkHeaders(`${method} / with If-None-Match: ${condition}`, again.status, Object.fromEntries(again.headers), html.length);
    }
  }
  checks.equal((await get('missing.html', { headers: { 'If-None-Match': '*' } })).status, 404,
    'If-None-Match: * on a file that is not there: 404');
}
for (const method of ['OPTIONS', 'POST', 'PUT', 'DELETE']) {
  const r = await get('/', { method });
  checks.equal([r.status, r.headers.get('allow')], [405, 'GET, HEAD'], `${method} /: 405 with the methods allowed`);
  checkHeaders(`${method} /`, r.status, Object.fromEntries(r.headers), 0);
}
for (const path of ['leak.html', '/%2e%2e/secret.html', 'missing.html', 'no-such-type.txt', '%E0%A4%A']) {
  const r = await get(path);
  checks.ok([400, 404].includes(r.status), `GET ${path}: not served (${r.status})`);
  checkHeaders(`GET ${path}`, r.status, Object.fromEntries(r.headers), (await r.arrayBuffer()).byteLength);
}
checks.equal((await get('same.html')).status, 200, 'a link that stays in the folder is served');

// Requests as bytes on a connection of their own: each answer that comes back, interim ones too,
// with its status, headers and the length of its body.
function exchange(bytes) {
  return new Promise((resolvePromise) => {
    const { port } = new URL(server.url);
    const socket = connect(Number(port), '127.0.0.1');
    const chunks = [];
    socket.on('data', (d) => chunks.push(d));
    socket.on('error', () => {});
    const timer = setTimeout(() => socket.destroy(), 5000);
    socket.on('close', () => {
      clearTimeout(timer);
      let rest = Buffer.concat(chunks);
      const answers = [];
      for (;;) {
        const end = rest.indexOf('\r\n\r\n');
        if (end < 0)
          break;
        const [statusLine, ...lines] = rest.subarray(0, end).toString('latin1').split('\r\n');
        const headers = Object.fromEntries(lines.map((l) => [l.slice(0, l.indexOf(':')).toLowerCase(), l.slice(l.indexOf(':') + 1).trim()]));
        const status = Number(statusLine.split(' ')[1]);
        const length = status < 200 || status === 304 || bytes.startsWith('HEAD') ? 0 : Number(headers['content-length'] ?? 0);
        answers.push({ status, headers, bodyLength: Math.min(length, rest.length - end - 4) });
        rest = rest.subarray(end + 4 + length);
      }
      resolvePromise(answers);
    });
    socket.write(bytes);
  });
}
const Host = 'Host: 127.0.0.1\r\n';
const Malformed = [
  { what: 'a bad request line', send: 'NOT A REQUEST\r\n\r\n', status: 400 },
  { what: 'a header over 16 KB', send: `GET / HTTP/1.1\r\n${Host}X-Long: ${'a'.repeat(17000)}\r\n\r\n`, status: 431 },
  { what: 'a header name with a space', send: `GET / HTTP/1.1\r\n${Host}Bad Name: x\r\n\r\n`, status: 400 },
  { what: 'an expectation it cannot meet', send: `GET / HTTP/1.1\r\n${Host}Expect: tea\r\nConnection: close\r\n\r\n`, status: 417 },
  // A request that takes no body gets its final answer, not an interim 100 without the headers.
  { what: 'a GET that expects 100 Continue', send: `GET / HTTP/1.1\r\n${Host}Expect: 100-continue\r\nConnection: close\r\n\r\n`,
    status: 200, length: html.length },
  { what: 'a POST that expects 100 Continue', send: `POST / HTTP/1.1\r\n${Host}Expect: 100-continue\r\nContent-Length: 5\r\nConnection: close\r\n\r\n`,
    status: 405 },
];
for (const c of Malformed) {
  const answers = await exchange(c.send);
  checks.equal(answers.map((a) => a.status), [c.status], `${c.what}: the answers`);
  if (answers.length)
    checkHeaders(c.what, answers[0].status, answers[0].headers, c.length ?? 0);
}
checks.equal((await get('/')).status, 200, 'the server still answers after them');

await server.close();
rmSync(root, { recursive: true, force: true });
rmSync(outsideDir, { recursive: true, force: true });
checks.finish('web server');
