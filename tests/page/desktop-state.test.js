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
  assert.equal(students[1].id, 2, 'ids are kept as they are');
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

test('answers that are not a class, and host errors, leave the local class and save nothing', async () => {
  const answers = [
    { value: 'not json' }, { value: 'null' }, { value: '[]' }, { value: '{"students":{}}' },
    { value: '{"className":"x"}' }, { value: '"text"' }, { value: '12' },
    { value: '\ufeff{"className":"BOM","students":[]}' },
    { error: 'stream did not contain valid UTF-8' }, { error: 'Permission denied (os error 13)' },
  ];
  for (const answer of answers) {
    const app = await openPage(browser, { mode: 'desktop', storage: LOCAL, host: { load_state: answer } });
    assert.deepEqual(await rowNames(app.page), ['1. Lale'], JSON.stringify(answer));
    assert.equal(await app.page.inputValue('#className'), 'Yerel');
    assert.deepEqual((await app.hostCalls()).map(c => c.name), ['load_state'], JSON.stringify(answer));
    assert.deepEqual(await app.notices(), []);
    assert.deepEqual(app.errors, []);
    // The first change after that overwrites the state file.
    await app.page.fill('#className', 'Yeni');
    const calls = await app.hostCalls();
    assert.equal(calls[1].name, 'save_state');
    assert.equal(JSON.parse(calls[1].args.contents).className, 'Yeni');
    await app.close();
  }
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

test('every change is sent to the host whole; failed saves and a full local storage are silent', async () => {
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
  assert.deepEqual(await app.notices(), []);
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
