// When the game cannot start, the page says so in Russian instead of staying blank, in the engine
// that DORVIKS_BROWSER names: with scripts off, with its code or its style missing or damaged on
// the server (only after it has started once more from the server alone), and opened from a
// file where the engine refuses such a page its code; where the engine does not, the game plays.
// Usage: node trouble.mjs PAGE_DIR [SHOT_DIR]
import { cpSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Checks, Engine, launch, playSolution, servedName, sleep, until } from './lib.mjs';
import { serve } from './server.mjs';

const [pageDir = 'build/web/page', shotDir] = process.argv.slice(2);
if (shotDir)
  mkdirSync(shotDir, { recursive: true });
const checks = new Checks();
const root = resolve(pageDir);

// Whether the engine lets a page from a file load its code: Firefox alone does.
const FileLoadsCode = { chromium: false, firefox: true, webkit: false };
const Failed = /Игра не смогла запуститься/;

// Each case a copy of the page with one file changed on the server, or none.
const Cases = [
  { name: 'scripts off', scripts: false, says: /Для игры нужен JavaScript/ },
  { name: 'opened from a file', file: true, says: FileLoadsCode[Engine] ? null : /Игру нельзя открыть как файл/ },
  { name: 'dorviks.js missing', change: { 'dorviks.js': null }, says: Failed },
  { name: 'dorviks.wasm missing', change: { 'dorviks.wasm': null }, says: Failed },
  { name: 'dorviks.wasm damaged', change: { 'dorviks.wasm': 'not a module' }, says: Failed },
  { name: 'page.css missing', change: { 'page.css': null }, says: Failed },
];

const sessions = {};
const browserFor = async (scripts) => (sessions[scripts] ??= await launch({ workers: false, scripts }));

for (const c of Cases) {
  let served = null;
  let folder = null;
  const asked = [];
  if (!c.file) {
    folder = mkdtempSync(join(tmpdir(), 'dorviks-trouble-'));
    cpSync(root, folder, { recursive: true });
    for (const [file, content] of Object.entries(c.change ?? {})) {
      const name = join(folder, servedName(folder, file));
      if (content === null)
        rmSync(name);
      else
        writeFileSync(name, content);
    }
    served = await serve(folder, 0, { seen: (method, url) => asked.push(url) });
  }
  const { browser } = await browserFor(c.scripts !== false);
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 640 });
  await page.goto(c.file ? pathToFileURL(join(root, 'index.html')).href : served.url, { waitUntil: 'load' });
  // What the player sees: a box of the page's own with text, or the board.
  const seen = () => page.evaluate(() => {
    const shown = [...document.querySelectorAll('.trouble')].filter((e) => e.getClientRects().length > 0);
    return { text: shown.map((e) => e.innerText).join('\n'), board: document.getElementById('board').getBoundingClientRect().width > 0,
      ready: document.documentElement.dataset.ready === 'true' };
  }).catch(() => ({ text: '', board: false, ready: false }));
  await until(async () => { const s = await seen(); return s.ready || (c.says?.test(s.text) ?? false); }, 15000);
  // A board that comes up after the page has told the player would do so once the page has loaded.
  if (c.says) {
    await until(() => page.evaluate(() => document.readyState === 'complete').catch(() => false), 5000);
    await sleep(200);
  }
  const state = await seen();
  if (c.says) {
    checks.ok(c.says.test(state.text), `${c.name}: the page says ${c.says} (it shows "${state.text}")`);
    checks.equal([state.board, state.ready], [false, false], `${c.name}: no board, and the page never counts as ready`);
  } else {
    checks.equal([state.text, state.ready], ['', true], `${c.name}: the game starts, with nothing to tell`);
    checks.equal(await playSolution(page).catch((e) => e.message), null, `${c.name}: the shortest solution plays`);
  }
  // A failed start is tried once more from the server before the player is told.
  if (c.change)
    checks.equal(asked.filter((url) => url === '/').length, 2, `${c.name}: the page is asked for twice`);
  // What the page's head gives before any script: the window's icon and a description.
  checks.equal(await page.evaluate(() => [/^piece0\.[0-9a-f]{16}\.ico$/.test(document.querySelector('link[rel=icon]')?.getAttribute('href')),
    document.querySelector('meta[name=description]')?.content.length > 0]), [true, true],
  `${c.name}: the icon and the description from the page's head`);
  if (shotDir)
    writeFileSync(join(shotDir, `trouble-${Engine}-${c.name.replace(/\W+/g, '-')}.png`), await page.screenshot());
  await page.close();
  await served?.close();
  if (folder)
    rmSync(folder, { recursive: true, force: true });
}

for (const s of Object.values(sessions))
  await s.close();
checks.finish(`web trouble messages (${Engine})`);
