// Checks the committed pictures and icons: formats, pixel sizes, names, byte budgets, and that
// every balloon's basket lies under the page's photo circle.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const root = path.join(__dirname, '..', '..');
const assets = path.join(root, 'page', 'assets');
const icons = path.join(root, 'icons');

const WIDE = ['balon1', 'balon2'];
const BALLOONS = ['balon1', 'balon2', 'balon10', 'balon11', 'balon12', 'balon13', 'balon14', 'balon15',
  'balon16', 'balon17', 'balon18', 'balon19', 'balon20', 'balon22', 'balon23', 'balon24'];
const KB = 1024;

function size(name) {
  return WIDE.includes(name) ? { width: 1086, height: 1448 } : { width: 1024, height: 1536 };
}

// The RIFF chunks of a WebP file, after checking its signature and length field.
function webpChunks(buf) {
  assert.strictEqual(buf.toString('latin1', 0, 4), 'RIFF');
  assert.strictEqual(buf.toString('latin1', 8, 12), 'WEBP');
  assert.strictEqual(buf.readUInt32LE(4), buf.length - 8, 'RIFF length field');
  const chunks = [];
  for (let at = 12; at < buf.length;) {
    const len = buf.readUInt32LE(at + 4);
    chunks.push({ id: buf.toString('latin1', at, at + 4), data: buf.subarray(at + 8, at + 8 + len) });
    at += 8 + len + (len & 1);
  }
  return chunks;
}

// Width and height from the key frame header of a lossy VP8 chunk.
function vp8Size(data) {
  assert.deepStrictEqual([...data.subarray(3, 6)], [0x9d, 0x01, 0x2a], 'VP8 key frame start code');
  return { width: data.readUInt16LE(6) & 0x3fff, height: data.readUInt16LE(8) & 0x3fff };
}

// Decoded RGBA pixels, through dwebp's PAM output.
function decode(file) {
  const pam = execFileSync('dwebp', ['-quiet', '-pam', file, '-o', '-'], { maxBuffer: 64 * 1024 * 1024 });
  const end = pam.indexOf('ENDHDR\n');
  const header = pam.toString('latin1', 0, end);
  const width = Number(/WIDTH (\d+)/.exec(header)[1]);
  const height = Number(/HEIGHT (\d+)/.exec(header)[1]);
  assert.match(header, /DEPTH 4/);
  const pixels = pam.subarray(end + 'ENDHDR\n'.length);
  return { width, height, alpha: (x, y) => pixels[(y * width + x) * 4 + 3] };
}

test('page/assets holds exactly the sixteen balloons and the sky', () => {
  const expected = [...BALLOONS.map((n) => `${n}.webp`), 'arkaplan.webp'].sort();
  assert.deepStrictEqual(fs.readdirSync(assets).sort(), expected);
});

test('the pictures stay within their byte budgets', () => {
  let total = 0;
  for (const file of fs.readdirSync(assets)) {
    const bytes = fs.statSync(path.join(assets, file)).size;
    total += bytes;
    if (file !== 'arkaplan.webp') assert.ok(bytes <= 450 * KB, `${file} is ${Math.round(bytes / KB)} KB`);
  }
  assert.ok(total <= 7 * KB * KB, `page/assets is ${Math.round(total / KB)} KB`);
});

test('each balloon is lossy WebP with alpha in the extended layout, at its pixel size', () => {
  for (const name of BALLOONS) {
    const chunks = webpChunks(fs.readFileSync(path.join(assets, `${name}.webp`)));
    const ids = chunks.map((c) => c.id);
    assert.strictEqual(ids[0], 'VP8X', `${name} starts with VP8X`);
    const x = chunks[0].data;
    assert.ok(x[0] & 0x10, `${name}: alpha flag of VP8X`);
    const canvas = { width: x.readUIntLE(4, 3) + 1, height: x.readUIntLE(7, 3) + 1 };
    assert.deepStrictEqual(canvas, size(name), `${name} canvas`);
    assert.ok(ids.includes('ALPH'), `${name} has an alpha chunk`);
    const frame = chunks.find((c) => c.id === 'VP8 ');
    assert.ok(frame, `${name} has lossy colour data`);
    assert.deepStrictEqual(vp8Size(frame.data), size(name), `${name} frame`);
  }
});

