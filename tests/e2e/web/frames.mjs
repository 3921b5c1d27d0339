// The board's pixels after each step against the reference frame that the tests compose from the
// pictures alone (tests/support/frames), compared by one Python process of that code per run.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { Engine, RepoRoot, sleep } from './lib.mjs';

// Chromium decodes the ground with libjpeg-turbo, as Pillow does: the same pixels.
const JpegTolerance = 0;

// The board as the engine paints it, in device pixels, and the scale of its device pixels to CSS
// pixels; null while the board is zoomed, where no whole device pixel matches a layout pixel.
async function boardShot(page) {
  const { left, top, width, height, ratio, zoomed } = await page.evaluate(() => {
    const board = document.getElementById('board');
    const r = board.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height, ratio: devicePixelRatio,
      zoomed: r.width !== board.offsetWidth };
  });
  if (zoomed)
    return null;
  // Within the viewport as it is: capturing beyond it resizes the view, which can lose the log's
  // pending scroll to its end.
  const png = await page.screenshot({ clip: { x: left, y: top, width, height }, type: 'png', captureBeyondViewport: false,
    // Chromium's faster encoding; the others' drivers have no such choice.
    ...(Engine === 'chromium' ? { optimizeForSpeed: true } : {}) });
  return { png: Buffer.from(png), scale: ratio };
}

export class Frames {
  constructor(name) {
    this.child = spawn('/usr/bin/python3', ['-B', join(RepoRoot, 'tests/support/frames/serve.py'),
      '--assets', join(RepoRoot, 'assets'), '--tolerance', String(JpegTolerance), '--rounding', 'pixels',
      '--name', name], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.answers = createInterface({ input: this.child.stdout })[Symbol.asyncIterator]();
    this.seconds = {};
    this.failed = false;
  }

  async ask(request, png) {
    this.child.stdin.write(JSON.stringify({ ...request, bytes: png?.length ?? 0 }) + '\n');
    if (png)
      this.child.stdin.write(png);
    const { value, done } = await this.answers.next();
    if (done)
      throw new Error('the frame comparison ended');
    return JSON.parse(value);
  }

  // What differs from the reference after `step` (null: the new game), or while the button of
  // the hold step `step` is down after the step `before`; null once the board matches. After a
  // frame that did not match, the next are compared once, without waiting for them.
  async check(page, { step = null, held = false, before = null }, where, ms = 5000) {
    const started = Date.now();
    for (;;) {
      const shot = await boardShot(page);
      if (!shot)
        return `${where}: the board is zoomed, no frame to compare`;
      const last = this.failed || Date.now() - started > ms;
      const answer = await this.ask({ step, held, before, scale: shot.scale, where, last }, shot.png);
      if (!answer.retry) {
        const key = String(shot.scale);
        this.seconds[key] = (this.seconds[key] ?? 0) + (Date.now() - started) / 1000;
        this.failed ||= Boolean(answer.failure);
        return answer.failure;
      }
      await sleep(50);
    }
  }

  // A line for each scale: the frames compared, the time they took, the worst differences.
  async close() {
    const { summary } = await this.ask({ summary: true, seconds: this.seconds });
    this.child.stdin.end();
    await once(this.child, 'exit');
    return summary;
  }
}
