// Shared by the web drivers: the page served and opened in headless Chromium, and small checks.
import { mkdtempSync, rmSync, existsSync, readFileSync } from 'node:fs';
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

// Debian's Chromium: CHROMIUM names another one; otherwise the first on PATH.
export function chromiumPath() {
  if (process.env.CHROMIUM)
    return process.env.CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter))
    for (const name of ['chromium', 'chromium-browser'])
      if (dir && existsSync(join(dir, name)))
        return join(dir, name);
  return '/usr/bin/chromium';
}

// The built page served on 127.0.0.1 and a headless Chromium with a profile of its own.
export async function start(buildDir) {
  const root = resolve(buildDir);
  if (!existsSync(join(root, 'index.html')))
    throw new Error(`no built page in ${root}: build the preset 'web' first`);
  const server = await serve(root);
  const profile = mkdtempSync(join(tmpdir(), 'dorviks-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Screenshots are compared with decoded pictures pixel by pixel: no colour conversion.
    '--force-color-profile=srgb',
  ];
  if (process.getuid?.() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless=new', '--hide-scrollbars'],
    protocolTimeout: 120000,
  });
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close().catch(() => {});
      await server.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page with the game loaded and ready for input; errors of the page fail the run.
// `prepare` sees the page before it is loaded (to answer some of its requests itself).
export async function openGame(session, { viewport = { width: 520, height: 600 }, errors, prepare } = {}) {
  const page = await session.browser.newPage();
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
