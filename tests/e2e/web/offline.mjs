// The page as an installed web app, from its installed files alone, in the engine that
// DORVIKS_BROWSER names: the first visit asks the server for each file once and the offline worker
// takes the page; after it the game starts and plays with the server gone (and in Chromium with
// the network cut off, with nothing against installing it and its icons the first human's
// portrait enlarged by whole factors). Then the worker's cases, each on an origin of its own: a
// release reaches the page whole or not at all, whatever the server holds half-way, a kept file
// that is damaged is fetched afresh, one short visit is enough for a new release to come, and an
// open tab never runs files of two releases, on the project's server and on Python's, which tells
// the browser nothing about keeping them.
// Usage: node offline.mjs BUILD_DIR
import { appendFileSync, copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Checks, RepoRoot, installPage, launch, playSolution, pythonServer, sleep, until } from './lib.mjs';
import { serve } from './server.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const session = await launch();
const { browser, engine } = session;
const errors = [];
const made = [];
const temporary = (what) => {
  const dir = mkdtempSync(join(tmpdir(), `dorviks-${what}-`));
  made.push(dir);
  return dir;
};

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
// The files a worker keeps, with their digests, as it lists them.
const listed = (dir) => new Map(Array.from(readFileSync(join(dir, 'service-worker.js'), 'utf8')
  .matchAll(/\['([^']+)', '([0-9a-f]{64})'\]/g), (m) => [m[1], m[2]]));
// A file's name as the build has it, before the digest goes into it.
const plainName = (name) => name.replace(/\.[0-9a-f]{16}(\.[a-z]+)$/, '$1');

// A release made as the build makes one, from the build's own files, each marked with `mark` so
// that a page can tell which release each of its files came from: the page's description, a
// custom property of the style, a variable of each script, a custom section of the wasm.
function release(mark) {
  const stage = temporary(`stage-${mark}`);
  const out = temporary(`release-${mark}`);
  const files = [...listed(join(resolve(buildDir), 'page')).keys()].map(plainName);
  for (const file of files)
    copyFileSync(join(resolve(buildDir), file), join(stage, file));
  const index = readFileSync(join(stage, 'index.html'), 'utf8');
  writeFileSync(join(stage, 'index.html'), index.replace(/(<meta name="description" content=")[^"]*/, `$1Выпуск ${mark}`));
  appendFileSync(join(stage, 'page.css'), `\n:root { --dorviks-release: "${mark}"; }\n`);
  appendFileSync(join(stage, 'boot.js'), `\nvar DorviksReleaseBoot = '${mark}';\n`);
  appendFileSync(join(stage, 'dorviks.js'), `\nvar DorviksReleaseCode = '${mark}';\n`);
  const section = Buffer.concat([Buffer.from([15]), Buffer.from('dorviks-release'), Buffer.from(mark)]);
  appendFileSync(join(stage, 'dorviks.wasm'), Buffer.concat([Buffer.from([0, section.length]), section]));
  const run = spawnSync(process.env.CMAKE_COMMAND || 'cmake', [`-DSTAGE=${stage}`, `-DFILES=${files.join(',')}`,
    `-DTEMPLATE=${join(RepoRoot, 'web/service-worker.js.in')}`, `-DOUTPUT=${out}`,
    '-P', join(RepoRoot, 'web/OfflineCache.cmake')], { encoding: 'utf8' });
  if (run.status !== 0)
    throw new Error(`release ${mark} not made: ${run.stderr}`);
  return { mark, dir: out, files: listed(out) };
}

// A release copied onto a server's folder as one copies it to a host: all of it, or some files.
// Release A is an hour old: Python's server dates files to the second, and a browser that asks
// whether a file changed since it fetched it would be told no within the same second.
function deploy(folder, from, which = () => true) {
  const time = new Date(Date.now() - (from.mark === 'A' ? 3600e3 : 0));
  for (const name of readdirSync(from.dir).filter(which)) {
    copyFileSync(join(from.dir, name), join(folder, name));
    utimesSync(join(folder, name), time, time);
  }
}

// What a page shows: whether it started or why not, and the release each of its files is from.
const look = (page) => page.evaluate(() => ({
  ready: document.documentElement.dataset.ready === 'true',
  failed: document.documentElement.dataset.failed ?? null,
  missing: document.querySelectorAll('.missing').length,
  releases: [document.querySelector('meta[name=description]')?.content.match(/Выпуск (\w+)/)?.[1] ?? '-',
    getComputedStyle(document.documentElement).getPropertyValue('--dorviks-release').trim().replace(/"/g, '') || '-',
    window.DorviksReleaseBoot ?? '-', window.DorviksReleaseCode ?? '-'].join(' '),
})).catch((e) => ({ ready: false, failed: `no page: ${e.message}`, missing: 0, releases: '' }));
const whole = (mark) => [mark, mark, mark, mark].join(' ');

// What the origin's worker gives for each file of `r`, and what it keeps: each file's digest.
const given = (page, r) => page.evaluate(async (names) => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
  const digest = async (response) => (response?.ok ? hex(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())) : null);
  const served = {};
  for (const name of names)
    served[name] = await fetch(name).then(digest, () => null);
  const kept = {};
  for (const cacheName of (await caches.keys()).filter((n) => n.startsWith('dorviks-'))) {
    const cache = await caches.open(cacheName);
    kept[cacheName] = {};
    for (const request of await cache.keys())
      kept[cacheName][new URL(request.url).pathname.slice(1)] = await digest(await cache.match(request));
  }
  return { served, kept: Object.values(kept) };
}, [...r.files.keys()]);

// The names whose digests differ from those of `r`, and those missing or left over.
function unlike(digests, r) {
  const names = new Set([...Object.keys(digests), ...r.files.keys()]);
  return [...names].filter((name) => digests[name] !== r.files.get(name)).sort()
    .map((name) => `${name}${!r.files.has(name) ? ' (not of the release)' : digests[name] ? ' (other bytes)' : ' (missing)'}`);
}
function checkGiven(where, got, r) {
  checks.equal(unlike(got.served, r), [], `${where}: files the page gets that are not release ${r.mark}'s, whole`);
  checks.equal(got.kept.map((k) => unlike(k, r)), [[]], `${where}: one release kept, release ${r.mark}, whole`);
}

// One origin: a folder served by the project's server or Python's, on a port of its own, so
// that its worker and caches start from nothing.
async function origin(kind) {
  const folder = temporary('served');
  const requests = [];
  const server = kind === 'python' ? await pythonServer(folder)
    : await serve(folder, 0, { seen: (method, url) => requests.push(url) });
  return { folder, server, requests, url: server.url };
}

// A visit: a new tab of the default context, as a player's next start of the app. It ends after
// `stay` ms from its start, or, without `stay`, once the page is up and its worker has nothing
// more to install. Returns what the page showed first and last.
async function visit(o, { stay, where }) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(`${where}: page error: ${e.message}`));
  await page.setViewport({ width: 520, height: 600 });
  const begun = Date.now();
  await page.goto(o.url, { waitUntil: 'load' }).catch((e) => errors.push(`${where}: ${e.message}`));
  await until(async () => { const l = await look(page); return l.ready || l.failed; }, 15000);
  const first = await look(page);
  if (stay !== undefined) {
    await sleep(begun + stay - Date.now());
  } else {
    await until(() => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return Boolean(r?.active) && !r.installing && !r.waiting && navigator.serviceWorker.controller !== null;
    }).catch(() => false), 15000);
    await until(async () => { const l = await look(page); return l.ready || l.failed; }, 15000);
  }
  const last = await look(page);
  return { page, first, last };
}
async function visitAndClose(o, options) {
  const { page, first, last } = await visit(o, options);
  await page.close();
  return { first, last };
}

