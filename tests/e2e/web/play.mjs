// Plays every shared scenario on the real page, with the mouse, with touch on a phone, or as a
// screen reader activates a button (a click with no count and no mouse events before it), and
// after each step checks the boxes, the log, the marks, the banks and the accessibility tree
// with what its live region last announced since the last box (where the engine gives its tree:
// Chromium); by mouse (at device pixel ratio 1, a button also held) and as a screen reader (at 2),
// the board's pixels against the reference frames too; in the engine that DORVIKS_BROWSER names.
// Usage: node play.mjs BUILD_DIR mouse|touch|reader
import { Frames } from './frames.mjs';
import { Checks, boardFrame, loadScenarios, openGame, readState, sleep, start, until, viewLinesOf } from './lib.mjs';

const [buildDir = 'build/web', input = 'mouse'] = process.argv.slice(2);
if (!['mouse', 'touch', 'reader'].includes(input))
  throw new Error(`input is mouse, touch or reader, not ${input}`);

const Names = ['Ульвен Дорвик', 'Тошен Дорвик', 'Ниэла Дорвик', 'Монстр 1', 'Монстр 2', 'Монстр 3'];
const BoatName = 'Planet Express: Нажмите что бы перевезти выбранных людей и/или монстров';
const HelpName = 'Как играть';
const Bank = (right) => (right ? 'правый берег' : 'левый берег');

// The board lands on whole CSS pixels, centred in it.
const Desktop = { width: 521, height: 600, deviceScaleFactor: input === 'reader' ? 2 : 1 };
// A phone narrower than the board: the board is zoomed down to fit.
const Phone = { width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const checks = new Checks();
const errors = [];
const session = await start(buildDir);
// The zoomed board on the phone has no whole device pixels to compare.
const frames = input === 'touch' ? null : new Frames(`web ${input}`);

async function checkFrame(page, which, where) {
  const failure = await frames?.check(page, which, where);
  if (failure)
    checks.failures.push(failure);
}

// Longer than the browser's interval for a double tap.
const DoubleTapMs = 700;
let lastTap = null;

// One click, or a double click, at a point of the page, with the mouse or a finger.
async function clickAt(page, x, y, times = 1) {
  if (input !== 'touch') {
    await page.mouse.click(x, y, { count: times });
    return;
  }
  // Two taps close in time and place are one double tap; a click of its own waits that out, as
  // a player would who means two clicks.
  if (lastTap && Math.hypot(lastTap.x - x, lastTap.y - y) < 40)
    await sleep(Math.max(0, lastTap.at + DoubleTapMs - Date.now()));
  if (times === 1) {
    await page.touchscreen.tap(x, y);
  } else if (session.engine !== 'chromium') {
    for (let i = 0; i < times; i++)
      await page.touchscreen.tap(x, y);
  } else {
    // The taps of a double tap go out at once, so that a slow machine does not part them.
    const cdp = await page.createCDPSession();
    const sent = [];
    for (let i = 0; i < times; i++)
      for (const type of ['touchStart', 'touchEnd'])
        sent.push(cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] }));
    await Promise.all(sent);
    await cdp.detach();
  }
  lastTap = { x, y, at: Date.now() };
}

// A point of the table's client area on the page.
const onPage = (frame, p) => ({ x: frame.left + (p.x + 0.5) * frame.scale, y: frame.top + (p.y + 0.5) * frame.scale });

async function press(page, frame, step) {
  const { x, y } = onPage(frame, step);
  if (input !== 'reader') {
    await clickAt(page, x, y, step.action === 'double' ? 2 : 1);
    return;
  }
  // A screen reader activates the button at the point once, double or not; the river and the
  // log have no action for it, and a click there changes nothing anyway.
  await page.evaluate(({ x, y }) => {
    const button = document.elementFromPoint(x, y)?.closest('button');
    if (button)
      button.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, detail: 0 }));
  }, { x, y });
}

