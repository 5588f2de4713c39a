'use strict';
// Desktop mode with a stand-in bridge: the state file at start-up, saving, and export notices.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const INITIAL = '{"className":"1-H","students":[]}';
const LOCAL = '{"className":"Yerel","students":[{"id":"l","name":"Lale","photo":"","balloon":"balon1"}]}';
const rowNames = page => page.$$eval('.studentName', els => els.map(e => e.textContent));

test('first start without a state file writes the class at once to both stores', async () => {
  for (const answer of [{ value: null }, { value: '' }]) {
    const app = await openPage(browser, { mode: 'desktop', host: { load_state: answer } });
    assert.deepEqual(await app.hostCalls(), [
      { name: 'load_state', args: {} },
      { name: 'save_state', args: { contents: INITIAL } },
    ], JSON.stringify(answer));
    assert.equal(await app.storage(), INITIAL);
    assert.equal(await app.page.inputValue('#className'), '1-H');
    await app.close();
  }
});

test('without a state file, what local storage gave becomes the state file', async () => {
  const app = await openPage(browser, { mode: 'desktop', storage: LOCAL });
  assert.deepEqual((await app.hostCalls()).slice(1), [{ name: 'save_state', args: { contents: LOCAL } }]);
  await app.close();
});

test('a state file holding a class replaces the class from local storage, without saving', async () => {
  const file = '{"className":"","students":[{"id":"d1","name":"Deniz","photo":"https://x/y.png","balloon":"balon3"},' +
    '{"id":2,"name":"<b>Ege</b>"},7,{"name":false},{"id":"d3","name":"Su","photo":"","balloon":"balon22","extra":1}]}';
  const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
    host: { load_state: { value: file } } });
  const { page } = app;
  assert.deepEqual(await rowNames(page), ['1. Deniz', '2. <b>Ege</b>', '3. Su']);
  assert.equal(await page.inputValue('#className'), '1-H');
  assert.deepEqual((await app.hostCalls()).map(c => c.name), ['load_state']);
  assert.equal(await app.storage(), LOCAL, 'local storage keeps its value until the next change');
  const students = await page.evaluate(() => state.students);
  assert.equal(students[0].photo, 'https://x/y.png', 'photos are kept as they are; only drawing filters them');
  assert.equal(students[1].id, '2', 'a number id becomes its decimal text');
  assert.equal(students[2].balloon, 'balon22');
  assert.notEqual(students[0].balloon, 'balon3');

  // The next change writes the adopted class to both stores.
  await page.click('.studentRow:nth-child(2) .deleteBtn');
  const [, save] = await app.hostCalls();
  const written = JSON.parse(save.args.contents);
  assert.deepEqual(written.students.map(s => s.name), ['Deniz', 'Su']);
  assert.equal(await app.storage(), save.args.contents);
  await app.close();
});

test('a state file with a byte-order mark is adopted without it', async () => {
  const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
    host: { load_state: { value: '\ufeff{"className":"BOM","students":[{"id":"b","name":"Berk"}]}' } } });
  assert.deepEqual(await rowNames(app.page), ['1. Berk']);
  assert.equal(await app.page.inputValue('#className'), 'BOM');
  assert.deepEqual((await app.hostCalls()).map(c => c.name), ['load_state']);
  assert.deepEqual(await app.notices(), []);
  await app.close();
});

test('a state file that cannot be adopted is set aside before anything is saved, and the teacher is told where', async () => {
  const KEPT = '/home/ogretmen/.local/share/com.bulutkus.app/sinif-durumu.okunamayan-20260304-050607.json';
  const answers = [
    { value: 'not json' }, { value: 'null' }, { value: '[]' }, { value: '{"students":{}}' },
    { value: '{"className":"x"}' }, { value: '"text"' }, { value: '12' }, { value: '\ufeff\ufeff{"students":[]}' },
    { error: 'stream did not contain valid UTF-8' }, { error: 'Permission denied (os error 13)' },
    { error: 'not a regular file' },
  ];
  for (const answer of answers) {
    const what = JSON.stringify(answer);
    const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
      host: { load_state: answer, set_aside_state: { value: KEPT } } });
    assert.deepEqual(await rowNames(app.page), ['1. Lale'], what);
    assert.equal(await app.page.inputValue('#className'), 'Yerel');
    // Set aside first; then the class on screen becomes the new state file.
    assert.deepEqual(await app.hostCalls(), [
      { name: 'load_state', args: {} },
      { name: 'set_aside_state', args: {} },
      { name: 'save_state', args: { contents: LOCAL } },
    ], what);
    assert.deepEqual(await app.notices(), [
      'Kayıtlı sınıf okunamadı. Dosyası silinmedi, olduğu gibi şuraya ayrıldı:\n' + KEPT], what);
    assert.deepEqual(app.errors, []);
    await app.close();
  }
});