const A = release('A');
const B = release('B');
const kinds = ['index.html', 'boot.js', 'dorviks.js', 'dorviks.wasm', 'page.css', 'piece0.ico', 'background.jpg',
  'river.bmp', 'icon-192.png', 'manifest.json'];
const served = (r, file) => [...r.files.keys()].find((name) => plainName(name) === file);

const Cases = [
  // The new worker comes before the files it lists: it must not take over with the old ones.
  ['half-updated server', 'project', async (o, where) => {
    deploy(o.folder, B, (name) => name === 'service-worker.js');
    const half = await visitAndClose(o, { stay: 3000, where: `${where}, the new worker alone on the server` });
    checks.equal(half.last.releases, whole('A'), `${where}: with the new worker alone on the server, the page is release A`);
    deploy(o.folder, B, (name) => name !== 'service-worker.js');
    const seen = [];
    for (let i = 0; i < 2; i++)
      seen.push((await visitAndClose(o, { stay: 1000, where: `${where}, visit ${i + 1} after the rest came` })).first.releases);
    const last = await visit(o, { where: `${where}, last visit` });
    seen.push(last.first.releases);
    checks.ok(seen.every((s) => s === whole('A') || s === whole('B')), `${where}: no visit mixes two releases (${seen})`);
    checks.equal(seen.at(-1), whole('B'), `${where}: release B runs two visits after it came whole (${seen})`);
    checkGiven(where, await given(last.page, B), B);
    await last.page.close();
  }],
  // Each kind of file in turn damaged where the worker keeps it: the next start still plays the
  // whole release, and the worker keeps the file whole again.
  ...kinds.map((file) => [`kept ${file} damaged`, 'project', async (o, where) => {
    const first = await visit(o, { where: `${where}, a visit` });
    const damaged = await first.page.evaluate(async (name) => {
      const cacheName = (await caches.keys()).find((n) => n.startsWith('dorviks-'));
      const cache = await caches.open(cacheName);
      const kept = await cache.match(name);
      if (!kept)
        return false;
      await cache.put(name, new Response('eleven byte', { headers: kept.headers }));
      return true;
    }, served(A, file));
    checks.ok(damaged, `${where}: the kept file is there to damage`);
    await first.page.close();
    const next = await visit(o, { where: `${where}, next visit` });
    checks.equal([next.first.ready, next.first.failed, next.first.missing, next.first.releases], [true, null, 0, whole('A')],
      `${where}: the next start plays release A whole, no picture missing, nothing to tell`);
    checkGiven(where, await given(next.page, A), A);
    await next.page.close();
  }]),
  // The new release on the server between two visits; the first of them lasts one second.
  ['a visit of one second', 'project', async (o, where) => {
    deploy(o.folder, B);
    const short = await visitAndClose(o, { stay: 1000, where: `${where}, the one-second visit` });
    checks.ok([whole('A'), whole('B')].includes(short.first.releases), `${where}: the short visit runs one release (${short.first.releases})`);
    const next = await visit(o, { where: `${where}, the next visit` });
    checks.equal(next.first.releases, whole('B'), `${where}: the next visit starts with release B`);
    checkGiven(where, await given(next.page, B), B);
    await next.page.close();
  }],
  // A rebuilt release under an open tab: after a reload, once the browser has had its time to look
  // for the new release (Firefox waits a second before it does), the page runs one release; after
  // the second reload the new one. On Python's server the browser may keep any file as long as it
  // likes: the server tells it nothing.
  ...['project', 'python'].map((kind) => [`a rebuilt release under an open tab, ${kind} server`, kind, async (o, where) => {
    const tab = await visit(o, { where: `${where}, an open tab` });
    await tab.page.reload({ waitUntil: 'load' });
    await until(async () => (await look(tab.page)).ready, 15000);
    deploy(o.folder, B);
    const seen = [];
    for (let i = 0; i < 2; i++) {
      await tab.page.reload({ waitUntil: 'load' }).catch((e) => errors.push(`${where}: ${e.message}`));
      await until(async () => { const l = await look(tab.page); return l.ready && l.releases === whole('B') || l.failed; }, 3000);
      await until(async () => { const l = await look(tab.page); return l.ready || l.failed; }, 15000);
      seen.push((await look(tab.page)).releases);
    }
    checks.ok(seen.every((s) => s === whole('A') || s === whole('B')), `${where}: no reload mixes two releases (${seen})`);
    checks.equal(seen.at(-1), whole('B'), `${where}: the second reload runs release B (${seen})`);
    checkGiven(where, await given(tab.page, B), B);
    await tab.page.close();
  }]),
];

