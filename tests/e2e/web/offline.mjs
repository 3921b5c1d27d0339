// The page as an installed web app, from its installed files alone on Python's plain static
// server: Chromium finds nothing against installing it, its icons are the first human's portrait
// enlarged by whole factors, and after one visit it starts and plays with the network cut off and
// with the server gone; a release with one line changed reaches the visited page on its next start.
// Usage: node offline.mjs BUILD_DIR
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join, resolve } from 'node:path';
import { Checks, RepoRoot, installPage, launch, playSolution, pythonServer, until } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const root = installPage(buildDir);
const server = await pythonServer(root);
const chromium = await launch();
const errors = [];

// A new tab of the default context, like a player's next start of the app.
async function startApp(where, { ready = true } = {}) {
  const page = await chromium.browser.newPage();
  page.on('pageerror', (e) => errors.push(`${where}: page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(`${where}: console: ${m.text()}`); });
  await page.setViewport({ width: 520, height: 600 });
  await page.goto(server.url, { waitUntil: 'load' }).catch((e) => errors.push(`${where}: ${e.message}`));
  if (ready && !await until(() => page.evaluate(() => document.documentElement.dataset.ready === 'true').catch(() => false), 30000))
    checks.failures.push(`${where}: the board never gets ready`);
  return page;
}

async function plays(page, where) {
  // A page that is an error page, not the game, has no board to play on.
  const problem = await playSolution(page).catch((e) => e.message);
  checks.equal(problem, null, `${where}: the shortest solution plays`);
}

// The worker in charge of the page, and the cache it keeps.
const workerState = (page) => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.ready;
  const names = await caches.keys();
  return { active: registration.active?.state, controlled: navigator.serviceWorker.controller !== null, caches: names };
});

// The worker keeps every file of the page, and the page has no other files.
const workerSource = readFileSync(join(root, 'service-worker.js'), 'utf8');
const kept = JSON.parse(workerSource.match(/const Files = (\[[^\]]*\]);/)[1].replace(/'/g, '"'));
checks.equal([...kept, 'service-worker.js'].sort(), readdirSync(root).sort(), 'the worker keeps every installed file');

// First visit: the worker takes the page once it has all the files.
let page = await startApp('first visit');
const cdp = await page.createCDPSession();
const manifest = await cdp.send('Page.getAppManifest');
checks.equal(manifest.errors, [], 'the manifest parses without errors');
checks.ok(await until(async () => (await workerState(page)).controlled, 30000), 'the worker takes the page on the first visit');
const first = await workerState(page);
checks.equal(first.caches.length, 1, 'one cache after the first visit');
// Chromium decides whether the app can be installed only on a page that a worker already controls.
await page.reload({ waitUntil: 'load' });
const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
checks.equal(installabilityErrors, [], 'Chromium finds nothing against installing the app');
console.log(`installability errors: ${JSON.stringify(installabilityErrors)}`);
await cdp.detach();

// The icons: each pixel of the first human's portrait a whole square; the maskable one has it
// smaller, inside the circle that launchers keep, on an opaque ground.
const icons = await page.evaluate(async () => {
  const pixels = async (url, size) => {
    const bitmap = await createImageBitmap(await (await fetch(url)).blob());
    const g = new OffscreenCanvas(size, size).getContext('2d', { willReadFrequently: true });
    g.imageSmoothingEnabled = false;
    g.drawImage(bitmap, 0, 0, size, size);
    return { width: bitmap.width, height: bitmap.height, data: Array.from(g.getImageData(0, 0, size, size).data) };
  };
  const portrait = await pixels('piece0.ico', 32);
  const manifest = await (await fetch('manifest.json')).json();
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
await page.close();

// The network cut off for the worker as well as for the page: the worker is a target of its own,
// which the page's offline mode does not reach. Resolves to a function that joins it again.
// The browser's own cache is emptied first: it would serve the files without the worker.
async function cutNetwork(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Network.clearBrowserCache');
  await cdp.detach();
  await page.setOfflineMode(true);
  const Offline = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  const workers = chromium.browser.targets().filter((t) => t.type() === 'service_worker');
  checks.ok(workers.length > 0, 'the worker runs, to be cut off');
  const sessions = [];
  for (const worker of workers) {
    const cdp = await worker.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', Offline);
    sessions.push(cdp);
  }
  return async () => {
    for (const cdp of sessions) {
      await cdp.send('Network.emulateNetworkConditions', { ...Offline, offline: false });
      await cdp.detach();
    }
  };
}

// With the network cut off: the page starts from the worker's cache and plays.
{
  const offline = await chromium.browser.newPage();
  const rejoin = await cutNetwork(offline);
  offline.on('pageerror', (e) => errors.push(`offline: page error: ${e.message}`));
  await offline.setViewport({ width: 520, height: 600 });
  await offline.goto(server.url, { waitUntil: 'load' }).catch((e) => errors.push(`offline: ${e.message}`));
  checks.ok(await until(() => offline.evaluate(() => document.documentElement.dataset.ready === 'true').catch(() => false), 30000),
    'with the network cut off, the board gets ready');
  await plays(offline, 'with the network cut off');
  await offline.close();
  await rejoin();
}

// A new release, one line of its text changed and its worker written again as the build writes
// it: the visited page shows it on its next start, and only the new release's cache is left.
const Description = /<meta name="description" content="[^"]*">/;
const NewText = 'Новый выпуск: та же головоломка о переправе.';
const index = readFileSync(join(root, 'index.html'), 'utf8');
checks.ok(Description.test(index), 'the page has a meta description');
writeFileSync(join(root, 'index.html'), index.replace(Description, `<meta name="description" content="${NewText}">`));
const rewrite = spawnSync(process.env.CMAKE_COMMAND || 'cmake', [`-DPAGE=${root}`, `-DFILES=${kept.join(',')}`,
  `-DTEMPLATE=${join(RepoRoot, 'web/service-worker.js.in')}`, `-DOUTPUT=${join(root, 'service-worker.js')}`,
  '-P', join(RepoRoot, 'web/OfflineCache.cmake')], { encoding: 'utf8' });
checks.equal(rewrite.status, 0, `the worker of the new release is written ${rewrite.stderr}`);
page = await startApp('next start after a release', { ready: false });
checks.ok(await until(() => page.evaluate((text) => document.querySelector('meta[name=description]')?.content === text
  && document.documentElement.dataset.ready === 'true', NewText).catch(() => false), 30000),
'the new release reaches the visited page on its next start');
const updated = await workerState(page);
checks.equal(updated.caches.length === 1 && updated.caches[0] !== first.caches[0], true,
  `the old release's cache is gone, the new one's kept (${first.caches} then ${updated.caches})`);
await page.close();

// With the server gone: the new release starts and plays.
await server.close();
page = await startApp('server stopped');
checks.equal(await page.evaluate(() => document.querySelector('meta[name=description]')?.content).catch(() => null), NewText,
  'with the server stopped, the page is the new release');
await plays(page, 'with the server stopped');
await page.close();

await chromium.close();
rmSync(root, { recursive: true, force: true });
for (const e of errors)
  if (!/server stopped: console: Failed to load resource|net::ERR_/.test(e))
    checks.failures.push(e);
checks.finish('web app offline');
