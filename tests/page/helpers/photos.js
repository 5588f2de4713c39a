'use strict';
// Photo inputs a teacher brings (phone photos, a cut-out with transparency, a tiny picture, files
// that do not open) and what the class must hold after each. The pictures are drawn in a page's
// canvas and the checks read only what the page stored, so the same table serves the page in
// Chromium and the desktop program's web view alike.
const assert = require('node:assert/strict');

// 1 × 1 PNG: small, opens, kept byte for byte.
const TINY_PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

// Longest edge and size bound of a stored photo.
const PHOTO_EDGE = 256;
const PHOTO_MAX_CHARS = 32 * 1024;

// APP1 segment with an orientation tag of 6: the stored picture is shown turned a quarter clockwise.
const EXIF_ROTATE_RIGHT = Buffer.from([0xff, 0xe1, 0, 34, 0x45, 0x78, 0x69, 0x66, 0, 0,
  0x49, 0x49, 0x2a, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0]);

function withOrientation(jpeg) {
  return Buffer.concat([jpeg.subarray(0, 2), EXIF_ROTATE_RIGHT, jpeg.subarray(2)]);
}

// Draws the pictures in the page; gives their files' bytes.
async function drawPictures(page) {
  const drawn = await page.evaluate(async () => {
    const canvas = (w, h) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      return c;
    };
    // Coloured noise over a gradient: compresses as badly as a real photo does.
    const noisy = (ctx, x, y, w, h, alpha) => {
      const img = ctx.createImageData(w, h);
      const d = img.data;
      let seed = 7;
      for (let i = 0; i < d.length; i += 4) {
        seed = (seed * 1103515245 + 12345) >>> 0;
        const n = seed >>> 24;
        const p = i / 4;
        d[i] = (p % w) * 255 / w * 0.6 + n * 0.4;
        d[i + 1] = Math.floor(p / w) * 255 / h * 0.6 + (n ^ 0x5a) * 0.4;
        d[i + 2] = 120 + (n & 0x7f);
        d[i + 3] = alpha;
      }
      ctx.putImageData(img, x, y);
    };
    const bytes = (c, type, quality) => new Promise(done => c.toBlob(b => b.arrayBuffer()
      .then(buf => done(btoa(Array.from(new Uint8Array(buf), ch => String.fromCharCode(ch)).join('')))), type, quality));

    // A phone photo: 2400 × 1800 JPEG.
    const photo = canvas(2400, 1800);
    noisy(photo.getContext('2d'), 0, 0, 2400, 1800, 255);

    // A cut-out: 1600 × 1600 PNG, transparent around a noisy disc.
    const cut = canvas(1600, 1600);
    const noise = canvas(1600, 1600);
    noisy(noise.getContext('2d'), 0, 0, 1600, 1600, 255);
    const cctx = cut.getContext('2d');
    cctx.beginPath();
    cctx.arc(800, 800, 600, 0, 2 * Math.PI);
    cctx.clip();
    cctx.drawImage(noise, 0, 0);

    // Stored lying on its side: the left half red, the right half blue, 2400 × 1800.
    const side = canvas(2400, 1800);
    const sctx = side.getContext('2d');
    sctx.fillStyle = '#ff0000';
    sctx.fillRect(0, 0, 1200, 1800);
    sctx.fillStyle = '#0000ff';
    sctx.fillRect(1200, 0, 1200, 1800);

    const tiny = canvas(64, 48);
    const tctx = tiny.getContext('2d');
    tctx.fillStyle = '#2d79ea';
    tctx.fillRect(0, 0, 64, 48);

    return {
      largeJpeg: await bytes(photo, 'image/jpeg', 0.92),
      alphaPng: await bytes(cut, 'image/png'),
      sideJpeg: await bytes(side, 'image/jpeg', 0.92),
      tinyPng: await bytes(tiny, 'image/png'),
    };
  });
  const files = Object.fromEntries(Object.entries(drawn).map(([k, b64]) => [k, Buffer.from(b64, 'base64')]));
  files.rotatedJpeg = withOrientation(files.sideJpeg);
  delete files.sideJpeg;
  // A photo from a recent phone in its own format, which browsers do not open.
  files.heic = Buffer.concat([Buffer.from([0, 0, 0, 0x18]), Buffer.from('ftypheic\0\0\0\0mif1heic'),
    Buffer.alloc(4000, 0x5a)]);
  // A JPEG cut short after its first bytes.
  files.damaged = Buffer.concat([files.largeJpeg.subarray(0, 2), Buffer.alloc(3000, 0x11)]);
  return files;
}

