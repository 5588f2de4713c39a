'use strict';
// The classroom in local storage: the exact JSON written, and what a stored value gives at start.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');
const { DESIGNS } = require('./helpers/designs');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });


// A small photo that opens: kept byte for byte.
const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';

const FULL = 'Sınıf bu tarayıcıda saklanamadı; tarayıcının ayırdığı yer dolmuş olabilir.\n' +
  'Sınıf şimdilik bu sayfada duruyor. Kaybolmaması için "Sınıfı Kaydet" düğmesiyle bir dosyaya kaydedin.';

const classroom = page => page.evaluate(() => JSON.parse(JSON.stringify({
  className: state.className, students: state.students })));

test('the first change stores the initial class exactly', async () => {
  const app = await openPage(browser);
  await app.page.fill('#className', '1-H');
  assert.equal(await app.storage(), '{"className":"1-H","students":[]}');
  await app.close();
});

test('the classroom JSON is compact, in member order, with only the minimal escaping', async () => {
  // Written by hand: what the page must store for this class, byte for byte.
  const stored = '{"className":"Ş/\\"1\\"\\\\","students":[' +
    '{"id":"a","name":"Ğüşiöç İ 👧 </b>","photo":"","balloon":"balon2"},' +
    '{"id":"b","name":"\\b\\t\\n\\f\\r\\u0001\\u001f\\u007f","photo":"' + PNG + '","balloon":"balon24"}]}';
  const app = await openPage(browser, { storage: stored });
  // Write the same class back through a change that keeps it: choosing the design it has.
  await app.page.click('.studentRow:nth-child(1) .designBtn');
  await app.page.click('.pickerCard.selected');
  assert.equal(await app.storage(), stored.replace('\\u007f', '\u007f'));
  await app.close();
});

test('members outside the four are not written; a stored record is completed with a new id and text fields', async () => {
  const app = await openPage(browser, { storage:
    '{"className":"K","extra":1,"students":[{"balloon":"balon1","name":"Ada","x":true,"id":"a"},{"name":"Bo","balloon":"balon2"}]}' });
  await app.page.fill('#className', 'K');
  const written = await app.storage();
  const id = JSON.parse(written).students[1].id;
  assert.match(id, /^s[0-9a-z]{9,13}$/);
  assert.equal(written, '{"className":"K","students":[{"id":"a","name":"Ada","photo":"","balloon":"balon1"},' +
    `{"id":"${id}","name":"Bo","photo":"","balloon":"balon2"}]}`);
  await app.close();
});

test('what a stored value gives at start', async () => {
  const cases = [
    { stored: null, className: '1-H', names: [] },
    { stored: 'not json', className: '1-H', names: [] },
    { stored: 'null', className: '1-H', names: [] },
    { stored: 'false', className: '1-H', names: [] },
    { stored: '0', className: '1-H', names: [] },
    { stored: '""', className: '1-H', names: [] },
    { stored: '[1,2]', className: '1-H', names: [] },
    { stored: '{"className":"","students":[{"name":"A"}]}', className: '1-H', names: ['A'] },
    { stored: '{"className":"  7-D ","students":{"name":"A"}}', className: '  7-D ', names: [] },
    // Entries that are not records with a text name are dropped; others are kept as they stand.
    { stored: '{"className":"X","students":[null,5,"Ali",[],{"name":3},{"id":"n"},{"name":""},{"name":"<i>B</i>"}]}',
      className: 'X', names: ['', '<i>B</i>'] },
  ];
  for (const c of cases) {
    const app = await openPage(browser, { storage: c.stored });
    const got = await classroom(app.page);
    assert.equal(got.className, c.className, c.stored);
    assert.deepEqual(got.students.map(s => s.name), c.names, c.stored);
    assert.equal(await app.page.inputValue('#className'), c.className);
    assert.equal(await app.page.textContent('#counter'), `${c.names.length} öğrenci`);
    assert.deepEqual(app.errors, [], c.stored);
    await app.close();
  }
});

test('stored designs outside the 16 are replaced at load, but only saved with the next change', async () => {
  const stored = '{"className":"X","students":[' +
    '{"id":"a","name":"A","photo":"","balloon":""},' +
    '{"id":"b","name":"B","photo":"","balloon":"balon3"},' +
    '{"id":"c","name":"C","photo":"","balloon":"Balon1"},' +
    '{"id":"d","name":"D","photo":""},' +
    '{"id":"e","name":"E","photo":"","balloon":"balon24"}]}';
  const app = await openPage(browser, { storage: stored });
  const designs = (await classroom(app.page)).students.map(s => s.balloon);
  for (const d of designs) assert.ok(DESIGNS.includes(d), d);
  assert.equal(designs[4], 'balon24');
  assert.equal(new Set(designs.slice(0, 4)).size, 4, 'the bag hands out different designs');
  assert.equal(await app.storage(), stored, 'loading saves nothing');
  await app.page.fill('#className', 'X');
  assert.deepEqual(JSON.parse(await app.storage()).students.map(s => s.balloon), designs);
  await app.close();
});

test('a full local storage: every change still works to its end, and the teacher is told once', async () => {
  const app = await openPage(browser, { storageFull: true });
  const { page } = app;
  for (const n of ['Ada', 'Bora']) {
    await page.fill('#studentName', n);
    await page.press('#studentName', 'Enter');
  }
  await page.click('.studentRow:nth-child(1) .deleteBtn');
  await page.click('.designBtn');
  await page.click('.pickerCard:nth-child(3)');
  assert.equal(await page.getAttribute('.designBtn img', 'src'), 'assets/balon10.webp');
  await page.click('#startBtn');
  assert.equal(await page.isVisible('#setup'), false);
  assert.deepEqual(app.errors, []);
  assert.deepEqual(app.dialogs, [FULL]);
  await app.close();
});
