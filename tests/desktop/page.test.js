// The page's main paths in the real web view of the shipped program, driven as a teacher would
// (clicks, keys, the file chooser's answer) and read from inside the page: the setup panel, the
// balloon picker, the play screen and a class file's import. One program for the whole file.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Display, Home, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { ELEMENT } = require('./webdriver');
const { undrawnPictures } = require('./pictures');

let display;
let home;
let app;
test.before(async () => {
  display = await Display.start();
  home = new Home();
  app = await openDesktop({ display, home });
});
test.after(async () => {
  await app?.close();
  await home?.remove();
  await display?.stop();
});

const names = () => app.execute(() => [...document.querySelectorAll('#students .studentName')].map((n) => n.textContent));
const saved = async (accept) => JSON.parse(await home.stateWhere('the saved class', (text) => accept(JSON.parse(text))));

test('setup panel: students are added with Enter and the add button, and deleted', async () => {
  await app.type('#studentName', 'Ayşe Yılmaz\n');
  await app.type('#studentName', 'Çağrı Öz');
  await app.click('#addStudent');
  await app.type('#studentName', 'İrem\n');
  assert.deepEqual(await names(), ['1. Ayşe Yılmaz', '2. Çağrı Öz', '3. İrem']);
  assert.equal(await app.execute(() => document.getElementById('counter').textContent), '3 öğrenci');
  await saved((c) => c.students.length === 3);

  await app.click('#students .studentRow:nth-child(2) .deleteBtn');
  assert.deepEqual(await names(), ['1. Ayşe Yılmaz', '2. İrem']);
  const classroom = await saved((c) => c.students.length === 2);
  assert.deepEqual(classroom.students.map((s) => s.name), ['Ayşe Yılmaz', 'İrem']);
  assert.deepEqual(await app.execute(undrawnPictures), []);
});

test('balloon picker: shows the 16 designs and gives the student the one chosen', async () => {
  await app.click('#students .studentRow:nth-child(1) .designBtn');
  await waitFor('the picker', () => app.execute(() => !document.getElementById('balloonPicker').classList.contains('hidden')));
  assert.equal(await app.execute(() => document.querySelectorAll('#pickerGrid .pickerCard').length), 16);
  assert.deepEqual(await app.execute(undrawnPictures), []);
  const current = await app.execute(() => state.students[0].balloon);
  const other = current === 'balon22' ? 'balon23' : 'balon22';
  await app.click(`#pickerGrid .pickerCard:nth-child(${await app.execute((n) => balloonNames.indexOf(n) + 1, other)})`);
  assert.equal(await app.execute(() => document.getElementById('balloonPicker').classList.contains('hidden')), true);
  assert.equal(await app.execute(() => document.querySelector('#students .designBtn img').getAttribute('src')),
    `assets/${other}.webp`);
  await saved((c) => c.students[0].balloon === other);
});

test('play screen: start shows the class, a tap launches a balloon, a double-click and the return button bring them back', async () => {
  await app.click('#startBtn');
  const waiting = () => app.execute(() => document.querySelectorAll('#waiting .balloon').length);
  const flying = () => app.execute(() => document.querySelectorAll('#sky .flying').length);
  await waitFor('the waiting area', async () => (await waiting()) === 2);
  assert.deepEqual(await app.execute(undrawnPictures), []);

  await app.click('#waiting .balloon:nth-child(1)');
  await waitFor('a flying balloon', async () => (await flying()) === 1);
  assert.equal(await waiting(), 1);
  const balloon = await app.session.find('#sky .flying');
  await app.perform([{ type: 'pointer', id: 'fare', parameters: { pointerType: 'mouse' }, actions: [
    { type: 'pointerMove', origin: { [ELEMENT]: balloon }, x: 0, y: -20 },
    { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
    { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
  ] }]);
  await waitFor('the balloon back', async () => (await flying()) === 0 && (await waiting()) === 2);

  await app.click('#waiting .balloon:nth-child(2)');
  await app.click('#waiting .balloon:nth-child(1)');
  await waitFor('two flying balloons', async () => (await flying()) === 2);
  await app.click('#resetBtn');
  await waitFor('every balloon back', async () => (await flying()) === 0 && (await waiting()) === 2);
  await app.click('#editBtn');
  await waitFor('the setup panel', () => app.execute(() => !document.getElementById('setup').classList.contains('hidden')));
});

test('class file: an import takes the class and says so in a notice', async () => {
  const file = path.join(home.root, 'sinif.sinif');
  fs.writeFileSync(file, JSON.stringify({ app: 'Bulutkuş', version: 1, exportedAt: '2026-01-05T09:00:00.000Z',
    className: '3-Ç', students: [
      { id: 'g1', name: 'Gökçe', photo: '', balloon: 'balon2' },
      { id: 'u2', name: 'Ümit', photo: '', balloon: 'balon13' },
      { id: 's3', name: 'Şule', photo: '', balloon: 'balon24' },
    ] }, null, 2));
  await app.session.type('#importFile', file);
  await waitFor('the imported class', async () => (await names()).length === 3);
  assert.deepEqual(await names(), ['1. Gökçe', '2. Ümit', '3. Şule']);
  assert.equal(await app.execute(() => document.getElementById('className').value), '3-Ç');
  await saved((c) => c.className === '3-Ç' && c.students.length === 3);
  assert.deepEqual(await app.execute(undrawnPictures), []);

  await app.closeNotice();
});

test('clearing the list keeps the class in the backup file beside the state file, and "Geri al" brings it back', async () => {
  const backup = path.join(home.appFolder, 'sinif-durumu.yedek.json');
  const before = await app.execute(() => ({ className: state.className, students: state.students }));
  assert.ok(before.students.length > 0);
  await app.click('#clearBtn');
  await saved((c) => c.students.length === 0);
  const kept = JSON.parse(await waitFor('the backup file', () => fs.existsSync(backup) && fs.readFileSync(backup, 'utf8')));
  assert.deepEqual(kept, before);
  assert.equal(await app.execute(() => document.getElementById('undoText').textContent),
    `Liste temizlendi (${before.students.length} öğrenci)`);

  await app.click('#undoBtn');
  const back = await saved((c) => c.students.length === before.students.length);
  assert.deepEqual(back, before);
  assert.deepEqual(await app.execute(undrawnPictures), []);
});
