// A long game on the page: the page's renderer process, as the system counts its memory, grows by
// at most 100 bytes per crossing from 1e4 to 4e4 crossings; the log's Text stays complete and
// exact, and the view shows its last thousand lines. The crossings are clicks on the page's own
// buttons, a frame every thousand.
// Usage: node memory.mjs BUILD_DIR
import { readFileSync, readdirSync } from 'node:fs';
import { Checks, openGame, start } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const MostBytesPerCrossing = 100;
const From = 10000;
const To = 40000;
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const page = await openGame(session, { errors });
const cdp = await page.createCDPSession();

// The browser's renderer processes: those of its profile with the renderer's type (a renderer
// writes its command line anew, its words parted by spaces).
function renderers() {
  const profile = session.browser.process().spawnargs.find((a) => a.startsWith('--user-data-dir='));
  return readdirSync('/proc').filter((name) => /^\d+$/.test(name)).filter((pid) => {
    try {
      const words = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/);
      return words.includes('--type=renderer') && words.includes(profile);
    } catch {
      return false;
    }
  }).map(Number);
}

// A process's memory from /proc: its private footprint as Chromium counts it (anonymous resident
// memory and swap), its resident set and its proportional share.
function processMemory(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const kb = (text, key) => Number(text.match(new RegExp(`^${key}:\\s+(\\d+) kB`, 'm'))?.[1] ?? 0) * 1024;
  return { footprint: kb(status, 'RssAnon') + kb(status, 'VmSwap'), rss: kb(rollup, 'Rss'), pss: kb(rollup, 'Pss') };
}

// The page's renderer is the one that grows by what the page makes it hold. On a busy machine
// another renderer may grow as much in the same moment, as it starts up: such a one does not
// grow again at the next probe.
async function findRenderer() {
  let candidates = renderers();
  for (let probe = 0; probe < 4 && candidates.length !== 1; probe++) {
    const before = new Map(candidates.map((pid) => [pid, processMemory(pid).rss]));
    // Each probe is kept until the last, so that the next one cannot take over its pages.
    await page.evaluate(() => { (window.dorviksProbes ??= []).push(new Uint8Array(24 << 20).fill(1)); });
    candidates = [...before].filter(([pid, rss]) => processMemory(pid).rss - rss > (16 << 20)).map(([pid]) => pid);
  }
  await page.evaluate(() => { delete window.dorviksProbes; });
  if (candidates.length !== 1)
    throw new Error(`the page's renderer is not one of ${renderers()}: ${candidates}`);
  return candidates[0];
}
const renderer = await findRenderer();

let crossings = 0;
async function playTo(until) {
  await page.evaluate(async (from, to) => {
    const piece = document.querySelector('button[data-piece="3"]');
    const boat = document.querySelector('button[data-control="lblLodka"]');
    for (let n = from; n < to; n++) {
      piece.click();
      boat.click();
      if ((n + 1) % 1000 === 0)
        await new Promise((frame) => requestAnimationFrame(frame));
    }
  }, crossings, until);
  crossings = until;
}

// After a full collection and a critical memory pressure, which makes the renderer give back
// what it keeps only for reuse: the renderer's memory, and the game's wasm memory, the page's
// JavaScript heap and its nodes for the record.
async function memory() {
  await cdp.send('Memory.simulatePressureNotification', { level: 'critical' });
  await cdp.send('HeapProfiler.collectGarbage');
  await page.evaluate(() => new Promise((frame) => requestAnimationFrame(() => setTimeout(frame, 200))));
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => HEAPU8.buffer.byteLength);
  const dom = await cdp.send('Memory.getDOMCounters');
  return { ...processMemory(renderer), wasm, heap: heap.usedSize, nodes: dom.nodes };
}

await playTo(From);
const first = await memory();
await playTo(To);
const last = await memory();
const per = (key) => (last[key] - first[key]) / (To - From);
const mb = (bytes) => `${(bytes / 1048576).toFixed(1)} MB`;
for (const [n, m] of [[From, first], [To, last]])
  console.log(`after ${n} crossings: renderer footprint ${mb(m.footprint)}, resident ${mb(m.rss)}, proportional ${mb(m.pss)}; `
    + `wasm ${mb(m.wasm)}, JS heap ${mb(m.heap)}, ${m.nodes} DOM nodes`);
console.log(`growth per crossing: footprint ${per('footprint').toFixed(1)} B, resident ${per('rss').toFixed(1)} B, `
  + `proportional ${per('pss').toFixed(1)} B (wasm memory ${per('wasm').toFixed(1)} B, JS heap ${per('heap').toFixed(1)} B)`);
checks.ok(per('footprint') <= MostBytesPerCrossing,
  `the renderer grows ${per('footprint').toFixed(1)} bytes per crossing, at most ${MostBytesPerCrossing}`);
checks.ok(last.nodes - first.nodes < 100, `the page's nodes stay as many (${first.nodes}, then ${last.nodes})`);

const right = 'Монстр 1 ->\r\n';
const left = '<- Монстр 1\r\n';
const text = await page.evaluate(() => DorviksView.logText());
checks.equal(text.length, crossings * right.length, 'the length of the log\'s Text');
checks.ok(text === (right + left).repeat(crossings / 2), 'the log\'s Text is every crossing\'s line, in order');
// The page's view keeps the Text's last lines, the caret's empty line among them: a thousand, and
// up to a block's worth more before it drops them; a block of lines parts them with line feeds,
// and each block ends a line.
const KeptLines = 1000;
const LinesPerBlock = 64;
const shown = await page.evaluate(() => Array.from(document.querySelectorAll('.log .block'), (b) => b.textContent).join('\n'));
const shownLines = shown.split('\n');
const textLines = text.split('\r\n');
checks.ok(shownLines.length >= KeptLines && shownLines.length < KeptLines + LinesPerBlock,
  `the view holds ${shownLines.length} lines, from ${KeptLines} to ${KeptLines + LinesPerBlock - 1}`);
checks.ok(shown === textLines.slice(-shownLines.length).join('\n'), 'the view shows the last lines of the Text');

await session.close();
for (const e of errors)
  checks.failures.push(e);
checks.finish('web memory over a long game');
