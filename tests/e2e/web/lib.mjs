// Shared by the web drivers: the page served and opened in a browser of the engine asked for, and
// small checks.
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, readdirSync, rmSync, existsSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './server.mjs';

const Here = dirname(fileURLToPath(import.meta.url));
export const RepoRoot = resolve(Here, '../../..');

// The driver's one dependency, from its lock file; without it no run can start.
if (!existsSync(join(Here, 'node_modules', 'puppeteer-core'))) {
  console.error(`${join(Here, 'node_modules')} lacks puppeteer-core: run 'script/setup web' first`);
  process.exit(2);
}
const { default: puppeteer } = await import('puppeteer-core');

// The engine the drivers run in: DORVIKS_BROWSER is chromium (the default), firefox or webkit.
export const Engine = process.env.DORVIKS_BROWSER || 'chromium';
const Engines = ['chromium', 'firefox', 'webkit'];
if (!Engines.includes(Engine)) {
  console.error(`DORVIKS_BROWSER is one of ${Engines.join(', ')}, not ${Engine}`);
  process.exit(2);
}

// Debian's browser of that engine: CHROMIUM or FIREFOX names another one; otherwise the first on PATH.
function browserPath(variable, names, fallback) {
  if (process.env[variable])
    return process.env[variable];
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of names)
      if (dir && existsSync(join(dir, name)))
        return join(dir, name);
  return fallback;
}
export const chromiumPath = () => browserPath('CHROMIUM', ['chromium', 'chromium-browser'], '/usr/bin/chromium');
const firefoxPath = () => browserPath('FIREFOX', ['firefox-esr', 'firefox'], '/usr/bin/firefox-esr');

async function launchChromium({ scripts }) {
  const profile = mkdtempSync(join(tmpdir(), 'dorviks-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Screenshots are compared with decoded pictures pixel by pixel: no colour conversion.
    '--force-color-profile=srgb',
  ];
  if (!scripts)
    args.push('--blink-settings=scriptEnabled=false');
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless=new', '--hide-scrollbars'],
    protocolTimeout: 120000,
  });
  return { browser, cleanup: () => rmSync(profile, { recursive: true, force: true }) };
}

// What a browser writes beside its profile (caches, settings) goes into a folder of its own.
function privateHome() {
  const home = mkdtempSync(join(tmpdir(), 'dorviks-browser-home-'));
  const env = { ...process.env, HOME: home, XDG_CACHE_HOME: join(home, 'cache'), XDG_CONFIG_HOME: join(home, 'config'),
    XDG_DATA_HOME: join(home, 'data'), NO_AT_BRIDGE: '1', DBUS_SESSION_BUS_ADDRESS: 'disabled:' };
  // The browser's last processes may still be writing as it ends.
  return { home, env, remove: () => rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }) };
}

// Firefox over WebDriver BiDi, with a new profile of puppeteer's.
async function launchFirefox({ workers, scripts }) {
  const home = privateHome();
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath(), headless: true, protocolTimeout: 120000, env: home.env,
    extraPrefsFirefox: { 'dom.serviceWorkers.enabled': workers, 'javascript.enabled': scripts },
  });
  return { browser, cleanup: home.remove };
}

async function launchWebKit({ workers, scripts }) {
  const home = privateHome();
  const browser = await (await import('./webkit.mjs')).launch({ workers, scripts, env: home.env, data: join(home.home, 'browser') });
  return { browser, cleanup: home.remove };
}

// A browser of the engine with a profile of its own, in its default context as a player's is.
// Chromium turns the offline worker off page by page (openGame); the others only for the whole
// browser: `workers: false` there. `scripts: false` turns JavaScript off. `touch` tells whether
// the engine's driver has a touch screen (WebKitGTK's has none).
export async function launch({ workers = true, scripts = true } = {}) {
  const launched = await { chromium: launchChromium, firefox: launchFirefox, webkit: launchWebKit }[Engine]({ workers, scripts });
  return {
    engine: Engine,
    browser: launched.browser,
    workers: Engine === 'chromium' || workers,
    touch: Engine !== 'webkit',
    async close() {
      await launched.browser.close().catch(() => {});
      launched.cleanup();
    },
  };
}

