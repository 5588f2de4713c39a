'use strict';
// Photos in browser mode: each kind a teacher brings, picked or in a class file or a stored
// class, ends up small and upright, kept as it is, or refused; and a class of 40 photos
// survives closing and reopening the browser.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { launchBrowser, openPage, settled, PAGE_URL, STORAGE_KEY, LAUNCH_OPTIONS } = require('./helpers/browser');
const { TINY_PNG, PHOTO_CASES, drawPictures, dataUrl, shownPhotos, checkPhoto } = require('./helpers/photos');

const REFUSED = 'Bu fotoğraf açılamadı. Lütfen JPEG, PNG, WebP ya da GIF biçiminde bir fotoğraf seçin.';
const LOADED = 'Sınıf başarıyla yüklendi.';

let browser;
let files;
before(async () => {
  browser = await launchBrowser();
  const page = await browser.newPage();
  files = await drawPictures(page);
  await page.close();
});
after(async () => { await browser.close(); });

// A class with one student per case, each with a tiny photo to start with.
function classOfCases(photo = TINY_PNG) {
  return JSON.stringify({ className: 'Fotoğraflar', students: PHOTO_CASES.map((c, i) => ({
    id: 'p' + i, name: c.what, photo, balloon: 'balon1' })) });
}

const storedPhotos = page => page.evaluate(() => state.students.map(s => s.photo));
const photosReady = page => page.waitForFunction(() => photosInPreparation.size === 0, null, { timeout: 60000 });

test('each photo a teacher picks is stored small and upright, kept as it is, or refused with a notice', async () => {
  const app = await openPage(browser, { storage: classOfCases() });
  const { page } = app;
  let refusals = 0;
  for (const [i, c] of PHOTO_CASES.entries()) {
    await app.chooseFile(`#students .studentRow:nth-child(${i + 1}) .photoBtn`,
      { name: c.name, mimeType: c.mimeType, buffer: files[c.file] });
    await photosReady(page);
    if (c.kind === 'refused') refusals += 1;
    const notices = await app.waitForNotices(refusals);
    assert.deepEqual(notices, Array(refusals).fill(REFUSED), c.what);
    const photo = (await storedPhotos(page))[i];
    await checkPhoto(page, c, photo, { original: dataUrl(c.mimeType, files[c.file]), before: TINY_PNG });
    assert.equal(JSON.parse(await app.storage()).students[i].photo, photo, `${c.what}: saved`);
  }
  // The photo button shows each stored photo, the refused ones their earlier photo.
  assert.deepEqual(await shownPhotos(page, '#students .photoBtn img'), await storedPhotos(page));
  assert.deepEqual(app.errors, []);
  await app.close();
});

test('a class file mixing them: photos made small, one that does not open leaves the avatar, the rest is taken', async () => {
  const file = JSON.stringify({ app: 'Bulutkuş', version: 1, className: 'Karışık', students: PHOTO_CASES.map((c, i) => ({
    id: 'k' + i, name: c.what, photo: dataUrl(c.mimeType, files[c.file]), balloon: 'balon2' })) });
  const app = await openPage(browser);
  const { page } = app;
  await app.chooseFile('#importBtn', { name: 'karisik.sinif', mimeType: 'application/octet-stream', buffer: Buffer.from(file) });
  await page.waitForFunction(() => state.className === 'Karışık', null, { timeout: 60000 });
  assert.deepEqual(await app.waitForNotices(1), [LOADED]);
  const students = await page.evaluate(() => state.students);
  assert.deepEqual(students.map(s => s.name), PHOTO_CASES.map(c => c.what));
  for (const [i, c] of PHOTO_CASES.entries()) {
    await checkPhoto(page, c, students[i].photo, { original: dataUrl(c.mimeType, files[c.file]), before: '' });
  }
  assert.deepEqual(JSON.parse(await app.storage()).students.map(s => s.photo), students.map(s => s.photo));
  await page.click('#startBtn');
  const baskets = await page.$$eval('#waiting .avatar', els => els.map(e => (e.querySelector('img') ? 'photo' : 'avatar')));
  assert.deepEqual(baskets, PHOTO_CASES.map(c => (c.kind === 'refused' ? 'avatar' : 'photo')));
  await app.close();
});