// The text of the page's live regions, from Chromium's full accessibility tree: exactly one,
// polite.
async function liveRegions(page) {
  const cdp = await page.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => n.properties?.find((p) => p.name === name)?.value?.value;
  const text = (n) => (n.role?.value === 'StaticText' ? n.name?.value ?? '' : '')
    + (n.childIds ?? []).map((id) => (byId.has(id) ? text(byId.get(id)) : '')).join('');
  return nodes.filter((n) => !n.ignored && property(n, 'live') && property(n, 'live') !== 'off'
      && !(n.parentId && byId.has(n.parentId) && property(byId.get(n.parentId), 'live')))
    .map((n) => ({ live: property(n, 'live'), text: text(n) }));
}

// While a box is open the board takes nothing: neither clicks where the pieces, the boat and help
// stand, nor a script's click() on their elements.
async function clickBehindBox(page, frame, where, box) {
  const ok = await (await page.$('#box-ok')).boundingBox();
  const points = [...places.pieces.flatMap((p) => [p.left, p.right]), places.boat.left, places.boat.right, places.help]
    .map((p) => onPage(frame, p))
    .filter(({ x, y }) => x < ok.x - 4 || x > ok.x + ok.width + 4 || y < ok.y - 4 || y > ok.y + ok.height + 4);
  for (const { x, y } of points)
    await clickAt(page, x, y);
  await page.evaluate(() => document.querySelectorAll('button[data-control]').forEach((b) => b.click()));
  const state = await readState(page);
  checks.equal(state.box, { title: box.title, prompt: box.prompt.replace(/\r\n/g, '\n') },
    `${where}: the box stays as it was under clicks on the board`);
  checks.equal(state.log, box.logWhileOpen, `${where}: the log is untouched by clicks behind the box`);
  checks.equal(state.marked, box.markedWhileOpen, `${where}: the marks are untouched by clicks behind the box`);
  checks.equal(await page.evaluate(() => document.querySelectorAll('.bordered').length),
    box.markedWhileOpen.filter(Boolean).length, `${where}: no frame comes on behind the box`);
}

// The accessibility tree as a player's screen reader gets it: the names, marks and banks of the
// eight buttons, and the log by its name; while a box is open, only the box.
async function checkTree(page, where, expected) {
  // Only Chromium gives its tree to the driver.
  if (session.engine !== 'chromium')
    return;
  const tree = await page.accessibility.snapshot();
  const nodes = [];
  const walk = (n) => { nodes.push(n); (n.children ?? []).forEach(walk); };
  walk(tree);
  if (expected.box) {
    const dialog = nodes.find((n) => n.role === 'dialog');
    checks.equal(dialog?.name, expected.box.title, `${where}: the box's accessible name`);
    checks.equal(nodes.filter((n) => n.role === 'button').map((n) => [n.name, n.focused]), [['OK', true]],
      `${where}: only the box's button is reachable while it is open, and it has the focus`);
    return;
  }
  checks.equal(tree.name, 'The Dorviks', `${where}: the page's accessible name`);
  const buttons = nodes.filter((n) => n.role === 'button');
  // Browse mode reads a button by its name: the bank is in it, and no description repeats it.
  checks.equal(buttons.map((n) => n.name),
    [...Names.map((name, i) => `${name}, ${Bank(expected.right[i])}`), `${BoatName}, ${Bank(expected.boatRight)}`, HelpName],
    `${where}: the buttons' names with their banks`);
  checks.equal(buttons.map((n) => n.description ?? ''), Array(8).fill(''), `${where}: no description repeats a name`);
  checks.equal(buttons.slice(0, 6).map((n) => n.pressed), expected.marked, `${where}: pressed states of the pieces`);
  checks.equal(await liveRegions(page), [{ live: 'polite', text: expected.announced }],
    `${where}: the one live region tells the last announcement`);
  checks.equal(buttons.slice(6).map((n) => n.pressed), [undefined, undefined], `${where}: boat and help are no toggles`);
  const log = nodes.filter((n) => n.role === 'textbox');
  checks.equal(log.map((n) => [n.name, n.readonly, n.multiline]), [['Журнал ходов', true, true]],
    `${where}: the log in the tree`);
}