// The first visit, on the project's server: each file asked for once, the worker takes the page
// once it has them all; in Chromium, the manifest and installing.
const first = await origin('project');
const root = installPage(buildDir);
made.push(root);
deploy(first.folder, { dir: root });
{
  const kept = listed(root);
  checks.equal([...kept.keys(), 'service-worker.js'].sort(), readdirSync(root).sort(), 'the worker keeps every installed file');
  checks.ok([...kept].every(([name, digest]) => sha256(readFileSync(join(root, name))) === digest),
    'the worker lists each file with its SHA-256');
  const { page, last } = await visit(first, { where: 'first visit' });
  checks.equal([last.ready, last.failed], [true, null], 'the first visit plays');
  const asked = first.requests.filter((url) => url !== '/service-worker.js');
  // WebKit does not hand a file preloaded for fetch() to the page's fetch() while the preload is
  // still on its way, and asks again; the others do, and each file is asked for once.
  const preloaded = Array.from(readFileSync(join(root, 'index.html'), 'utf8').matchAll(/<link rel="preload" href="([^"]+)" as="fetch"/g),
    (m) => `/${m[1]}`);
  const twice = asked.filter((url, i) => asked.indexOf(url) !== i && !(engine === 'webkit' && preloaded.includes(url)));
  checks.equal(twice, [], `the first visit asks the server for each file once (${asked.length} requests)`);
  checks.equal((await given(page, { mark: 'installed', files: kept })).kept.length, 1, 'one cache after the first visit');
  if (engine === 'chromium') {
    const cdp = await page.createCDPSession();
    checks.equal((await cdp.send('Page.getAppManifest')).errors, [], 'the manifest parses without errors');
    // Chromium decides whether the app can be installed only on a page that a worker already controls.
    await page.reload({ waitUntil: 'load' });
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    checks.equal(installabilityErrors, [], 'Chromium finds nothing against installing the app');
    await cdp.detach();
    await checkIcons(page);
  }
  await page.close();
}

