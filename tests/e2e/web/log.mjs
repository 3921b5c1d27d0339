// The move log as a text box: it has the focus from the start and keeps it through clicks and
// taps on the board; select all and copy there give exactly the log's text, its line breaks
// included, across the blocks of its view and after its first lines have left it, and nothing of
// the page around it; after the player has put the caret anywhere in it, each crossing puts the
// caret after the last character again.
// Usage: node log.mjs BUILD_DIR
import { boardPoints, Checks, loadScenarios, openGame, start, until } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const { places } = loadScenarios();

const page = await openGame(session, { errors });
await page.browserContext().overridePermissions(session.url, ['clipboard-read', 'clipboard-sanitized-write']);
const at = await boardPoints(page);

const logHasFocus = () => page.evaluate(() => document.activeElement === document.querySelector('#board .log'));
checks.ok(await logHasFocus(), 'the log has the focus at the start');

// Monster 1 across and back, by real clicks; `count` crossings.
let crossings = 0;
async function cross(count) {
  for (let n = 0; n < count; n++) {
    const right = crossings % 2 === 1;
    const piece = at(places.pieces[3][right ? 'right' : 'left']);
    const boat = at(places.boat[right ? 'right' : 'left']);
    await page.mouse.click(piece.x, piece.y);
    await page.mouse.click(boat.x, boat.y);
    crossings += 1;
  }
  await until(() => page.evaluate((n) => DorviksView.logText().split('\r\n').length === n + 1, crossings));
}

// The same by the buttons' own clicks, for the long runs.
async function crossFast(count) {
  await page.evaluate((from, count) => {
    const piece = document.querySelector('button[data-piece="3"]');
    const boat = document.querySelector('button[data-control="lblLodka"]');
    for (let n = 0; n < count; n++) {
      piece.click();
      boat.click();
    }
  }, crossings, count);
  crossings += count;
}

// What the view must hold: the Text's last lines, as many as the view shows, parted by LF.
async function expectedView() {
  return page.evaluate(() => {
    const lines = DorviksView.logText().split('\r\n');
    const shown = document.querySelectorAll('#board .log .block');
    const count = Array.from(shown, (b) => b.textContent.split('\n').length).reduce((a, b) => a + b, 0);
    return lines.slice(-count).join('\n');
  });
}

async function copyAll() {
  await page.evaluate(() => navigator.clipboard.writeText('nothing copied'));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  return page.evaluate(() => navigator.clipboard.readText());
}

// Whether the caret stands after the log's last character.
const caretAtEnd = () => page.evaluate(() => {
  const s = getSelection();
  const box = document.querySelector('#board .log');
  const last = box.lastElementChild.firstChild;
  return { collapsed: s.isCollapsed, atEnd: s.focusNode === last && s.focusOffset === last.length };
});

await cross(1);
checks.ok(await logHasFocus(), 'the log keeps the focus through clicks on the board');
checks.equal(await copyAll(), 'Монстр 1 ->\n', 'a copy of the log after one crossing');

// Through the view's first block boundary: 63 crossings fill its first 64 lines, the caret's
// empty line among them; 64 start the next block.
for (const total of [63, 64, 65]) {
  await crossFast(total - crossings);
  checks.equal(await copyAll(), await expectedView(), `a copy of the log after ${total} crossings`);
}

// Part of it, from inside the first block to inside the second: the break between them copied.
{
  await page.evaluate(() => {
    const blocks = document.querySelectorAll('#board .log .block');
    const range = document.createRange();
    range.setStart(blocks[0].firstChild, blocks[0].firstChild.length - 5);
    range.setEnd(blocks[1].firstChild, 4);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await page.evaluate(() => navigator.clipboard.writeText('nothing copied'));
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyC');
  await page.keyboard.up('Control');
  const view = await expectedView();
  const first = view.split('\n').slice(0, 64).join('\n').length;
  checks.equal(await page.evaluate(() => navigator.clipboard.readText()), view.slice(first - 5, first + 1 + 4),
    'a copy of part of the log across two blocks');
}

// The caret put near the top of the log by a click, then a crossing by mouse.
const logBox = await (await page.$('#board .log')).boundingBox();
await page.mouse.click(logBox.x + 20, logBox.y + 5);
checks.ok(!(await caretAtEnd()).atEnd, 'a click near the top of the log puts the caret there');
await cross(1);
checks.equal(await caretAtEnd(), { collapsed: true, atEnd: true }, 'a crossing puts the caret after the last character');
await crossFast(1);
checks.equal(await caretAtEnd(), { collapsed: true, atEnd: true }, 'and so does the next');

// After many crossings, the view's first lines dropped a block's worth at a time.
for (const total of [1100, 1163]) {
  await crossFast(total - crossings);
  const copied = await copyAll();
  const expected = await expectedView();
  checks.ok(copied === expected, `a copy of the log after ${total} crossings is its text `
    + `(${copied.length} characters copied, ${expected.length} expected; ends ${JSON.stringify(copied.slice(-30))})`);
  checks.ok(!copied.includes('—'), `after ${total} crossings the copy holds no announcement`);
}

// A finger on a phone: the log keeps the focus too.
{
  const phone = await openGame(session, { errors, viewport: { width: 400, height: 700, hasTouch: true, isMobile: true } });
  const r = await phone.evaluate(() => {
    const b = document.getElementById('board').getBoundingClientRect();
    return { left: b.left, top: b.top, zoom: b.width / document.getElementById('board').offsetWidth };
  });
  const p = places.pieces[3].left;
  await phone.touchscreen.tap(r.left + (p.x + 0.5) * r.zoom, r.top + (p.y + 0.5) * r.zoom);
  await until(() => phone.evaluate(() => document.querySelector('button[data-piece="3"]').getAttribute('aria-pressed') === 'true'));
  checks.ok(await phone.evaluate(() => document.activeElement === document.querySelector('#board .log')),
    'the log keeps the focus through a tap on a piece');
  await phone.close();
}

await page.close();
await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web log');
