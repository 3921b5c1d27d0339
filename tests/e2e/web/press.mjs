// The pressed look of the boat and of help: a frame while a mouse button or a finger is held on
// them (the boat only with a marked piece on its bank), none once it is lifted. A key pressed on a
// control that a screen reader has moved to: Enter or Space there is one click, held down too,
// and the control keeps the focus; Tab reaches only the log.
// Usage: node press.mjs BUILD_DIR
import { boardPoints, Checks, loadScenarios, openGame, start, until } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const { places } = loadScenarios();

// What is marked first, what is pressed with which button or a finger, and whether it shows its
// frame while held.
const Cases = [
  { control: 'cmdHelp', with: 'left', framed: true },
  { control: 'cmdHelp', with: 'right', framed: true },
  { control: 'cmdHelp', with: 'middle', framed: true },
  { control: 'cmdHelp', with: 'finger', framed: true },
  { control: 'cmdHelp', mark: 3, with: 'right', framed: true },
  { control: 'lblLodka', with: 'left', framed: false },
  { control: 'lblLodka', with: 'finger', framed: false },
  { control: 'lblLodka', mark: 3, with: 'left', framed: true },
  { control: 'lblLodka', mark: 3, with: 'right', framed: true },
  { control: 'lblLodka', mark: 0, with: 'middle', framed: true },
  { control: 'lblLodka', mark: 4, with: 'finger', framed: true },
];

const framed = (page, control) =>
  page.evaluate((c) => document.querySelector(`button[data-control="${c}"]`).classList.contains('bordered'), control);

for (const c of Cases) {
  const where = `${c.control} pressed with ${c.with}${c.mark === undefined ? '' : ` after marking piece ${c.mark}`}`;
  const touch = c.with === 'finger';
  const viewport = touch ? { width: 520, height: 600, hasTouch: true, isMobile: true } : { width: 520, height: 600 };
  const page = await openGame(session, { viewport, errors });
  const at = await boardPoints(page);
  if (c.mark !== undefined) {
    const p = at(places.pieces[c.mark].left);
    await page.mouse.click(p.x, p.y);
  }
  const p = at(c.control === 'cmdHelp' ? places.help : places.boat.left);
  if (touch)
    await page.touchscreen.touchStart(p.x, p.y);
  else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down({ button: c.with });
  }
  // The page handles an input event before the browser reports it dispatched.
  checks.equal(await framed(page, c.control), c.framed, `${where}: framed while held`);
  if (touch)
    await page.touchscreen.touchEnd();
  else
    await page.mouse.up({ button: c.with });
  checks.equal(await framed(page, c.control), false, `${where}: framed once released`);
  // A left click or a tap on help opens its box; it closes as any box does.
  if (await until(() => page.evaluate(() => document.getElementById('box').open), 300))
    await page.keyboard.press('Enter');
  await page.close();
}

// A screen reader moves to a control by focusing it; the keys then go to it.
{
  const page = await openGame(session, { errors });
  const state = () => page.evaluate(() => ({
    marked: Array.from(document.querySelectorAll('button[data-piece]'), (p) => p.getAttribute('aria-pressed') === 'true'),
    log: DorviksView.logText(),
    focus: document.activeElement?.dataset.control ?? document.activeElement?.className,
  }));
  const focus = (control) => page.evaluate((c) => document.querySelector(`button[data-control="${c}"]`).focus(), control);
  const none = [false, false, false, false, false, false];
  const only = (i) => none.map((_, k) => k === i);
  // The control, the key, how long it is held (auto-repeat), and what the game shows after it.
  const Keys = [
    { control: 'Label1', piece: 3, key: 'Enter', marked: only(3), log: '' },
    { control: 'Label1', piece: 3, key: 'Space', marked: none, log: '' },
    { control: 'Label1', piece: 3, key: 'Enter', repeat: 5, marked: only(3), log: '' },
    { control: 'lblLodka', key: 'Space', marked: none, log: 'Монстр 1 ->\r\n' },
  ];
  for (const k of Keys) {
    const where = `${k.key}${k.repeat ? ' held' : ''} on ${k.control}${k.piece === undefined ? '' : ` ${k.piece}`}`;
    await page.evaluate((c, i) => document.querySelector(i === undefined ? `button[data-control="${c}"]` : `button[data-piece="${i}"]`).focus(),
      k.control, k.piece);
    await page.keyboard.down(k.key);
    for (let r = 0; r < (k.repeat ?? 0); r++)
      await page.keyboard.down(k.key, { autoRepeat: true });
    await page.keyboard.up(k.key);
    await until(async () => (await state()).log === k.log && JSON.stringify((await state()).marked) === JSON.stringify(k.marked), 2000);
    const s = await state();
    checks.equal([s.marked, s.log], [k.marked, k.log], `${where}: one click`);
    checks.equal(s.focus, k.control, `${where}: the control keeps the focus`);
  }
  // Tab from a control and from the log: only the log ever takes the focus.
  await focus('lblLodka');
  const reached = new Set();
  for (let n = 0; n < 6; n++) {
    await page.keyboard.press('Tab');
    reached.add((await state()).focus ?? 'the page');
  }
  checks.ok(![...reached].some((f) => ['Label1', 'lblLodka', 'cmdHelp'].includes(f)), `Tab reaches only the log (${[...reached]})`);
  checks.ok(reached.has('log'), `Tab reaches the log (${[...reached]})`);
  await page.close();
}

await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web pressed look');
