// The player's static server: one line and a non-zero status for a port it cannot have; GET and
// HEAD with their headers and types; 405 for other methods; 404 past the folder, through `..`
// or a symbolic link; and a browser may keep what it fetched, asking again before it uses it.
// Usage: node serve.mjs BUILD_DIR
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { Checks, installPage } from './lib.mjs';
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

const Types = {
  '/': 'text/html; charset=utf-8', 'manifest.json': 'application/json; charset=utf-8', 'icon-192.png': 'image/png',
  'icon-maskable.png': 'image/png', 'dorviks.wasm': 'application/wasm', 'service-worker.js': 'text/javascript; charset=utf-8',
  'page.css': 'text/css; charset=utf-8', 'piece0.ico': 'image/x-icon',
};
for (const [path, type] of Object.entries(Types)) {
  const r = await get(path);
  const body = Buffer.from(await r.arrayBuffer());
  checks.equal([r.status, r.headers.get('content-type')], [200, type], `GET ${path}: status and type`);
  checks.equal(Number(r.headers.get('content-length')), body.length, `GET ${path}: Content-Length`);
  checks.equal(r.headers.get('x-content-type-options'), 'nosniff', `GET ${path}: nosniff`);
  checks.equal(r.headers.get('content-security-policy'), ContentSecurityPolicy, `GET ${path}: the policy`);
}
{
  const r = await get('/', { method: 'HEAD' });
  checks.equal([r.status, r.headers.get('content-length'), (await r.arrayBuffer()).byteLength], [200, String(html.length), 0],
    'HEAD /: 200, the length of the page and no body');
  // Kept by the browser, but asked for again: an unchanged file costs a 304 without a body.
  checks.equal(r.headers.get('cache-control'), 'no-cache', 'HEAD /: the browser may keep it and asks before using it');
  const again = await get('/', { headers: { 'If-None-Match': r.headers.get('etag') } });
  checks.equal([again.status, (await again.arrayBuffer()).byteLength], [304, 0], 'GET / with its ETag: 304 and no body');
}
for (const method of ['OPTIONS', 'POST', 'PUT', 'DELETE']) {
  const r = await get('/', { method });
  checks.equal([r.status, r.headers.get('allow'), r.headers.get('x-content-type-options')], [405, 'GET, HEAD', 'nosniff'],
    `${method} /: 405 with the methods allowed`);
}
for (const path of ['leak.html', '/%2e%2e/secret.html', 'missing.html', 'no-such-type.txt', '%E0%A4%A']) {
  const r = await get(path);
  checks.ok([400, 404].includes(r.status), `GET ${path}: not served (${r.status})`);
}
checks.equal((await get('same.html')).status, 200, 'a link that stays in the folder is served');

await server.close();
rmSync(root, { recursive: true, force: true });
rmSync(outsideDir, { recursive: true, force: true });
checks.finish('web server');