test('edits made while the state file is being set aside wait for it, then go out whole', async () => {
  const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
    host: { load_state: { value: 'not json' }, set_aside_state: { hold: true } } });
  const { page } = app;
  await page.fill('#studentName', 'Erken');
  await page.press('#studentName', 'Enter');
  assert.deepEqual((await app.hostCalls()).map(c => c.name), ['load_state', 'set_aside_state'],
    'no save may replace the state file before it is set aside');
  assert.deepEqual(JSON.parse(await app.storage()).students.map(s => s.name), ['Lale', 'Erken'],
    'local storage is not held');
  await app.settle('set_aside_state', { value: '/x/sinif-durumu.okunamayan-20260101-000000.json' });
  const saves = (await app.hostCalls()).filter(c => c.name === 'save_state');
  assert.equal(saves.length, 1);
  assert.deepEqual(JSON.parse(saves[0].args.contents).students.map(s => s.name), ['Lale', 'Erken']);
  await app.close();
});

test('a state file that cannot be set aside is never written over in that run', async () => {
  const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
    host: { load_state: { error: 'stream did not contain valid UTF-8' },
      set_aside_state: { error: 'Read-only file system (os error 30)' } } });
  const { page } = app;
  await page.fill('#className', 'Yeni');
  await page.fill('#studentName', 'Deniz');
  await page.press('#studentName', 'Enter');
  await page.evaluate(() => window.dispatchEvent(new Event('bulutkus-close')));
  assert.deepEqual((await app.hostCalls()).map(c => c.name), ['load_state', 'set_aside_state']);
  assert.deepEqual(await app.notices(), ['Kayıtlı sınıf okunamadı ve dosyası bir kenara ayrılamadı: ' +
    'Read-only file system (os error 30)\nDosyanın üzerine yazılmaması için bu açılışta yapılan değişiklikler ' +
    'bilgisayara kaydedilmeyecek. Sınıfı "Sınıfı Kaydet" düğmesiyle bir dosyaya kaydedin.']);
  assert.equal(JSON.parse(await app.storage()).className, 'Yeni', 'local storage still takes the class');
  await app.close();
});

test('an edit made before the state file arrives is replaced by the adopted class', async () => {
  const app = await openPage(browser, { mode: 'desktop', host: { load_state: { hold: true } } });
  const { page } = app;
  await page.fill('#studentName', 'Erken');
  await page.press('#studentName', 'Enter');
  await app.settle('load_state', { value: '{"className":"Dosya","students":[{"id":"f","name":"Fatma"}]}' });
  assert.deepEqual(await rowNames(page), ['1. Fatma']);
  assert.equal(await page.inputValue('#className'), 'Dosya');
  await app.close();
});

test('every change is sent to the host whole; failed saves are told once, a full local storage not at all', async () => {
  const app = await openPage(browser, { mode: 'desktop', storageFull: true,
    host: { save_state: { error: 'No space left on device (os error 28)' } } });
  const { page } = app;
  await page.fill('#studentName', 'Ada');
  await page.press('#studentName', 'Enter');
  await page.click('#startBtn');
  const saves = (await app.hostCalls()).filter(c => c.name === 'save_state').map(c => JSON.parse(c.args.contents));
  // start-up (no state file), the addition, the start
  assert.equal(saves.length, 3);
  assert.deepEqual(saves[2].students.map(s => s.name), ['Ada']);
  assert.equal(await app.storage(), null);
  assert.deepEqual(await app.notices(), ['Sınıf bilgisayara kaydedilemedi: No space left on device (os error 28)\n' +
    'Sınıf bu pencerede duruyor. Kaybolmaması için "Sınıfı Kaydet" düğmesiyle bir dosyaya kaydedin.']);
  assert.deepEqual(app.errors, []);
  await app.close();
});

test('desktop export goes through the host and tells the outcome', async () => {
  const cases = [
    { answer: { value: true }, notices: ['Sınıf dosyası kaydedildi.'] },
    { answer: { value: false }, notices: [] },
    { answer: { error: 'Erişim engellendi. (os error 5)' },
      notices: ['Sınıf dosyası kaydedilemedi: Erişim engellendi. (os error 5)'] },
  ];
  for (const c of cases) {
    const app = await openPage(browser, { mode: 'desktop', storage: LOCAL,
      host: { export_class_file: { hold: true } } });
    const { page } = app;
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.fill('#className', ' 4/B ');
    await page.click('#exportBtn');
    const exportCall = (await app.hostCalls()).find(c => c.name === 'export_class_file');
    assert.deepEqual(Object.keys(exportCall.args), ['suggestedName', 'contents']);
    assert.equal(exportCall.args.suggestedName, '4-B-Bulutkus.sinif');
    const file = JSON.parse(exportCall.args.contents);
    assert.equal(file.className, '4/B');
    assert.deepEqual(file.students, JSON.parse(LOCAL).students);
    assert.deepEqual(await app.notices(), [], 'nothing is shown before the answer');
    await app.settle('export_class_file', c.answer);
    assert.deepEqual(await app.notices(), c.notices, JSON.stringify(c.answer));
    assert.equal(downloads, 0);
    await app.close();
  }
});

test('two exports before the first answer each give their own notice', async () => {
  const app = await openPage(browser, { mode: 'desktop', host: { export_class_file: { hold: true } } });
  await app.page.click('#exportBtn');
  await app.page.click('#exportBtn');
  await app.settle('export_class_file', { error: 'Disk dolu' });
  await app.settle('export_class_file', { value: true });
  assert.deepEqual(await app.notices(), ['Sınıf dosyası kaydedilemedi: Disk dolu', 'Sınıf dosyası kaydedildi.']);
  await app.close();
});