// The icons: each pixel of the first human's portrait a whole square; the maskable one has it
// smaller, inside the circle that launchers keep, on an opaque ground.
async function checkIcons(page) {
  const icons = await page.evaluate(async () => {
    const pixels = async (url, size) => {
      const bitmap = await createImageBitmap(await (await fetch(url)).blob());
      const g = new OffscreenCanvas(size, size).getContext('2d', { willReadFrequently: true });
      g.imageSmoothingEnabled = false;
      g.drawImage(bitmap, 0, 0, size, size);
      return { width: bitmap.width, height: bitmap.height, data: Array.from(g.getImageData(0, 0, size, size).data) };
    };
    const portrait = await pixels(document.querySelector('link[rel=icon]').href, 32);
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const result = [];
    for (const icon of manifest.icons) {
      const size = Number(icon.sizes.split('x')[0]);
      const got = await pixels(icon.src, size);
      const factor = icon.purpose === 'maskable' ? 9 : size / 32;
      const offset = (size - 32 * factor) / 2;
      let unlike = 0, transparentGround = 0;
      for (let y = 0; y < size; y++)
        for (let x = 0; x < size; x++) {
          const i = 4 * (y * size + x);
          const gx = Math.floor((x - offset) / factor), gy = Math.floor((y - offset) / factor);
          const inside = gx >= 0 && gy >= 0 && gx < 32 && gy < 32;
          const j = 4 * (gy * 32 + gx);
          if (inside && portrait.data[j + 3] === 255) {
            if ([0, 1, 2, 3].some((k) => got.data[i + k] !== portrait.data[j + k]))
              unlike++;
          } else if (icon.purpose === 'maskable' ? got.data[i + 3] !== 255 : got.data[i + 3] !== 0) {
            transparentGround++;
          }
        }
      result.push({ src: icon.src, purpose: icon.purpose, size: [got.width, got.height], declared: size, unlike, transparentGround });
    }
    return { icons: result, name: manifest.name, lang: manifest.lang, display: manifest.display };
  });
  checks.equal([icons.name, icons.lang, icons.display], ['The Dorviks', 'ru', 'standalone'], 'the manifest names the game, in Russian, standalone');
  checks.equal(icons.icons.map((i) => [i.purpose, i.declared]), [['any', 192], ['any', 512], ['maskable', 512]],
    'icons of 192 and 512 px and a maskable one');
  for (const icon of icons.icons) {
    checks.equal(icon.size, [icon.declared, icon.declared], `${icon.src}: its declared size`);
    checks.equal(icon.unlike, 0, `${icon.src}: pixels unlike the portrait's enlarged pixel under them`);
    checks.equal(icon.transparentGround, 0, `${icon.src}: pixels of the wrong ground around the portrait`);
  }
}

