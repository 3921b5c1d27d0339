// The whole board in every viewport down to 320 x 320 CSS px, portrait or landscape: every
// control's box, and the OK of every box, inside the viewport with no scrolling, and the shortest
// solution played by taps (or clicks, in a desktop window or where the engine's driver has no
// touch screen), in the engine that DORVIKS_BROWSER names.
// Usage: node fit.mjs BUILD_DIR [SHOT_DIR]
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Checks, boardFrame, boxClosed, openGame, playSolution, start, until } from './lib.mjs';

const [buildDir = 'build/web', shotDir] = process.argv.slice(2);
if (shotDir)
  mkdirSync(shotDir, { recursive: true });
const checks = new Checks();
const errors = [];
const session = await start(buildDir);

const Phone = { deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const Viewports = [
  { name: 'phone-landscape', viewport: { width: 740, height: 360, isLandscape: true, ...Phone } },
  { name: 'phone-portrait', viewport: { width: 360, height: 740, ...Phone } },
  { name: 'low-window', viewport: { width: 1280, height: 400 } },
  { name: 'smallest', viewport: { width: 320, height: 320, ...Phone } },
];

// The controls a player may need, with the parts of their boxes that lie outside the viewport.
async function outside(page) {
  const { own } = await boardFrame(page);
  return page.evaluate((own) => {
    const root = document.documentElement;
    const controls = [...document.querySelectorAll('#board button, #board .log')];
    if (document.getElementById('box').open)
      controls.push(document.getElementById('box-ok'));
    // What the board shows of a control: the help button reaches one pixel past the window's edge,
    // which cuts it off as a window does.
    // In the viewport's pixels, also where the engine gives a zoomed element's box in its own.
    const box = (e) => {
      const r = e.getBoundingClientRect();
      const k = e.closest('#board') ? own : 1;
      return { left: r.left * k, top: r.top * k, right: r.right * k, bottom: r.bottom * k };
    };
    const b = box(document.getElementById('board'));
    const shown = (e) => {
      const r = box(e);
      if (!e.closest('#board'))
        return r;
      return { left: Math.max(r.left, b.left), top: Math.max(r.top, b.top), right: Math.min(r.right, b.right), bottom: Math.min(r.bottom, b.bottom) };
    };
    const out = controls.map((e) => ({ name: e.dataset.control ?? e.id ?? e.className, r: shown(e) }))
      .filter(({ r }) => r.left < 0 || r.top < 0 || r.right > root.clientWidth || r.bottom > root.clientHeight)
      .map(({ name, r }) => `${name} at ${Math.round(r.left)},${Math.round(r.top)} to ${Math.round(r.right)},${Math.round(r.bottom)}`);
    if (root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight)
      out.push(`the page scrolls: ${root.scrollWidth} x ${root.scrollHeight}`);
    return out;
  }, own);
}

for (const { name, viewport } of Viewports) {
  const where = `${name} ${viewport.width} x ${viewport.height}`;
  const page = await openGame(session, { viewport, errors });
  const found = new Set();
  const check = async (p) => (await outside(p)).forEach((o) => found.add(o));
  await check(page);
  if (shotDir)
    writeFileSync(join(shotDir, `fit-${name}.png`), await page.screenshot());
  // The help box, the longest of them.
  const help = await (await page.$('button[data-control="cmdHelp"]')).boundingBox();
  const touch = viewport.hasTouch && session.touch;
  if (touch)
    await page.touchscreen.tap(help.x + help.width / 2, help.y + help.height / 2);
  else
    await page.mouse.click(help.x + help.width / 2, help.y + help.height / 2);
  if (checks.ok(await until(() => page.evaluate(() => document.getElementById('box').open)), `${where}: help opens`)) {
    await check(page);
    if (shotDir)
      writeFileSync(join(shotDir, `fit-${name}-help.png`), await page.screenshot());
    await page.keyboard.press('Enter');
    await boxClosed(page);
  }
  checks.equal(await playSolution(page, { touch, check }), null,
    `${where}: the shortest solution played by ${touch ? 'taps' : 'clicks'}`);
  checks.equal([...found], [], `${where}: controls outside the viewport`);
  await page.close();
}

await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web fit');