test('the sky is plain lossy WebP without alpha, 1672 x 941', () => {
  const chunks = webpChunks(fs.readFileSync(path.join(assets, 'arkaplan.webp')));
  assert.deepStrictEqual(chunks.map((c) => c.id), ['VP8 ']);
  assert.deepStrictEqual(vp8Size(chunks[0].data), { width: 1672, height: 941 });
});

// The page lays the photo circle over the picture box (b wide, 1.5 b high): diameter 0.3 b, centre
// 1.14 b below the box's top. A picture is fitted whole into the box and centred.
test('every balloon stands on a transparent ground with its basket under the whole photo circle', () => {
  for (const name of BALLOONS) {
    const img = decode(path.join(assets, `${name}.webp`));
    const b = img.width;                           // both kinds fill the box's width
    const top = (1.5 * b - img.height) / 2;        // where the box's top lies in picture pixels
    const cx = b / 2;
    const cy = 1.14 * b - top;
    const r = 0.15 * b * 1.06;                     // a little margin round the circle
    const holes = [];
    for (let y = Math.floor(cy - r); y <= Math.ceil(cy + r); y += 3) {
      for (let x = Math.floor(cx - r); x <= Math.ceil(cx + r); x += 3) {
        if ((x - cx) ** 2 + (y - cy) ** 2 <= r * r && img.alpha(x, y) < 250) holes.push(`${x},${y}`);
      }
    }
    assert.deepStrictEqual(holes.slice(0, 5), [], `${name}: see-through points behind the photo circle`);
    const corners = [[0, 0], [img.width - 1, 0], [0, img.height - 1], [img.width - 1, img.height - 1]];
    for (const [x, y] of corners) assert.strictEqual(img.alpha(x, y), 0, `${name}: corner ${x},${y} transparent`);
  }
});

function pngHeader(buf) {
  assert.deepStrictEqual([...buf.subarray(0, 8)], [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], 'PNG signature');
  assert.strictEqual(buf.toString('latin1', 12, 16), 'IHDR');
  return { width: buf.readUInt32BE(16), height: buf.readUInt32BE(20), depth: buf[24], colourType: buf[25] };
}

test('the icons are square 32-bit RGBA PNGs of their sizes', () => {
  const files = [['16x16.png', 16], ['24x24.png', 24], ['32x32.png', 32], ['48x48.png', 48], ['64x64.png', 64],
    ['128x128.png', 128], ['128x128@2x.png', 256], ['256x256.png', 256]];
  for (const [file, px] of files) {
    const h = pngHeader(fs.readFileSync(path.join(icons, file)));
    assert.deepStrictEqual(h, { width: px, height: px, depth: 8, colourType: 6 }, file);
  }
});

test('icon.ico holds the six sizes from 16 to 256 as PNG images', () => {
  const ico = fs.readFileSync(path.join(icons, 'icon.ico'));
  assert.deepStrictEqual([ico.readUInt16LE(0), ico.readUInt16LE(2)], [0, 1], 'icon file header');
  const count = ico.readUInt16LE(4);
  const sizes = [];
  for (let i = 0; i < count; i++) {
    const e = 6 + 16 * i;
    const declared = ico[e] || 256;
    assert.strictEqual(ico.readUInt16LE(e + 6), 32, 'bits per pixel');
    const length = ico.readUInt32LE(e + 8);
    const offset = ico.readUInt32LE(e + 12);
    assert.ok(offset + length <= ico.length, 'image inside the file');
    const h = pngHeader(ico.subarray(offset, offset + length));
    assert.deepStrictEqual([h.width, h.height, h.colourType], [declared, declared, 6]);
    sizes.push(declared);
  }
  assert.deepStrictEqual(sizes.sort((a, b) => a - b), [16, 24, 32, 48, 64, 256]);
});