// Chromium: with the network cut off for the page and for the worker (a target of its own, which
// the page's offline mode does not reach), and the browser's own cache emptied, which would serve
// the files without the worker: the page starts from the worker's cache and plays.
if (engine === 'chromium') {
  const offline = await browser.newPage();
  const cdp = await offline.createCDPSession();
  await cdp.send('Network.clearBrowserCache');
  await cdp.detach();
  await offline.setOfflineMode(true);
  const Offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  const workers = browser.targets().filter((t) => t.type() === 'service_worker');
  checks.ok(workers.length > 0, 'the worker runs, to be cut off');
  const sessions = [];
  for (const worker of workers) {
    const w = await worker.createCDPSession();
    await w.send('Network.enable');
    await w.send('Network.emulateNetworkConditions', Offline);
    sessions.push(w);
  }
  await offline.setViewport({ width: 520, height: 600 });
  await offline.goto(first.url, { waitUntil: 'load' }).catch((e) => errors.push(`offline: ${e.message}`));
  checks.ok(await until(async () => (await look(offline)).ready, 30000), 'with the network cut off, the board gets ready');
  checks.equal(await playSolution(offline).catch((e) => e.message), null, 'with the network cut off, the shortest solution plays');
  await offline.close();
  for (const w of sessions) {
    await w.send('Network.emulateNetworkConditions', { ...Offline, offline: false });
    await w.detach();
  }
}

// Each case starts on an origin where release A has been visited and kept, some seconds before:
// Chromium looks for a new release of a registration only a few seconds after it last did, as a
// player's visits, hours apart, never notice.
const prepared = [];
for (const [name, kind, run] of Cases) {
  const o = await origin(kind);
  deploy(o.folder, A);
  await visitAndClose(o, { where: `${name}, first visit` });
  prepared.push({ name, o, run, visited: Date.now() });
}
for (const { name, o, run, visited } of prepared) {
  await sleep(visited + 3000 - Date.now());
  const began = Date.now();
  await run(o, name);
  console.log(`${name}: ${Date.now() - began} ms`);
  await o.server.close();
}

// With the server gone: the game starts from the worker and plays.
await first.server.close();
{
  const { page, last } = await visit(first, { stay: 0, where: 'server stopped' });
  // Where it does not, what the page got: its state, and the files it is still waiting for.
  const state = last.ready ? '' : await page.evaluate(() => JSON.stringify({ state: document.readyState,
    controlled: navigator.serviceWorker?.controller !== null, body: document.body?.children.length,
    files: performance.getEntriesByType('resource').map((e) => e.name.split('/').pop()) })).catch((e) => e.message);
  checks.equal([last.ready, last.failed], [true, null], `with the server stopped, the game starts ${state}`);
  checks.equal(await playSolution(page).catch((e) => e.message), null, 'with the server stopped, the shortest solution plays');
  await page.close();
}

await session.close();
for (const dir of made)
  rmSync(dir, { recursive: true, force: true });
for (const e of errors)
  checks.failures.push(e);
checks.finish(`web app offline (${engine})`);