test('a stored class from an older version: its photos are made small after loading, then saved', async () => {
  // Local storage of that version held only a few megabytes, so there it holds every case but the cut-out.
  const sources = [
    { what: 'local storage', cases: PHOTO_CASES.filter(c => c.file !== 'alphaPng'), options: c => ({ storage: c }) },
    { what: 'the state file', cases: PHOTO_CASES,
      options: c => ({ mode: 'desktop', host: { load_state: { value: c } } }) },
  ];
  for (const source of sources) {
    const stored = JSON.stringify({ className: 'Eski', students: source.cases.map((c, i) => ({
      id: 'e' + i, name: c.what, photo: dataUrl(c.mimeType, files[c.file]), balloon: 'balon1' })) });
    const options = source.options(stored);
    const app = await openPage(browser, options);
    const { page } = app;
    assert.equal(await page.evaluate(() => state.className), 'Eski', source.what);
    const latest = async () => {
      if (options.mode !== 'desktop') return app.storage();
      const saves = (await app.hostCalls()).filter(c => c.name === 'save_state');
      return saves.length ? saves.at(-1).args.contents : null;
    };
    let saved = null;
    for (let waited = 0; waited < 60000 && !saved; waited += 100) {
      const text = await latest();
      if (text && text !== stored) saved = JSON.parse(text).students;
      else await page.waitForTimeout(100);
    }
    assert.ok(saved, `${source.what}: saved once the photos are small`);
    for (const [i, c] of source.cases.entries()) {
      await checkPhoto(page, c, saved[i].photo, { original: dataUrl(c.mimeType, files[c.file]), before: '' });
    }
    assert.deepEqual(await storedPhotos(page), saved.map(s => s.photo), source.what);
    assert.deepEqual(await app.notices(), [], `${source.what}: nothing to tell`);
    await app.close();
  }
});

// Forty different phone photos as a class file, drawn in the page: 1600 × 1200 JPEGs.
async function fortyPhotoClass(page) {
  const photos = await page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 1600;
    c.height = 1200;
    const ctx = c.getContext('2d');
    const out = [];
    for (let k = 0; k < 40; k++) {
      const g = ctx.createLinearGradient(0, 0, 1600, 1200);
      g.addColorStop(0, `hsl(${k * 9}, 70%, 60%)`);
      g.addColorStop(1, `hsl(${k * 9 + 120}, 70%, 30%)`);
      ctx.fillStyle = g;
      ctx.fillRect(0, 0, 1600, 1200);
      for (let i = 0; i < 400; i++) {
        ctx.fillStyle = `hsla(${(i * 37 + k * 11) % 360}, 80%, 50%, 0.5)`;
        ctx.fillRect((i * 97 + k * 13) % 1600, (i * 53 + k * 29) % 1200, 60 + i % 90, 40 + i % 70);
      }
      out.push(c.toDataURL('image/jpeg', 0.95));
    }
    return out;
  });
  return JSON.stringify({ className: '4-B', students: photos.map((photo, i) => ({
    id: 'c' + i, name: `Öğrenci ${i + 1}`, photo, balloon: 'balon10' })) });
}

// The page is closed as a teacher closes its tab, and opened again in the same browser: what the
// page handed to local storage as it went is all there. (Writing local storage to disk is the
// browser's part: a browser ended by a test may skip that, one closed by a teacher does not.)
test('browser edition: a class of 40 photos is all there after its page is closed and opened again', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-profile-'));
  const opened = [];  // closed at the end whatever happens, or a failed check would keep the test running
  const open = async () => {
    const context = await chromium.launchPersistentContext(profile, { ...LAUNCH_OPTIONS, viewport: { width: 1280, height: 800 } });
    opened.push(context);
    const page = context.pages()[0] || await context.newPage();
    page.on('dialog', d => d.accept());
    await page.goto(PAGE_URL);
    await settled(page);
    return { context, page };
  };
  try {
    let { context, page } = await open();
    const file = await fortyPhotoClass(page);
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#importBtn')]);
    await chooser.setFiles({ name: 'sinif.sinif', mimeType: 'application/octet-stream', buffer: Buffer.from(file) });
    await page.waitForFunction(() => state.students.length === 40, null, { timeout: 300000 });
    // Then the teacher goes on: one more student, one deleted, the class renamed.
    await page.fill('#studentName', 'Yeni Gelen');
    await page.press('#studentName', 'Enter');
    await page.click('#students .studentRow:nth-child(3) .deleteBtn');
    await page.fill('#className', '4-B Şube');
    const before = await page.evaluate(() => ({ className: state.className, students: state.students }));
    // The teacher closes the tab: the page is hidden and then unloaded. Closing that way does not
    // wait for the page, so the next one opens only once it has gone.
    const gone = new Promise(resolve => page.once('close', resolve));
    await page.close({ runBeforeUnload: true });
    await gone;

    page = await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(PAGE_URL);
    await settled(page);
    const after = await page.evaluate(() => ({ className: state.className, students: state.students }));
    assert.deepEqual(after, before, `page errors: ${errors}`);
    assert.equal(after.students.length, 40);
    assert.equal(after.students.filter(s => s.photo.startsWith('data:image/jpeg;base64,')).length, 39);
    const text = await page.evaluate(key => localStorage.getItem(key), STORAGE_KEY);
    assert.ok(text.length < 2.5e6, `${text.length} characters of JSON`);
    await context.close();
  } finally {
    await Promise.all(opened.map(context => context.close().catch(() => {})));
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
});
