// Times the page in one headless Chromium: navigation to a board that takes clicks against a page
// of the same pictures alone, and one crossing after a long game against one after a short one.
// Usage: node measure.mjs BUILD_DIR [RUNS]
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { installPage, launch } from '../../tests/e2e/web/lib.mjs';
import { serve } from '../../tests/e2e/web/server.mjs';

const [buildDir = 'build/web', runsArg = '15'] = process.argv.slice(2);
const runs = Number(runsArg);
const build = resolve(buildDir);

// The page's files as a host gets them; beside them, on an origin of its own so that the game's
// offline worker never answers for it, a page that shows only the same pictures, from the same
// head and style; it counts as ready the way the game's page does: every picture decoded and one
// frame shown.
const root = installPage(build);
const floorRoot = mkdtempSync(join(tmpdir(), 'dorviks-bench-floor-'));
const page = readFileSync(join(root, 'index.html'), 'utf8');
const scripts = /<script src="boot\.[0-9a-f]+\.js" defer><\/script>\n<script src="dorviks\.[0-9a-f]+\.js" defer><\/script>/;
if (!scripts.test(page))
  throw new Error('the page has no script tags to take out');
const picturesOnly = page.replace(scripts, '<script src="pictures.js" defer></script>');
writeFileSync(join(floorRoot, 'index.html'), picturesOnly);
writeFileSync(join(floorRoot, 'pictures.js'), `'use strict';
const board = document.getElementById('board');
board.style.width = '371px';
board.style.height = '446px';
const shown = Array.from(document.querySelectorAll('link[data-picture]'), (link, i) => {
  const img = document.createElement('img');
  img.style.left = (i * 32) % 371 + 'px';
  img.style.top = '0px';
  board.appendChild(img);
  img.src = link.getAttribute('href');
  return img.decode().catch(() => {});
});
Promise.all(shown).then(() => requestAnimationFrame(() => setTimeout(() => {
  document.documentElement.dataset.ready = 'true';
  performance.mark('dorviks-ready');
})));
`);
// The same files beside it, named as the page names them; its scripts go unused.
for (const name of readdirSync(root).filter((n) => n !== 'index.html' && n !== 'service-worker.js'))
  copyFileSync(join(root, name), join(floorRoot, name));

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const gameServer = await serve(root);
const floorServer = await serve(floorRoot);
const session = await launch();
try {
  const readyMs = (tab) => tab.waitForSelector('html[data-ready="true"]', { timeout: 30000 })
    .then(() => tab.evaluate(() => performance.getEntriesByName('dorviks-ready')[0].startTime));
  // From navigation to ready, by the page's own clock; a new page each time, nothing cached and
  // no worker: a first visit.
  async function firstVisit(url) {
    const tab = await session.browser.newPage();
    await tab.setCacheEnabled(false);
    await tab.setBypassServiceWorker(true);
    await tab.goto(url, { waitUntil: 'load' });
    const ms = await readyMs(tab);
    await tab.close();
    return ms;
  }
  await firstVisit(gameServer.url);
  await firstVisit(floorServer.url);
  const game = [], floor = [];
  for (let i = 0; i < runs; i++) {
    game.push(await firstVisit(gameServer.url));
    floor.push(await firstVisit(floorServer.url));
  }
  const g = median(game), f = median(floor);
  console.log(`ready to play, first visit: game ${g.toFixed(1)} ms, pictures alone ${f.toFixed(1)} ms (medians of ${runs}, alternating)`);
  console.log(`ratio ready, game / pictures alone: ${(g / f).toFixed(3)} (target at most 1.25)`);

  // A repeat visit: the game from its offline worker, against a plain reload of the pictures
  // alone, which the browser's cache and the server's answers of "unchanged" serve.
  const gameTab = await session.browser.newPage();
  await gameTab.goto(gameServer.url, { waitUntil: 'load' });
  await gameTab.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
  const floorTab = await session.browser.newPage();
  await floorTab.goto(floorServer.url, { waitUntil: 'load' });
  // A tab in the background draws no frames: each is brought to the front for its reload.
  const reload = async (tab) => {
    await tab.bringToFront();
    await tab.reload({ waitUntil: 'load' });
    return readyMs(tab);
  };
  await reload(gameTab);
  await reload(floorTab);
  const repeat = [], plain = [];
  for (let i = 0; i < runs; i++) {
    repeat.push(await reload(gameTab));
    plain.push(await reload(floorTab));
  }
  if (!await gameTab.evaluate(() => navigator.serviceWorker.controller !== null))
    throw new Error('no worker served the repeat visits');
  const r = median(repeat), p = median(plain);
  console.log(`ready to play, repeat visit: game with its worker ${r.toFixed(1)} ms, pictures alone reloaded ${p.toFixed(1)} ms (medians of ${runs}, alternating)`);
  console.log(`ratio repeat visit, game with its worker / pictures alone reloaded: ${(r / p).toFixed(3)} (target at most 1.3)`);
  await gameTab.close();
  await floorTab.close();

  // One crossing (a monster marked, then the boat) through the buttons' click: the time of the
  // two handlers, and of the style, layout and paint of the frame that shows it, without the wait
  // for that frame; first after 100 crossings, then after 30 000.
  const tab = await session.browser.newPage();
  await tab.setBypassServiceWorker(true);
  await tab.setViewport({ width: 520, height: 600 });
  await tab.goto(gameServer.url, { waitUntil: 'load' });
  await tab.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  const timed = (count, samples) => tab.evaluate(async (count, samples) => {
    const piece = document.querySelector('button[data-piece="3"]');
    const boat = document.querySelector('button[data-control="lblLodka"]');
    // The rendering of a frame runs after its animation callbacks, in the same task; a timer set
    // in the first callback runs after all of them and after the rendering. That callback is
    // asked for before the clicks, so that the page's own callbacks are counted.
    const crossing = () => new Promise((resolve) => {
      let handlers = 0;
      requestAnimationFrame(() => {
        const t = performance.now();
        setTimeout(() => resolve(handlers + performance.now() - t));
      });
      const t0 = performance.now();
      piece.click();
      boat.click();
      handlers = performance.now() - t0;
    });
    const frame = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r)));
    // The crossings made so far: one line each.
    const crossings = () => (DorviksView.logText().match(/\r\n/g) ?? []).length;
    for (let i = crossings(); i < count; i++) {
      piece.click();
      boat.click();
    }
    await frame();
    const times = [];
    for (let i = 0; i < samples; i++)
      times.push(await crossing());
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(times.length / 2)], crossings: crossings() };
  }, count, samples);
  const short = await timed(100, 41);
  const long = await timed(30000, 41);
  console.log(`one crossing: after ${short.crossings - 41} ${short.median.toFixed(3)} ms, after ${long.crossings - 41} ${long.median.toFixed(3)} ms (medians of 41: handlers and the frame's rendering)`);
  console.log(`ratio one crossing, after 30 000 / after 100: ${(long.median / short.median).toFixed(3)} (target at most 1.5)`);
  await tab.close();
} finally {
  await session.close();
  await gameServer.close();
  await floorServer.close();
  rmSync(root, { recursive: true, force: true });
  rmSync(floorRoot, { recursive: true, force: true });
}
