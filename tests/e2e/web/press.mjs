// The pressed look of the boat and of help: a frame while a mouse button or a finger is held on
// them (the boat only with a marked piece on its bank), none once it is lifted.
// Usage: node press.mjs BUILD_DIR
import { Checks, loadScenarios, openGame, start, until } from './lib.mjs';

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
  const board = await page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  const at = (p) => ({ x: board.left + p.x + 0.5, y: board.top + p.y + 0.5 });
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

await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web pressed look');
