// When the game cannot start, the page says so in Russian instead of staying blank: with scripts
// off, opened from a file, and with its code missing or damaged.
// Usage: node trouble.mjs BUILD_DIR [SHOT_DIR]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Checks, start, until } from './lib.mjs';

const [buildDir = 'build/web', shotDir] = process.argv.slice(2);
if (shotDir)
  mkdirSync(shotDir, { recursive: true });
const checks = new Checks();
const session = await start(buildDir);

const Cases = [
  { name: 'scripts off', scripts: false, says: /Для игры нужен JavaScript/ },
  { name: 'opened from a file', file: true, says: /Игру нельзя открыть как файл/ },
  { name: 'dorviks.js missing', answer: { 'dorviks.js': { status: 404, body: '' } }, says: /Игра не смогла запуститься/ },
  { name: 'dorviks.wasm missing', answer: { 'dorviks.wasm': { status: 404, body: '' } }, says: /Игра не смогла запуститься/ },
  { name: 'dorviks.wasm damaged', answer: { 'dorviks.wasm': { status: 200, contentType: 'application/wasm', body: 'not a module' } },
    says: /Игра не смогла запуститься/ },
];

for (const c of Cases) {
  const page = await session.browser.newPage();
  await page.setBypassServiceWorker(true);
  await page.setViewport({ width: 360, height: 640 });
  if (c.scripts === false)
    await page.setJavaScriptEnabled(false);
  if (c.answer) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const answer = c.answer[new URL(request.url()).pathname.slice(1)];
      return answer ? request.respond(answer) : request.continue();
    });
  }
  await page.goto(c.file ? pathToFileURL(join(resolve(buildDir), 'index.html')).href : session.url, { waitUntil: 'load' });
  // The message the player sees: a box of the page's own with text, not the board.
  const seen = () => page.evaluate(() => {
    const shown = [...document.querySelectorAll('.trouble')].filter((e) => e.getClientRects().length > 0);
    return { text: shown.map((e) => e.innerText).join('\n'), board: document.getElementById('board').getBoundingClientRect().width > 0,
      ready: document.documentElement.dataset.ready === 'true' };
  });
  await until(async () => c.says.test((await seen()).text), 10000);
  const state = await seen();
  checks.ok(c.says.test(state.text), `${c.name}: the page says ${c.says} (it shows "${state.text}")`);
  checks.equal([state.board, state.ready], [false, false], `${c.name}: no board, and the page never counts as ready`);
  // What the page's head gives before any script: the window's icon and a description.
  checks.equal(await page.evaluate(() => [document.querySelector('link[rel=icon]')?.getAttribute('href'),
    document.querySelector('meta[name=description]')?.content.length > 0]), ['piece0.ico', true],
  `${c.name}: the icon and the description from the page's head`);
  if (shotDir)
    writeFileSync(join(shotDir, `trouble-${c.name.replace(/\W+/g, '-')}.png`), await page.screenshot());
  await page.close();
}

await session.close();
checks.finish('web trouble messages');
