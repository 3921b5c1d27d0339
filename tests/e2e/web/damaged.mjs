// Pictures that arrive damaged: each in turn answered with status 200 but cut short, empty, or a
// host's HTML page in its place. The board must have all its controls and show the damaged
// picture exactly as a missing one (answered 404), the shortest solution must play, and no
// error may reach the page.
// Usage: node damaged.mjs BUILD_DIR
import { readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Checks, openGame, playSolution, start } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const session = await start(buildDir);

const html = readFileSync(join(resolve(buildDir), 'index.html'), 'utf8');
// Each picture by the name the game knows it by, and the address the page fetches it from.
const Addresses = new Map(Array.from(html.matchAll(/href="([^"]+)"[^>]*data-picture="([^"]+)"/g), (m) => [m[2], m[1]]));
const Pictures = [...Addresses.keys()];
const ErrorPage = '<!DOCTYPE html><html><head><title>Not here</title></head><body><h1>Not here</h1></body></html>';
// Cut in the middle of what the page draws: for an icon its first image, else the whole file.
function cut(file) {
  const bytes = readFileSync(file);
  if (!file.endsWith('.ico'))
    return bytes.subarray(0, bytes.length >> 1);
  return bytes.subarray(0, bytes.readUInt32LE(18) + (bytes.readUInt32LE(14) >> 1));
}
const Damages = {
  truncated: (file) => ({ contentType: 'application/octet-stream', body: cut(file) }),
  empty: () => ({ contentType: 'application/octet-stream', body: Buffer.alloc(0) }),
  html: () => ({ contentType: 'text/html; charset=utf-8', body: Buffer.from(ErrorPage) }),
  missing: () => ({ status: 404, contentType: 'text/plain', body: Buffer.from('not found') }),
};

// The page with one picture answered as `damage`; the others come from the server.
function answering(picture, damage) {
  return async (page) => {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (new URL(request.url()).pathname !== '/' + Addresses.get(picture))
        return request.continue();
      const answer = Damages[damage](join(resolve(buildDir), Addresses.get(picture)));
      return request.respond({ status: 200, headers: { 'Cache-Control': 'no-store' }, ...answer });
    });
  };
}

const Controls = {
  pieces: 'button[data-piece]', boat: 'button[data-control="lblLodka"]', help: 'button[data-control="cmdHelp"]',
  river: 'img.image', log: '.log', lines: '.shape', ground: 'img.ground',
};
const Expected = { pieces: 6, boat: 1, help: 1, river: 1, log: 1, lines: 2, ground: 1 };

async function board(page) {
  return page.evaluate((controls) => Object.fromEntries(Object.entries(controls)
    .map(([name, selector]) => [name, document.querySelectorAll(`#board ${selector}`).length])), Controls);
}

// The board above the log: the pictures. The log's scroll bar is drawn when the browser gets to
// it, which has nothing to do with the pictures.
async function look(page) {
  const clip = await page.evaluate(() => {
    const board = document.getElementById('board').getBoundingClientRect();
    const log = document.querySelector('.log').getBoundingClientRect();
    return { x: board.left, y: board.top, width: board.width, height: log.top - board.top };
  });
  return page.screenshot({ clip });
}

for (const picture of Pictures) {
  const missingPage = await openGame(session, { errors: [], prepare: answering(picture, 'missing') });
  const missingLook = await look(missingPage);
  await missingPage.close();
  for (const damage of ['truncated', 'empty', 'html']) {
    const where = `${picture} ${damage}`;
    const errors = [];
    let page;
    try {
      page = await openGame(session, { errors, prepare: answering(picture, damage) });
    } catch (e) {
      // A board that never gets ready would make every later case wait as long: the run ends here.
      checks.failures.push(`${where}: ${e.message}`, ...errors.map((error) => `${where}: ${error}`));
      await session.close();
      checks.finish('web damaged pictures');
      process.exit();
    }
    checks.equal(await board(page), Expected, `${where}: the board's controls`);
    // A browser shows what came of a JPEG or a bitmap cut short; an icon cut short is refused whole.
    const refused = damage !== 'truncated' || picture.endsWith('.ico');
    if (refused) {
      checks.equal(await page.evaluate(() => document.querySelectorAll('#board .missing').length), 1,
        `${where}: one control shows a missing picture`);
      const damagedLook = await look(page);
      if (!checks.ok(missingLook.equals(damagedLook), `${where}: shown exactly as when the picture is missing`) && process.env.DORVIKS_DUMP) {
        writeFileSync(`${process.env.DORVIKS_DUMP}/${picture}-${damage}-missing.png`, missingLook);
        writeFileSync(`${process.env.DORVIKS_DUMP}/${picture}-${damage}.png`, damagedLook);
      }
    }
    checks.equal(await playSolution(page), null, `${where}: the shortest solution plays`);
    await page.close();
    for (const e of errors)
      checks.failures.push(`${where}: ${e}`);
  }
}

await session.close();
checks.finish('web damaged pictures');