async function checkBox(page, frame, where, box, close) {
  const opened = await until(async () => (await readState(page)).box !== null);
  if (!checks.ok(opened, `${where}: the box "${box.title}" opens`))
    return false;
  const state = await readState(page);
  checks.equal(state.box, { title: box.title, prompt: box.prompt.replace(/\r\n/g, '\n') }, `${where}: the box`);
  checks.equal(state.log, box.logWhileOpen, `${where}: the log while the box is open`);
  checks.equal(state.marked, box.markedWhileOpen, `${where}: marks while the box is open`);
  checks.ok(await until(() => page.evaluate(() => document.activeElement?.id === 'box-ok')), `${where}: OK has the focus`);
  await checkTree(page, where, { box });
  await clickBehindBox(page, frame, where, box);
  if (close === 'OK') {
    const r = await (await page.$('#box-ok')).boundingBox();
    await clickAt(page, r.x + r.width / 2, r.y + r.height / 2);
  } else {
    await page.keyboard.press('Enter');
  }
  return checks.ok(await until(async () => !(await page.evaluate(() => document.getElementById('box').open))),
    `${where}: the box closes with ${close}`);
}

const { scenarios, places } = loadScenarios();
let boxCount = 0;
for (const scenario of scenarios) {
  const page = await openGame(session, { viewport: input === 'touch' ? Phone : Desktop, errors });
  let announced = '';
  const frame = await boardFrame(page);
  if (input === 'touch')
    checks.ok(frame.scale < 1 && await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
      `${scenario.name}: the board is zoomed to fit the phone without sideways scrolling`);
  await checkFrame(page, {}, `${input} ${scenario.name} at the start`);
  for (const [n, step] of scenario.steps.entries()) {
    const where = `${input} ${scenario.name} step ${n + 1} (${step.action} ${step.target}${step.index >= 0 ? ' ' + step.index : ''})`;
    if (step.action === 'hold' && input === 'mouse') {
      const { x, y } = onPage(frame, step);
      await page.mouse.move(x, y);
      await page.mouse.down();
      await checkFrame(page, { step, held: true, before: scenario.steps[n - 1] ?? null }, `${where} while held`);
      await page.mouse.up();
    } else {
      await press(page, frame, step);
    }
    for (const [b, box] of step.boxes.entries()) {
      await checkBox(page, frame, `${where} box ${b + 1}`, box, boxCount++ % 2 === 0 ? 'OK' : 'Return');
      // What was told before the box was spoken then; the region is emptied as the box opens, so
      // that it does not speak again when the page comes back from behind the box.
      announced = '';
    }
    announced = step.told.at(-1) ?? announced;
    const expected = { log: step.log, marked: step.marked, right: step.right, boatRight: step.boatRight, announced };
    const settled = async () => {
      const s = await readState(page);
      return s.box === null && s.log === expected.log && JSON.stringify(s.marked) === JSON.stringify(expected.marked)
        && JSON.stringify(s.right) === JSON.stringify(expected.right) && s.boatRight === expected.boatRight;
    };
    await until(settled, 3000);
    // A box that was not expected would still be open now.
    await sleep(10);
    const state = await readState(page);
    checks.equal(state.box, null, `${where}: no box left open`);
    checks.equal(state.log, step.log, `${where}: the log's Text`);
    checks.equal(state.viewLines, viewLinesOf(step.log), `${where}: the log's lines on the page`);
    checks.equal(state.marked, step.marked, `${where}: marks`);
    checks.equal(state.bordered, step.marked, `${where}: the marked pieces show their frame`);
    checks.equal(state.right, step.right, `${where}: pieces on the right bank`);
    checks.equal(state.boatRight, step.boatRight, `${where}: the boat on the right bank`);
    await checkTree(page, where, expected);
    if (state.box !== null)
      await page.keyboard.press('Escape');
    await checkFrame(page, { step }, where);
  }
  // The log shows its end after the last crossing.
  checks.ok(await page.evaluate(() => {
    const log = document.querySelector('.log');
    return log.scrollHeight - log.clientHeight - log.scrollTop <= 1;
  }), `${input} ${scenario.name}: the log is scrolled to its end`);
  await page.close();
}

await session.close();
for (const line of await frames?.close() ?? [])
  console.log(line);
for (const e of errors)
  checks.failures.push(e);
checks.finish(`web scenarios (${input})`);