// The built page served on 127.0.0.1 and a browser with a profile of its own, without the
// offline worker unless `workers` asks for it.
export async function start(pageDir, { workers = false } = {}) {
  const root = resolve(pageDir);
  if (!existsSync(join(root, 'index.html')))
    throw new Error(`no built page in ${root}: build the preset 'web' first`);
  const server = await serve(root);
  const browser = await launch({ workers });
  return {
    url: server.url,
    engine: browser.engine,
    browser: browser.browser,
    workers: browser.workers,
    touch: browser.touch,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// The name under which a page's folder holds one of its files: `page.css` is `page.<digest>.css`.
export function servedName(root, file) {
  if (file === 'index.html' || file === 'service-worker.js')
    return file;
  const dot = file.lastIndexOf('.');
  const quote = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  const pattern = new RegExp(`^${quote(file.slice(0, dot))}\\.[0-9a-f]{16}${quote(file.slice(dot))}$`);
  const found = readdirSync(root).filter((name) => pattern.test(name));
  if (found.length !== 1)
    throw new Error(`${root} holds ${found.length} files named for ${file}`);
  return found[0];
}

// The page's files alone, as `cmake --install` puts them for a static host, in a new folder.
export function installPage(buildDir) {
  const prefix = mkdtempSync(join(tmpdir(), 'dorviks-page-'));
  const cmake = process.env.CMAKE_COMMAND || 'cmake';
  const run = spawnSync(cmake, ['--install', resolve(buildDir), '--prefix', prefix], { encoding: 'utf8' });
  if (run.status !== 0)
    throw new Error(`cmake --install ${buildDir} failed: ${run.stderr}`);
  return prefix;
}

// `root` served by Python's plain static server, which knows only the common types of file, on a
// free port of 127.0.0.1 (or the one given); resolves to { url, port, close }.
export function pythonServer(root, port = 0) {
  const child = spawn('python3', ['-u', '-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', root],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  // A driver that fails half-way must not leave the server behind.
  process.once('exit', () => child.kill('SIGTERM'));
  return new Promise((resolvePromise, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`python3 -m http.server did not start: ${out}`)), 30000);
    const read = (chunk) => {
      out += chunk;
      const m = out.match(/port (\d+)/);
      if (m) {
        clearTimeout(timer);
        child.stdout.off('data', read);
        child.stdout.resume();
        child.stderr.resume();
        resolvePromise({
          url: `http://127.0.0.1:${m[1]}/`, port: Number(m[1]),
          close: () => new Promise((done) => { child.once('exit', done); child.kill('SIGTERM'); }),
        });
      }
    };
    child.stdout.setEncoding('utf8').on('data', read);
    child.once('exit', (code) => reject(new Error(`python3 -m http.server ended (${code}): ${out}`)));
  });
}

