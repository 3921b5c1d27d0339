// The web app's icons, drawn from a portrait's grid as the desktop's are: each pixel of the grid
// enlarged to a whole square, no smoothing. Node only, so that the web build needs no Qt.
// Usage: node web-icons.mjs GRID OUTPUT-DIR   (writes icon-192.png, icon-512.png, icon-maskable.png)
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';
import { Signature, chunk } from './png.mjs';

// The grid's format: comment lines (#), palette lines "c r g b", "--", then one character a pixel,
// "." transparent.
function readGrid(file) {
  const palette = new Map();
  const rows = [];
  let inGrid = false;
  readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
    const where = `${file}:${i + 1}`;
    if (inGrid) {
      if (line === '')
        return;
      if (rows.length && line.length !== rows[0].length)
        throw new Error(`${where}: rows of different lengths`);
      rows.push(line);
    } else if (line === '--') {
      inGrid = true;
    } else if (line !== '' && !line.startsWith('#')) {
      const [name, ...rgb] = line.trim().split(/\s+/);
      const values = rgb.map(Number);
      if (name.length !== 1 || name === '.' || values.length !== 3 || values.some((v) => !(v >= 0 && v <= 255)))
        throw new Error(`${where}: expected a palette line: a character and three values 0 to 255`);
      palette.set(name, values);
    }
  });
  if (!rows.length)
    throw new Error(`${file}: no grid`);
  return {
    width: rows[0].length,
    height: rows.length,
    // [r, g, b, a] of a pixel.
    at(x, y) {
      const c = rows[y][x];
      if (c === '.')
        return [0, 0, 0, 0];
      if (!palette.has(c))
        throw new Error(`${file}: '${c}' is not in the palette`);
      return [...palette.get(c), 255];
    },
  };
}

// An RGBA PNG of `size` x `size`: `ground` (or transparency) with the grid enlarged `factor` times
// in its middle.
function png(grid, size, factor, ground = [0, 0, 0, 0]) {
  const offset = (size - grid.width * factor) / 2;
  if (!Number.isInteger(offset) || offset < 0 || grid.width !== grid.height)
    throw new Error(`a ${grid.width} x ${grid.height} grid does not go ${factor} times into ${size} px`);
  const raw = Buffer.alloc(size * (4 * size + 1));
  for (let y = 0; y < size; y++) {
    raw[y * (4 * size + 1)] = 0;
    for (let x = 0; x < size; x++) {
      const gx = Math.floor((x - offset) / factor), gy = Math.floor((y - offset) / factor);
      const inside = gx >= 0 && gy >= 0 && gx < grid.width && gy < grid.height;
      const pixel = inside ? grid.at(gx, gy) : [0, 0, 0, 0];
      raw.set(pixel[3] ? pixel : ground, y * (4 * size + 1) + 1 + 4 * x);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Signature,
    chunk('IHDR', header), chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]);
}

const [gridFile, outDir] = process.argv.slice(2);
if (!gridFile || !outDir) {
  console.error('usage: node web-icons.mjs GRID OUTPUT-DIR');
  process.exit(2);
}
try {
  const grid = readGrid(gridFile);
  mkdirSync(outDir, { recursive: true });
  writeFileSync(join(outDir, 'icon-192.png'), png(grid, 192, 192 / grid.width));
  writeFileSync(join(outDir, 'icon-512.png'), png(grid, 512, 512 / grid.width));
  // A launcher may cut a maskable icon down to the circle of 80 % of its width in its middle:
  // the portrait, 9 times enlarged, lies wholly inside that circle, on the window's grey.
  writeFileSync(join(outDir, 'icon-maskable.png'), png(grid, 512, 9, [212, 208, 200, 255]));
} catch (e) {
  console.error(`web-icons: ${e.message}`);
  process.exit(1);
}
