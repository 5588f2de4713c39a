'use strict';
// The setup panel as a teacher uses it: adding, deleting, clearing, photos and starting.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');
const { TINY_PNG, shownPhotos } = require('./helpers/photos');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

async function addByEnter(page, text) {
  await page.fill('#studentName', text);
  await page.press('#studentName', 'Enter');
}

const rowNames = page => page.$$eval('#students .studentName', els => els.map(e => e.textContent));
const stored = async app => JSON.parse(await app.storage());

test('a name typed with spaces around it is added trimmed, and the add field is ready for the next', async () => {
  const app = await openPage(browser);
  const { page } = app;
  await addByEnter(page, '  Ada  ');
  assert.deepEqual(await rowNames(page), ['1. Ada']);
  assert.equal(await page.textContent('#counter'), '1 öğrenci');
  assert.equal(await page.inputValue('#studentName'), '');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'studentName');
  const saved = await stored(app);
  assert.equal(saved.students.length, 1);
  assert.equal(saved.students[0].name, 'Ada');
  assert.equal(saved.students[0].photo, '');
  // "s", the time in base 36, five random base-36 characters
  const { id } = saved.students[0];
  assert.match(id, /^s[0-9a-z]{8}[0-9a-z]{1,5}$/);
  assert.ok(Math.abs(parseInt(id.slice(1, 9), 36) - Date.now()) < 60000, id);
  assert.deepEqual(app.errors, []);
  await app.close();
});

test('names that are blank after trimming change nothing and stay in the field', async () => {
  const app = await openPage(browser);
  const { page } = app;
  for (const blank of ['   ', '\t\u00a0\u2028\ufeff']) {
    await page.fill('#studentName', blank);
    await page.click('#addStudent');
    assert.equal(await page.inputValue('#studentName'), blank);
  }
  assert.deepEqual(await rowNames(page), []);
  assert.equal(await page.textContent('#counter'), '0 öğrenci');
  assert.equal(await app.storage(), null, 'nothing was saved');
  await app.close();
});

test('the add button adds like Enter; the same name twice gives two students with their own ids', async () => {
  const app = await openPage(browser);
  const { page } = app;
  await page.fill('#studentName', 'Can');
  await page.click('#addStudent');
  await addByEnter(page, 'Can');
  assert.deepEqual(await rowNames(page), ['1. Can', '2. Can']);
  const { students } = await stored(app);
  assert.notEqual(students[0].id, students[1].id);
  await app.close();
});

test('names with markup characters are shown literally and stored unchanged', async () => {
  const app = await openPage(browser);
  const { page } = app;
  const names = ['<b>Ali</b>', '<img src=x onerror="window.hacked=1">', 'Tom & "Jerry" \'s'];
  for (const n of names) await addByEnter(page, n);
  assert.deepEqual(await rowNames(page), names.map((n, i) => `${i + 1}. ${n}`));
  assert.equal(await page.$$eval('#students b, #students .studentName img', els => els.length), 0);
  assert.equal(await page.evaluate(() => window.hacked), undefined);
  assert.deepEqual((await stored(app)).students.map(s => s.name), names);
  await app.close();
});

test('deleting the second of three renumbers the rows; clearing empties the list and keeps the class name', async () => {
  const app = await openPage(browser);
  const { page } = app;
  await page.fill('#className', '4-C');
  for (const n of ['Ada', 'Bora', 'Cem']) await addByEnter(page, n);
  await page.click('#students .studentRow:nth-child(2) .deleteBtn');
  assert.deepEqual(await rowNames(page), ['1. Ada', '2. Cem']);
  assert.equal(await page.textContent('#counter'), '2 öğrenci');
  assert.deepEqual((await stored(app)).students.map(s => s.name), ['Ada', 'Cem']);

  await page.click('#clearBtn');
  assert.deepEqual(await rowNames(page), []);
  assert.equal(await page.textContent('#counter'), '0 öğrenci');
  assert.equal(await page.inputValue('#className'), '4-C');
  assert.equal(await app.storage(), '{"className":"4-C","students":[]}');
  assert.deepEqual(app.dialogs, [], 'no question is asked');
  await app.close();
});

test('every keystroke in the class-name field is saved untrimmed; start saves the trimmed name or "Sınıfım"', async () => {
  const cases = [
    { typed: '  5-A ', afterStart: '5-A' },
    { typed: '', afterStart: 'Sınıfım' },
    { typed: '   ', afterStart: 'Sınıfım' },
  ];
  for (const { typed, afterStart } of cases) {
    const app = await openPage(browser);
    const { page } = app;
    await page.fill('#className', '');
    await page.type('#className', typed);
    assert.equal((await stored(app)).className, typed);
    await page.click('#startBtn');
    assert.equal((await stored(app)).className, afterStart);
    assert.equal(await page.isVisible('#setup'), false, 'start hides the panel');
    assert.equal(await page.inputValue('#className'), typed, 'start leaves the field as it was');
    await app.reload();
    assert.equal(await page.inputValue('#className'), afterStart);
    await app.close();
  }
});

test('a small photo is stored as it is and shows on the photo button; it goes to the right student', async () => {
  const app = await openPage(browser);
  const { page } = app;
  for (const n of ['Ada', 'Bora']) await addByEnter(page, n);
  const bytes = Buffer.from(TINY_PNG.split(',')[1], 'base64');
  await app.chooseFile('#students .studentRow:nth-child(2) .photoBtn',
    { name: 'bora.png', mimeType: 'image/png', buffer: bytes });
  await page.waitForSelector('#students .studentRow:nth-child(2) .photoBtn img');
  assert.deepEqual(await page.$$eval('#students .photoBtn', els => els.map(e => e.textContent)), ['📷', '']);
  assert.deepEqual(await shownPhotos(page, '#students .photoBtn img'), [TINY_PNG]);
  const { students } = await stored(app);
  assert.equal(students[0].photo, '');
  assert.equal(students[1].photo, TINY_PNG);
  await app.close();
});

test('the photo chooser offers images only, and cancelling it changes nothing', async () => {
  const app = await openPage(browser);
  const { page } = app;
  await addByEnter(page, 'Ada');
  const before = await app.storage();
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('.photoBtn')]);
  assert.equal(await chooser.element().getAttribute('accept'), 'image/*');
  assert.equal(chooser.isMultiple(), false);
  await chooser.setFiles([]);
  assert.equal(await app.storage(), before);
  assert.equal(await page.textContent('.photoBtn'), '📷');
  await app.close();
});

test('rows carry the design picture, the tooltips and the delete label', async () => {
  const app = await openPage(browser);
  const { page } = app;
  await addByEnter(page, 'Ada');
  const row = await page.$eval('.studentRow', r => ({
    design: r.querySelector('.designBtn').title,
    src: r.querySelector('.designBtn img').getAttribute('src'),
    photo: r.querySelector('.photoBtn').title,
    del: r.querySelector('.deleteBtn').textContent,
  }));
  const { balloon } = (await stored(app)).students[0];
  assert.deepEqual(row, { design: 'Balon seç', src: `assets/${balloon}.webp`, photo: 'Fotoğraf ekle', del: 'Sil' });
  await app.close();
});