// A new page with the game loaded and ready for input; errors of the page fail the run.
// `prepare` sees the page before it is loaded (to answer some of its requests itself).
// The offline worker is left out unless `worker` asks for it: it would answer from its cache what
// a test means to answer itself.
export async function openGame(session, { viewport = { width: 520, height: 600 }, errors, prepare, worker = false } = {}) {
  const page = await session.browser.newPage();
  if (!worker && session.engine === 'chromium')
    await page.setBypassServiceWorker(true);
  else if (worker && !session.workers)
    throw new Error('this browser was started without the offline worker');
  await prepare?.(page);
  page.on('pageerror', (e) => errors?.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') errors?.push(`console: ${m.text()}`); });
  page.on('requestfailed', (r) => errors?.push(`request failed: ${r.url()}`));
  await page.setViewport(viewport);
  await page.goto(session.url, { waitUntil: 'load' });
  await page.waitForSelector('html[data-ready="true"]', { timeout: 30000 });
  return page;
}

export function loadScenarios() {
  return JSON.parse(readFileSync(join(RepoRoot, 'tests/support/scenarios.json'), 'utf8'));
}

// Collects failures of one run and prints them at the end, like the other drivers.
export class Checks {
  constructor() {
    this.failures = [];
  }

  equal(actual, expected, what) {
    if (JSON.stringify(actual) === JSON.stringify(expected))
      return true;
    this.failures.push(`${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
    return false;
  }

  ok(condition, what) {
    return this.equal(Boolean(condition), true, what);
  }

  finish(name) {
    for (const f of this.failures)
      console.error(`FAIL: ${f}`);
    console.log(`${name}: ${this.failures.length ? 'FAILED' : 'passed'}`);
    process.exitCode = this.failures.length ? 1 : 0;
  }
}

// What the page shows now: the log's Text as the game keeps it and as the view shows it, the
// marks, the banks, and the box if one is open.
export function readState(page) {
  return page.evaluate(() => {
    const pieces = [0, 1, 2, 3, 4, 5].map((i) => document.querySelector(`button[data-piece="${i}"]`));
    const boat = document.querySelector('button[data-control="lblLodka"]');
    const box = document.getElementById('box');
    const lines = Array.from(document.querySelectorAll('.log .block'), (b) => b.textContent).join('\n').split('\n');
    return {
      log: DorviksView.logText(),
      viewLines: lines,
      marked: pieces.map((p) => p.getAttribute('aria-pressed') === 'true'),
      bordered: pieces.map((p) => p.classList.contains('bordered')),
      right: pieces.map((p) => p.offsetLeft > 100),
      boatRight: boat.offsetLeft > 100,
      box: box.open ? { title: document.getElementById('box-title').textContent,
        prompt: document.getElementById('box-prompt').textContent } : null,
    };
  });
}

// The lines the view must show for a log Text: one per CR LF, the last one after the final break.
export function viewLinesOf(text) {
  return text.split('\r\n');
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls `test` until it holds or the time is up; returns whether it held.
export async function until(test, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    if (await test())
      return true;
    if (Date.now() > end)
      return false;
    await sleep(20);
  }
}

// Where a point of the layout lies in the page, at the middle of its pixel: the board's own
// points moved by where the board lies.
export async function boardPoints(page) {
  const board = await page.evaluate(() => {
    const r = document.getElementById('board').getBoundingClientRect();
    return { left: r.left, top: r.top };
  });
  return (p) => ({ x: board.left + p.x + 0.5, y: board.top + p.y + 0.5 });
}

// The board's place in the viewport and its zoom, to turn the table's client-area pixels into the
// viewport's. WebKitGTK gives the box of an element under CSS zoom in that element's own zoomed
// pixels, where the others give the viewport's.
export function boardFrame(page) {
  return page.evaluate(() => {
    const board = document.getElementById('board');
    const probe = document.body.appendChild(document.createElement('div'));
    probe.style.cssText = 'position:absolute;width:100px;zoom:0.5';
    const own = probe.getBoundingClientRect().width === 100 ? Number(board.style.zoom || 1) : 1;
    probe.remove();
    const r = board.getBoundingClientRect();
    return { left: r.left * own, top: r.top * own, scale: (r.width * own) / board.offsetWidth, own };
  });
}

// Longer than the browser's interval for a double tap.
const DoubleTapMs = 700;
// How long a step may take on a machine busy with other work.
const StepMs = 15000;

// Plays the shared table's shortest solution on a page, by taps or by mouse clicks, each box
// closed with its OK; returns what went wrong, or null. `check(page)` runs after every step.
export async function playSolution(page, { touch = false, check } = {}) {
  const solution = loadScenarios().scenarios.find((s) => s.name === 'solution');
  let lastTap = null;
  const press = async (x, y) => {
    if (!touch)
      return page.mouse.click(x, y);
    // Two taps close in time and place would be one double tap.
    if (lastTap && Math.hypot(lastTap.x - x, lastTap.y - y) < 40)
      await sleep(Math.max(0, lastTap.at + DoubleTapMs - Date.now()));
    await page.touchscreen.tap(x, y);
    lastTap = { x, y, at: Date.now() };
  };
  for (const [n, step] of solution.steps.entries()) {
    const frame = await boardFrame(page);
    await press(frame.left + (step.x + 0.5) * frame.scale, frame.top + (step.y + 0.5) * frame.scale);
    for (const _ of step.boxes) {
      if (!await until(() => page.evaluate(() => document.getElementById('box').open), StepMs))
        return `step ${n + 1}: no box opens`;
      await check?.(page);
      const ok = await (await page.$('#box-ok')).boundingBox();
      await press(ok.x + ok.width / 2, ok.y + ok.height / 2);
      if (!await boxClosed(page))
        return `step ${n + 1}: the box does not close with its OK`;
    }
    const seen = (s) => JSON.stringify([s.log, s.marked, s.right, s.boatRight]);
    const expected = seen(step);
    if (!await until(async () => seen(await readState(page)) === expected, StepMs))
      return `step ${n + 1}: log, marks and banks are ${seen(await readState(page))}, not ${expected}`;
    await check?.(page);
  }
  return null;
}

// Resolves once the page's box is closed and the board takes input again.
export function boxClosed(page) {
  return until(() => page.evaluate(() => !document.getElementById('box').open && !DorviksView.boxIsOpen()), StepMs);
}
