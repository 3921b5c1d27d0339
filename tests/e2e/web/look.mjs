// How the page looks: the board's size and place, its pictures against the browser's own decoding
// of the same files, crisp at every density, grown by whole device pixels on a large screen, a
// phone's width, a board that never scrolls inside its frame, and only Russian for a player.
// Usage: node look.mjs BUILD_DIR [SHOT_DIR]
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { Checks, loadScenarios, openGame, start, until } from './lib.mjs';

const [buildDir = 'build/web', shotDir] = process.argv.slice(2);
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const { places } = loadScenarios();
if (shotDir)
  mkdirSync(shotDir, { recursive: true });

const Board = { width: 371, height: 446 };
// The log stands from here down; its text and scroll bar are the browser's, not the game's pictures.
const LogTop = 340;

function shot(name, bytes) {
  if (shotDir)
    writeFileSync(join(shotDir, `${name}.png`), bytes);
}

// Everything a player can read on the page, tool tips and picture texts included.
function playerTexts(page) {
  return page.evaluate(() => {
    const texts = [document.title];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode())
      if (n.parentElement.checkVisibility() && n.textContent.trim())
        texts.push(n.textContent);
    for (const e of document.querySelectorAll('[title], [alt], [aria-label]'))
      texts.push(e.title, e.alt, e.getAttribute('aria-label'));
    return texts.filter(Boolean);
  });
}

// The game's own words that are not Russian, and the box's button as the desktop names it.
const Allowed = ['The Dorviks', 'Planet Express', 'Help', 'with best regards', 'Harlun', 'https://dorviks.example.org',
  'OK'];
function checkRussian(texts, where) {
  for (const text of texts) {
    const rest = Allowed.reduce((t, a) => t.split(a).join(''), text);
    checks.ok(!/[A-Za-z]/.test(rest), `${where}: "${text}" is Russian`);
  }
}

// Compares the board as the screen shows it with a board composed from the browser's own decoding
// of the picture files: the ground at natural size, the river stretched, the first image of each
// icon with its mask. Every device pixel must match the picture pixel under it or a neighbour
// (nearest-neighbour scaling may round either way), within a little for the JPEG ground. Smoothed
// scaling mixes neighbours and fails; at a whole density every picture pixel must be a solid block.
// `dpr` is the device pixels per layout pixel: the density times the board's zoom.
async function comparePixels(page, dpr, png) {
  return page.evaluate(async (pngBase64, dpr, logTop) => {
    const bitmap = async (url, options) => createImageBitmap(await (await fetch(url)).blob(), options);
    const board = document.getElementById('board');
    const w = board.offsetWidth;
    const ref = new OffscreenCanvas(w, logTop);
    const g = ref.getContext('2d', { willReadFrequently: true });
    g.imageSmoothingEnabled = false;
    g.drawImage(await bitmap(board.querySelector('img.ground').getAttribute('src')), 0, 0);
    const river = board.querySelector('img.image');
    g.drawImage(await bitmap(river.getAttribute('src')), river.offsetLeft, river.offsetTop, river.offsetWidth,
      river.offsetHeight);
    const icons = { lblLodka: 'boat.ico', cmdHelp: 'help.ico' };
    for (const b of board.querySelectorAll('button[data-control]')) {
      const file = b.dataset.piece !== undefined ? `piece${b.dataset.piece}.ico` : icons[b.dataset.control];
      g.drawImage(await bitmap(document.querySelector(`link[data-picture="${file}"]`).href), b.offsetLeft, b.offsetTop);
      // A marked piece keeps its picture inside a frame one pixel wide.
      if (b.classList.contains('bordered')) {
        g.strokeStyle = getComputedStyle(b, '::after').borderTopColor;
        g.lineWidth = 1;
        g.strokeRect(b.offsetLeft + 0.5, b.offsetTop + 0.5, b.offsetWidth - 1, b.offsetHeight - 1);
      }
    }
    const want = g.getImageData(0, 0, w, logTop).data;
    // The river's own pixels: stretched by a ratio of no whole number, each device pixel shows the
    // river pixel under its centre (or a neighbour, for the rounding).
    const water = await bitmap(river.getAttribute('src'));
    const wc = new OffscreenCanvas(water.width, water.height).getContext('2d', { willReadFrequently: true });
    wc.drawImage(water, 0, 0);
    const waterPixels = wc.getImageData(0, 0, water.width, water.height).data;
    const r = { x: river.offsetLeft * dpr, y: river.offsetTop * dpr, w: river.offsetWidth * dpr, h: river.offsetHeight * dpr };
    // Decoded from its bytes: the page's policy lets it fetch nothing but its own files.
    const shot = new Blob([Uint8Array.from(atob(pngBase64), (c) => c.charCodeAt(0))], { type: 'image/png' });
    const shown = await createImageBitmap(shot, { colorSpaceConversion: 'none' });
    const c = new OffscreenCanvas(shown.width, shown.height).getContext('2d', { willReadFrequently: true });
    c.drawImage(shown, 0, 0);
    const got = c.getImageData(0, 0, shown.width, shown.height).data;
    const Tolerance = 10;
    const near = (i, pixels, j) => Math.abs(got[i] - pixels[j]) <= Tolerance
      && Math.abs(got[i + 1] - pixels[j + 1]) <= Tolerance && Math.abs(got[i + 2] - pixels[j + 2]) <= Tolerance;
    // Whether the pixel matches one of the 3 x 3 pixels of a picture around (sx, sy).
    const around = (i, pixels, pw, ph, sx, sy) => {
      for (let dy = -1; dy <= 1; dy++)
        for (let dx = -1; dx <= 1; dx++) {
          const nx = sx + dx, ny = sy + dy;
          if (nx >= 0 && ny >= 0 && nx < pw && ny < ph && near(i, pixels, 4 * (ny * pw + nx)))
            return true;
        }
      return false;
    };
    const bad = [];
    let mismatched = 0;
    let blocksBroken = 0;
    // A device pixel cut by the board's edge shows part of the page around it.
    const width = Math.floor(w * dpr), height = Math.floor(logTop * dpr);
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = 4 * (y * shown.width + x);
        const inRiver = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        const sx = Math.floor((x + 0.5) / dpr), sy = Math.floor((y + 0.5) / dpr);
        const match = inRiver
          ? around(i, waterPixels, water.width, water.height, Math.floor((x - r.x + 0.5) * water.width / r.w),
            Math.floor((y - r.y + 0.5) * water.height / r.h))
          : around(i, want, w, logTop, sx, sy);
        if (!match) {
          mismatched += 1;
          if (bad.length < 3)
            bad.push({ x, y, inRiver, got: Array.from(got.slice(i, i + 3)) });
        }
        // At a whole density each pixel of a picture shown at its natural size is a dpr x dpr
        // block of one colour.
        if (!inRiver && Number.isInteger(dpr) && (x % dpr || y % dpr)) {
          const j = 4 * ((y - (y % dpr)) * shown.width + (x - (x % dpr)));
          if (got[i] !== got[j] || got[i + 1] !== got[j + 1] || got[i + 2] !== got[j + 2])
            blocksBroken += 1;
        }
      }
    }
    return { size: [shown.width, shown.height], mismatched, examples: bad, blocksBroken };
  }, Buffer.from(png).toString('base64'), dpr, LogTop);
}

