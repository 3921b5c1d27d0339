// WebKitGTK for the web drivers: Debian's WebKitWebDriver and a bare browser on a private Xvfb
// display, spoken to over W3C WebDriver, behind the part of puppeteer's Browser and Page that the
// drivers use, so that one driver runs in every engine. What WebKitGTK's WebDriver cannot do
// (events of the page, a device's pixel ratio, requests answered by the driver, a touch screen:
// its touches arrive as a mouse) it does not pretend to.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { deflateSync, inflateSync } from 'node:zlib';
import { chunk } from '../../../tools/png.mjs';

// WebKitGTK's own MiniBrowser has a tool bar that no window can be narrower than; this one has
// only the page.
const Shell = join(dirname(fileURLToPath(import.meta.url)), 'webkit_shell.py');

const Keys = { Enter: '\uE007', Escape: '\uE00C', Tab: '\uE004', Space: ' ', ArrowDown: '\uE015', ArrowUp: '\uE013',
  ArrowLeft: '\uE012', ArrowRight: '\uE014', Home: '\uE011', End: '\uE010', Control: '\uE009', Shift: '\uE008' };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A child that ends with this process, even when the driver fails half-way.
function child(command, args, options) {
  const process_ = spawn(command, args, options);
  const end = () => process_.kill('SIGTERM');
  process.once('exit', end);
  process_.once('exit', () => process.off('exit', end));
  return process_;
}

