// A long game on the page: its memory (the game's wasm memory and the page's JavaScript heap)
// grows by at most 100 bytes per crossing from 1e4 to 1e5 crossings, the log's Text stays
// complete and exact, and the view shows its last thousand lines. The crossings are clicks on
// the page's own buttons, a frame every thousand.
// Usage: node memory.mjs BUILD_DIR
import { Checks, openGame, start } from './lib.mjs';

const [buildDir = 'build/web'] = process.argv.slice(2);
const MostBytesPerCrossing = 100;
const checks = new Checks();
const errors = [];
const session = await start(buildDir);
const page = await openGame(session, { errors });
const cdp = await page.createCDPSession();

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

// After a full collection: the bytes the game's memory holds and the heap's live bytes.
async function memory() {
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => HEAPU8.buffer.byteLength);
  const dom = await cdp.send('Memory.getDOMCounters');
  return { wasm, heap: heap.usedSize, total: wasm + heap.usedSize, nodes: dom.nodes };
}

await playTo(10000);
const at10k = await memory();
await playTo(100000);
const at100k = await memory();
const perCrossing = (at100k.total - at10k.total) / 90000;
const kb = (bytes) => `${(bytes / 1024).toFixed(0)} KB`;
console.log(`after 1e4 crossings: wasm ${kb(at10k.wasm)}, JS heap ${kb(at10k.heap)}, ${at10k.nodes} DOM nodes`);
console.log(`after 1e5 crossings: wasm ${kb(at100k.wasm)}, JS heap ${kb(at100k.heap)}, ${at100k.nodes} DOM nodes`);
console.log(`growth: ${perCrossing.toFixed(1)} bytes per crossing (wasm ${((at100k.wasm - at10k.wasm) / 90000).toFixed(1)}, `
  + `JS heap ${((at100k.heap - at10k.heap) / 90000).toFixed(1)})`);
checks.ok(perCrossing <= MostBytesPerCrossing, `${perCrossing.toFixed(1)} bytes per crossing, at most ${MostBytesPerCrossing}`);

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