const boardRect = (page) => page.evaluate(() => {
  const r = document.getElementById('board').getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
});

// The board at each density: its place and size, and its pictures pixel for pixel. The viewport
// leaves whole device pixels around the centred board at every density, and no room to grow.
// A marked piece is framed, its picture unchanged.
for (const { dpr, mark } of [{ dpr: 1 }, { dpr: 1.5 }, { dpr: 2 }, { dpr: 1, mark: 3 }, { dpr: 2, mark: 0 }]) {
  const viewport = { width: Board.width + 200, height: Board.height + 120, deviceScaleFactor: dpr };
  const page = await openGame(session, { viewport, errors });
  const where = `density ${dpr}${mark === undefined ? '' : `, piece ${mark} marked`}`;
  if (mark !== undefined) {
    const p = places.pieces[mark].left;
    await page.mouse.click(100 + p.x + 0.5, 60 + p.y + 0.5);
    checks.ok(await page.evaluate((i) => document.querySelector(`button[data-piece="${i}"]`).classList.contains('bordered'), mark),
      `${where}: the piece shows its mark`);
  }
  const rect = await boardRect(page);
  checks.equal(rect, { x: 100, y: 60, ...Board }, `${where}: the board is 371 x 446 and centred`);
  checks.equal(await page.title(), 'The Dorviks', `${where}: the page's title`);
  shot(`board-${dpr}${mark === undefined ? '' : `-marked${mark}`}`, await page.screenshot({ clip: { x: rect.x, y: rect.y, ...Board } }));
  const png = await page.screenshot({ clip: { x: rect.x, y: rect.y, width: Board.width, height: LogTop } });
  const result = await comparePixels(page, dpr, png);
  checks.ok([Board.width, LogTop].every((n, k) => Math.abs(result.size[k] - n * dpr) < 1),
    `${where}: the screenshot is the board at this density (${result.size})`);
  checks.equal(result.mismatched, 0, `${where}: pixels unlike the pictures (first: ${JSON.stringify(result.examples)})`);
  checks.equal(result.blocksBroken, 0, `${where}: pixels that blur a picture pixel's block`);
  await page.close();
}