// The table: the file picked (name and media type as the chooser reports them) and what the
// stored photo must be. `kind`: 'small' (made small, of `types`, width to height as `aspect`),
// 'kept' (the file's own data URL), 'refused' (nothing changes; arriving in a class, the avatar).
const PHOTO_CASES = [
  { what: 'a phone photo of 2400 × 1800', file: 'largeJpeg', name: 'cocuk.jpg', mimeType: 'image/jpeg',
    kind: 'small', types: ['image/jpeg'], aspect: 4 / 3 },
  { what: 'a cut-out PNG with transparency', file: 'alphaPng', name: 'kesik.png', mimeType: 'image/png',
    kind: 'small', types: ['image/png', 'image/webp'], transparentCorner: true },
  { what: 'a phone photo stored on its side with an orientation tag', file: 'rotatedJpeg', name: 'dik.jpg',
    mimeType: 'image/jpeg', kind: 'small', types: ['image/jpeg'], aspect: 3 / 4, topRed: true },
  { what: 'a tiny picture', file: 'tinyPng', name: 'kucuk.png', mimeType: 'image/png', kind: 'kept' },
  { what: 'a HEIC photo', file: 'heic', name: 'IMG_0001.HEIC', mimeType: 'image/heic', kind: 'refused' },
  { what: 'a damaged JPEG', file: 'damaged', name: 'bozuk.jpg', mimeType: 'image/jpeg', kind: 'refused' },
];

function dataUrl(mimeType, bytes) {
  return `data:${mimeType};base64,${bytes.toString('base64')}`;
}

// What a stored photo is, read in the page: media type, length, pixel size, the alpha of a corner
// and the colour at the top middle.
function describePhoto(page, photo) {
  return page.evaluate(async p => {
    if (!p) return null;
    const img = new Image();
    img.src = p;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.naturalWidth;
    c.height = img.naturalHeight;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    const at = (x, y) => [...ctx.getImageData(x, y, 1, 1).data];
    return {
      type: p.slice(5, p.indexOf(';')),
      length: p.length,
      size: [img.naturalWidth, img.naturalHeight],
      corner: at(1, 1),
      top: at(Math.floor(c.width / 2), 2),
    };
  }, photo);
}

// What the images matched by `selector` show, each as the data URL of the bytes at its address
// (the page points at stored photos through blob: addresses); null for an image without one.
function shownPhotos(page, selector) {
  return page.$$eval(selector, imgs => Promise.all(imgs.map(async img => {
    const src = img.getAttribute('src');
    if (!src) return null;
    const blob = await (await fetch(src)).blob();
    return new Promise(done => {
      const reader = new FileReader();
      reader.onload = () => done(reader.result);
      reader.readAsDataURL(blob);
    });
  })));
}

// Checks a stored photo against its case: `original` is the file's own data URL, `before` the
// photo the student had (a refused file leaves it).
async function checkPhoto(page, c, photo, { original, before }) {
  if (c.kind === 'refused') {
    assert.equal(photo, before, c.what);
    return;
  }
  if (c.kind === 'kept') {
    assert.equal(photo, original, `${c.what}: kept byte for byte`);
    return;
  }
  assert.match(photo, /^data:image\/[a-z]+;base64,[A-Za-z0-9+/=]+$/, c.what);
  const got = await describePhoto(page, photo);
  assert.ok(c.types.includes(got.type), `${c.what}: ${got.type}`);
  assert.ok(got.length <= PHOTO_MAX_CHARS, `${c.what}: ${got.length} characters`);
  assert.ok(Math.max(...got.size) <= PHOTO_EDGE, `${c.what}: ${got.size}`);
  if (c.aspect) assert.ok(Math.abs(got.size[0] / got.size[1] - c.aspect) < 0.02, `${c.what}: ${got.size}`);
  if (c.transparentCorner) assert.equal(got.corner[3], 0, `${c.what}: the corner stays transparent`);
  if (c.topRed) {
    const [r, g, b] = got.top;
    assert.ok(r > 200 && g < 60 && b < 60, `${c.what}: upright, red at the top (${got.top})`);
  }
}

module.exports = { TINY_PNG, PHOTO_EDGE, PHOTO_MAX_CHARS, PHOTO_CASES, drawPictures, dataUrl, describePhoto, shownPhotos,
  checkPhoto };
