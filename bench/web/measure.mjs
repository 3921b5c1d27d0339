// Times the page in one headless Chromium: navigation to a board that takes clicks against a page
// of the same pictures alone, and one crossing after a long game against one after a short one.
// Usage: node measure.mjs BUILD_DIR [RUNS]
import { copyFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { start } from '../../tests/e2e/web/lib.mjs';

const [buildDir = 'build/web', runsArg = '15'] = process.argv.slice(2);
const runs = Number(runsArg);
const build = resolve(buildDir);

// The page's files beside a page that shows only its pictures, from the same head and style; it
// counts as ready the way the game's page does: every picture decoded and one frame shown.
const root = mkdtempSync(join(tmpdir(), 'dorviks-bench-'));
for (const name of readdirSync(build))
  if (/\.(html|js|wasm|ico|jpg|bmp)$/.test(name))
    copyFileSync(join(build, name), join(root, name));
const page = readFileSync(join(build, 'index.html'), 'utf8');
const picturesOnly = page.replace(/<script src="dorviks\.js" defer><\/script>/, `<script>
addEventListener('DOMContentLoaded', () => {
  const board = document.getElementById('board');
  board.style.width = '371px';
  board.style.height = '446px';
  const shown = Array.from(document.querySelectorAll('link[data-picture]'), (link, i) => {
    const img = document.createElement('img');
    img.style.left = (i * 32) % 371 + 'px';
    img.style.top = '0px';
    board.appendChild(img);
    img.src = link.dataset.picture;
    return img.decode().catch(() => {});
  });
  Promise.all(shown).then(() => requestAnimationFrame(() => setTimeout(() => {
    document.documentElement.dataset.ready = 'true';
    performance.mark('dorviks-ready');
  })));
});
</script>`);
if (picturesOnly === page)
  throw new Error('the page has no script tag to take out');
writeFileSync(join(root, 'pictures.html'), picturesOnly);

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

const session = await start(root);
try {
  // From navigation to ready, by the page's own clock; a new page each time, nothing cached.
  async function readyAfter(path) {
    const tab = await session.browser.newPage();
    await tab.setCacheEnabled(false);
    await tab.goto(session.url + path, { waitUntil: 'load' });
    await tab.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
    const ms = await tab.evaluate(() => performance.getEntriesByName('dorviks-ready')[0].startTime);
    await tab.close();
    return ms;
  }
  await readyAfter('');
  await readyAfter('pictures.html');
  const game = [], floor = [];
  for (let i = 0; i < runs; i++) {
    game.push(await readyAfter(''));
    floor.push(await readyAfter('pictures.html'));
  }
  const g = median(game), f = median(floor);
  console.log(`ready to play: game ${g.toFixed(1)} ms, pictures alone ${f.toFixed(1)} ms (medians of ${runs}, alternating)`);
  console.log(`ratio ready, game / pictures alone: ${(g / f).toFixed(3)} (target at most 1.25)`);

  // One crossing (a monster marked, then the boat) through the buttons' click: the time of the
  // two handlers, and of the style, layout and paint of the frame that shows it, without the wait
  // for that frame; first after 100 crossings, then after 30 000.
  const tab = await session.browser.newPage();
  await tab.setViewport({ width: 520, height: 600 });
  await tab.goto(session.url, { waitUntil: 'load' });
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
  rmSync(root, { recursive: true, force: true });
}