// A large screen: the board grows by the largest whole factor that fits, centred, every picture
// pixel a sharp square of pixels; with room for less than twice its size it keeps its own.
for (const { width, height, dpr, zoom } of [
  { width: 2560, height: 1440, dpr: 1, zoom: 3 },
  { width: 1920, height: 1080, dpr: 1, zoom: 2 },
  { width: 1920, height: 1080, dpr: 2, zoom: 2 },
  { width: 1280, height: 800, dpr: 2, zoom: 1 },
]) {
  const where = `${width} x ${height} at density ${dpr}`;
  const page = await openGame(session, { viewport: { width, height, deviceScaleFactor: dpr }, errors });
  const rect = await boardRect(page);
  const size = { width: Board.width * zoom, height: Board.height * zoom };
  const near = (a, b) => Math.abs(a - b) < 0.01;
  checks.ok(near(rect.width, size.width) && near(rect.height, size.height)
    && near(rect.x, (width - size.width) / 2) && near(rect.y, (height - size.height) / 2),
  `${where}: the board is ${size.width} x ${size.height}, centred (${JSON.stringify(rect)})`);
  const clip = { x: rect.x, y: rect.y, width: size.width, height: LogTop * zoom };
  const png = await page.screenshot({ clip });
  shot(`board-${width}x${height}-${dpr}`, png);
  const result = await comparePixels(page, zoom * dpr, png);
  checks.equal(result.mismatched, 0, `${where}: pixels unlike the pictures (first: ${JSON.stringify(result.examples)})`);
  checks.equal(result.blocksBroken, 0, `${where}: pixels that blur a picture pixel's block`);
  // The player plays on the grown board: a click on a piece marks it.
  const p = places.pieces[3].left;
  await page.mouse.click(rect.x + (p.x + 0.5) * zoom, rect.y + (p.y + 0.5) * zoom);
  checks.ok(await until(() => page.evaluate(() => document.querySelector('button[data-piece="3"]').classList.contains('bordered'))),
    `${where}: a click on the grown board marks the piece under it`);
  await page.close();
}

// A screen reader that brings each control into view, as it does when it moves to one: the board
// never scrolls inside its frame, and every control stays where the player sees it.
{
  const page = await openGame(session, { errors });
  const seen = () => page.evaluate(() => ({
    scroll: [document.getElementById('board').scrollLeft, document.getElementById('board').scrollTop],
    places: Array.from(document.querySelectorAll('#board button'), (b) => {
      const r = b.getBoundingClientRect();
      return [b.dataset.control, b.dataset.piece, Math.round(r.x), Math.round(r.y)].join(' ');
    }),
  }));
  const before = await seen();
  for (const control of ['[data-piece="0"]', '[data-piece="5"]', '[data-control="lblLodka"]', '[data-control="cmdHelp"]']) {
    await page.evaluate((c) => {
      const b = document.querySelector(`#board button${c}`);
      b.focus();
      b.scrollIntoView({ block: 'end', inline: 'end' });
    }, control);
    checks.equal(await seen(), before, `brought into view, ${control}: the board does not scroll`);
  }
  await page.close();
}

// An odd window: still centred, to the half pixel.
{
  const page = await openGame(session, { viewport: { width: 1001, height: 777 }, errors });
  const rect = await page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  checks.equal(rect, { x: (1001 - 371) / 2, y: (777 - 446) / 2, ...Board }, 'wide window: the board is centred');
  await page.close();
}

// A phone 360 CSS pixels wide: the board shrinks to its width, nothing scrolls sideways, and every
// text is Russian, with the help box open too.
{
  const phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const page = await openGame(session, { viewport: phone, errors });
  const fit = await page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return { left: r.left, right: r.right, scrollWidth: document.documentElement.scrollWidth, innerWidth };
  });
  checks.ok(fit.left >= 0 && fit.right <= 360 && fit.right - fit.left > 350, `phone: the board fits its width (${JSON.stringify(fit)})`);
  checks.ok(fit.scrollWidth <= fit.innerWidth, `phone: no sideways scrolling (${JSON.stringify(fit)})`);
  shot('phone', await page.screenshot());
  checkRussian(await playerTexts(page), 'phone');
  const help = await (await page.$('button[data-control="cmdHelp"]')).boundingBox();
  await page.touchscreen.tap(help.x + help.width / 2, help.y + help.height / 2);
  await page.waitForSelector('#box[open]', { timeout: 10000 });
  const box = await page.evaluate(() => {
    const r = document.getElementById('box').getBoundingClientRect();
    return { left: r.left, right: r.right, scrollWidth: document.documentElement.scrollWidth };
  });
  checks.ok(box.left >= 0 && box.right <= 360 && box.scrollWidth <= 360, `phone: the help box fits (${JSON.stringify(box)})`);
  shot('phone-help', await page.screenshot());
  checkRussian(await playerTexts(page), 'phone with help open');
  await page.close();
}

await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web look');
