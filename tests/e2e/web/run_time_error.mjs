// A run-time error in a handler, forced through the page's test seam on the help button: the
// page tells the failure on the console, shows the Russian box of the error, marks the status
// the program ends with, and takes no input after it; the help never shows. Once the box is
// closed, the board says in Russian that the game has ended and how to start a new one, and a
// screen reader is told so.
// Usage: node run_time_error.mjs BUILD_DIR
import { boardPoints, Checks, loadScenarios, openGame, readState, start, until } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const { places } = loadScenarios();

const page = await openGame(session, { errors });
const at = await boardPoints(page);

await page.evaluate(() => Module._dorviks_arm_fault());
const help = at(places.help);
await page.mouse.click(help.x, help.y);
checks.ok(await until(() => page.evaluate(() => document.documentElement.dataset.ended === '70')),
  'the page tells status 70');
const state = await readState(page);
checks.equal(state.box, { title: 'Ошибка выполнения', prompt: 'Произошла ошибка выполнения, и игра будет закрыта.' },
  'the box of the error');
const signs = await page.evaluate(() => ['error', 'information'].map((c) =>
  getComputedStyle(document.querySelector(`#box svg.${c}`)).display !== 'none'));
checks.equal(signs, [true, false], 'the box shows the error sign, not the information');
const told = errors.filter((e) => e.startsWith('console: dorviks: run-time error: BorderStyle 2'));
checks.equal(told.length, 1, `the failure told once on the console (${errors.join('; ')})`);

await page.keyboard.press('Enter');
checks.ok(await until(() => page.evaluate(() => !document.getElementById('box').open)), 'the box closes');
const piece = at(places.pieces[3].left);
await page.mouse.click(piece.x, piece.y);
await page.mouse.click(help.x, help.y);
const after = await readState(page);
checks.equal(after.marked, [false, false, false, false, false, false], 'no mark after the end');
checks.equal(after.box, null, 'no box after the end');
// What the board shows where the player looks, over the river and the pieces.
const ended = () => page.evaluate(() => {
  const r = document.getElementById('board').getBoundingClientRect();
  const over = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 3);
  const notice = over?.closest('[role="alert"], [aria-live]');
  return notice ? { text: notice.textContent, shown: notice.checkVisibility() } : null;
});
await until(async () => (await ended()) !== null);
checks.equal(await ended(), { text: 'Игра окончена из-за ошибки выполнения. Чтобы начать новую игру, обновите страницу.', shown: true },
  'the board says the game has ended and how to start again');
await page.close();

await session.close();
for (const e of errors.filter((e) => !e.startsWith('console: dorviks: run-time error: ')))
  checks.failures.push(e);
checks.finish('web run-time error');