// A private X display: Xvfb tells its number on a pipe once it takes connections.
async function startDisplay() {
  const xvfb = child('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let err = '';
  xvfb.stderr.on('data', (d) => { err += d; });
  const display = await new Promise((resolve, reject) => {
    let out = '';
    xvfb.stdio[3].on('data', (d) => {
      out += d;
      if (out.includes('\n'))
        resolve(`:${out.trim()}`);
    });
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${err}`)));
  });
  return { display, close: () => stop(xvfb) };
}

function stop(process_) {
  if (process_.exitCode !== null || process_.signalCode !== null)
    return Promise.resolve();
  return new Promise((done) => { process_.once('exit', done); process_.kill('SIGTERM'); });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// PNG, as far as WebDriver's screenshots need it (8 bits a channel, RGB or RGBA, not interlaced):
// a rectangle of one, in device pixels, as a PNG of its own.
function cropPng(png, { x, y, width, height }) {
  let header = null;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    if (type === 'IHDR')
      header = png.subarray(at + 8, at + 8 + length);
    else if (type === 'IDAT')
      data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const [w, h, depth, colour, interlace] = [header.readUInt32BE(0), header.readUInt32BE(4), header[8], header[9], header[12]];
  if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace)
    throw new Error(`a PNG of depth ${depth}, colour type ${colour}, interlace ${interlace} is not cut here`);
  const bpp = colour === 6 ? 4 : 3;
  const stride = w * bpp;
  const raw = inflateSync(Buffer.concat(data));
  const pixels = Buffer.alloc(h * stride);
  for (let r = 0; r < h; r++) {
    const filter = raw[r * (stride + 1)];
    const line = raw.subarray(r * (stride + 1) + 1);
    const out = pixels.subarray(r * stride, (r + 1) * stride);
    const up = r ? pixels.subarray((r - 1) * stride, r * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? out[i - bpp] : 0;
      const b = up[i];
      const c = i >= bpp ? up[i - bpp] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      out[i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
  }
  if (x < 0 || y < 0 || x + width > w || y + height > h)
    throw new Error(`${width} x ${height} at ${x}, ${y} is not inside the ${w} x ${h} screenshot`);
  const rows = [];
  for (let r = y; r < y + height; r++)
    rows.push(Buffer.from([0]), pixels.subarray(r * stride + x * bpp, r * stride + (x + width) * bpp));
  const ihdr = Buffer.from(header);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  return Buffer.concat([png.subarray(0, 8), chunk('IHDR', ihdr), chunk('IDAT', deflateSync(Buffer.concat(rows))),
    chunk('IEND', Buffer.alloc(0))]);
}

// One WebDriver session: one MiniBrowser with its windows, all sharing one store of data.
class Session {
  constructor(base, id) {
    this.base = base;
    this.id = id;
    this.current = null;
    this.queue = Promise.resolve();
    this.lastClick = null;
  }

  static async open(base, args) {
    const body = { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: '/usr/bin/python3', args: [Shell, ...args] } } } };
    const answer = await request(base, 'POST', '/session', body);
    const session = new Session(base, answer.sessionId);
    session.capabilities = answer.capabilities;
    session.current = await session.send('GET', '/window');
    return session;
  }

  send(method, path, body) {
    return request(this.base, method, `/session/${this.id}${path}`, body);
  }

  // Commands of one window after another: WebDriver has one current window a session.
  inWindow(handle, command) {
    const run = this.queue.then(async () => {
      if (this.current !== handle) {
        await this.send('POST', '/window', { handle });
        this.current = handle;
      }
      return command();
    });
    this.queue = run.catch(() => {});
    return run;
  }
}

async function request(base, method, path, body) {
  const response = await fetch(base + path, {
    method, headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (answer.value?.error)
    throw new Error(`WebDriver ${method} ${path} ${JSON.stringify(body ?? null).slice(0, 300)}: ${answer.value.error}: ${answer.value.message}`);
  return answer.value;
}

// GTK counts presses within this time and distance as one double click (its defaults are 400 ms
// and 5 px); a click that means to be one of its own waits that out, as puppeteer's never need to.
const DoubleClickMs = 450;
const DoubleClickDistance = 6;

class Mouse {
  constructor(page) {
    this.page = page;
  }

  async click(x, y, { count = 1 } = {}) {
    const last = this.page.session.lastClick;
    if (last && Math.hypot(last.x - x, last.y - y) < DoubleClickDistance)
      await sleep(Math.max(0, last.at + DoubleClickMs - Date.now()));
    const presses = [];
    for (let i = 0; i < count; i++)
      presses.push({ type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 });
    await this.page.perform([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' },
      actions: [{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }, ...presses] }]);
    this.page.session.lastClick = { x, y, at: Date.now() };
  }

  // A button held down and let go in separate steps, as puppeteer's move, down and up.
  move(x, y) {
    this.at = { x, y };
    return this.pointer([{ type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0 }]);
  }

  async down() {
    const last = this.page.session.lastClick;
    if (this.at && last && Math.hypot(last.x - this.at.x, last.y - this.at.y) < DoubleClickDistance)
      await sleep(Math.max(0, last.at + DoubleClickMs - Date.now()));
    return this.pointer([{ type: 'pointerDown', button: 0 }]);
  }

  async up() {
    await this.pointer([{ type: 'pointerUp', button: 0 }]);
    this.page.session.lastClick = { ...(this.at ?? { x: -100, y: -100 }), at: Date.now() };
  }

  pointer(actions) {
    return this.page.perform([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
  }
}

class Keyboard {
  constructor(page) {
    this.page = page;
  }

  press(key) {
    const value = Keys[key] ?? (key.length === 1 ? key : null);
    if (value === null)
      throw new Error(`no WebDriver key for ${key}`);
    return this.page.perform([{ type: 'key', id: 'keys', actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }]);
  }
}

class Page {
  constructor(browser, session, handle) {
    this.browser_ = browser;
    this.session = session;
    this.handle = handle;
    this.mouse = new Mouse(this);
    this.keyboard = new Keyboard(this);
    this.closed = false;
  }

  command(method, path, body) {
    return this.session.inWindow(this.handle, () => this.session.send(method, path, body));
  }

  perform(actions) {
    return this.command('POST', '/actions', { actions });
  }

  browser() {
    return this.browser_;
  }

  // WebDriver tells nothing of the page's errors, messages or failed requests.
  on() {
    return this;
  }

  async goto(url) {
    await this.command('POST', '/url', { url });
    return null;
  }

  async reload() {
    await this.command('POST', '/refresh', {});
    return null;
  }

  url() {
    return this.command('GET', '/url');
  }

  evaluate(fn, ...args) {
    const script = typeof fn === 'function' ? `return (${fn}).apply(null, arguments);` : `return (${fn});`;
    return this.command('POST', '/execute/sync', { script, args }).then((value) => value ?? undefined);
  }

  async $(selector) {
    const found = await this.evaluate((s) => document.querySelector(s) !== null, selector);
    // WebKitGTK gives the box of an element under CSS zoom in its own zoomed pixels; puppeteer's
    // boxes are the viewport's.
    return found ? { boundingBox: () => this.evaluate((s) => {
      const e = document.querySelector(s);
      if (!e)
        return null;
      let zoom = 1;
      for (let a = e; a; a = a.parentElement)
        zoom *= Number(getComputedStyle(a).zoom) || 1;
      const probe = document.body.appendChild(document.createElement('div'));
      probe.style.cssText = 'position:absolute;width:100px;zoom:0.5';
      const k = probe.getBoundingClientRect().width === 100 ? zoom : 1;
      probe.remove();
      const r = e.getBoundingClientRect();
      return { x: r.x * k, y: r.y * k, width: r.width * k, height: r.height * k };
    }, selector) } : null;
  }

  async waitForSelector(selector, { timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    while (Date.now() < end) {
      if (await this.evaluate((s) => document.querySelector(s) !== null, selector).catch(() => false))
        return this.$(selector);
      await sleep(50);
    }
    throw new Error(`waiting for ${selector} timed out after ${timeout} ms`);
  }

  // The window is sized so that its page has the viewport asked for; a pixel ratio or a phone's
  // touch screen WebKitGTK does not emulate.
  async setViewport({ width, height }) {
    let outer = { width, height };
    for (let i = 0; i < 3; i++) {
      await this.command('POST', '/window/rect', outer);
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height)
        return;
      outer = { width: outer.width + width - inner[0], height: outer.height + height - inner[1] };
    }
    throw new Error(`WebKit's window does not give a viewport of ${width} x ${height}`);
  }

  // The viewport, or the part `clip` names in its CSS pixels, as PNG.
  async screenshot({ clip, type = 'png' } = {}) {
    if (type !== 'png')
      throw new Error('WebKit screenshots here are PNG');
    const png = Buffer.from(await this.command('GET', '/screenshot'), 'base64');
    if (!clip)
      return png;
    const scale = png.readUInt32BE(16) / await this.evaluate(() => innerWidth);
    const [x, y] = [Math.round(clip.x * scale), Math.round(clip.y * scale)];
    return cropPng(png, { x, y, width: Math.round((clip.x + clip.width) * scale) - x,
      height: Math.round((clip.y + clip.height) * scale) - y });
  }

  async close() {
    if (this.closed)
      return;
    this.closed = true;
    await this.command('DELETE', '/window').catch(() => {});
    this.session.current = null;
  }
}

class Browser {
  constructor(driver, display, base, session, args) {
    this.driver = driver;
    this.display = display;
    this.base = base;
    this.session = session;
    this.args = args;
    this.home = session.current;
  }

  // Each page a window of its own; the session's first stays open and empty, since a session
  // ends with its last window.
  async newPage() {
    const { handle } = await this.session.inWindow(this.home, () => this.session.send('POST', '/window/new', { type: 'window' }));
    return new Page(this, this.session, handle);
  }

  async version() {
    return `${this.session.capabilities.browserName}/${this.session.capabilities.browserVersion}`;
  }

  async close() {
    await this.session.send('DELETE', '').catch(() => {});
    await stop(this.driver);
    await this.display.close();
  }
}

// The bare browser on a display of its own, with `env`, keeping its data in the folder `data`;
// `workers: false` leaves service workers off, and `scripts: false` JavaScript.
export async function launch({ workers = true, scripts = true, env = process.env, data } = {}) {
  const display = await startDisplay();
  const port = await freePort();
  const driver = child('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: ['ignore', 'ignore', 'pipe'], env: { ...env, DISPLAY: display.display } });
  let err = '';
  driver.stderr.on('data', (d) => { err += d; });
  const base = `http://127.0.0.1:${port}`;
  const end = Date.now() + 30000;
  for (;;) {
    if (await request(base, 'GET', '/status').then((s) => s.ready, () => false))
      break;
    if (Date.now() > end || driver.exitCode !== null)
      throw new Error(`WebKitWebDriver did not start: ${err}`);
    await sleep(50);
  }
  const args = [data];
  if (!workers)
    args.push('--no-workers');
  if (!scripts)
    args.push('--no-scripts');
  const session = await Session.open(base, args);
  return new Browser(driver, display, base, session, args);
}
