'use strict';
// Class files: export (browser download) byte for byte, suggested names, and import filtering.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs/promises');
const { launchBrowser, openPage } = require('./helpers/browser');
const { DESIGNS } = require('./helpers/designs');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const LOADED = 'Sınıf başarıyla yüklendi.';
const REFUSED = 'Bu dosya geçerli bir Bulutkuş sınıf dosyası değil.';
const NEW_ID = /^s[0-9a-z]{9,13}$/;
const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
const SVG = 'data:image/svg+xml;base64,' + Buffer.from(
  '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#0f0"/></svg>',
).toString('base64');

async function exportDownload(app) {
  const [download] = await Promise.all([app.page.waitForEvent('download'), app.page.click('#exportBtn')]);
  return { name: download.suggestedFilename(), bytes: await fs.readFile(await download.path()) };
}

test('export writes the pretty-printed class file exactly, with the time in UTC milliseconds', async () => {
  const app = await openPage(browser, { storage: '{"className":"  3/A Şube ","students":[' +
    '{"id":"s1","name":"Ayşe \\"Su\\" \\\\ Öz","photo":"' + PNG + '","balloon":"balon2"},' +
    '{"id":"s2","name":"tab\\there","photo":"","balloon":"balon24"}]}' });
  await app.page.clock.setFixedTime(new Date('2026-03-04T05:06:07.089Z'));
  const { name, bytes } = await exportDownload(app);
  assert.equal(name, '3-A-Şube-Bulutkus.sinif');
  assert.equal(bytes.toString('utf8'), [
    '{',
    '  "app": "Bulutkuş",',
    '  "version": 1,',
    '  "exportedAt": "2026-03-04T05:06:07.089Z",',
    '  "className": "3/A Şube",',
    '  "students": [',
    '    {',
    '      "id": "s1",',
    '      "name": "Ayşe \\"Su\\" \\\\ Öz",',
    `      "photo": "${PNG}",`,
    '      "balloon": "balon2"',
    '    },',
    '    {',
    '      "id": "s2",',
    '      "name": "tab\\there",',
    '      "photo": "",',
    '      "balloon": "balon24"',
    '    }',
    '  ]',
    '}'].join('\n'));
  assert.notEqual(bytes[0], 0xef, 'no byte-order mark');
  assert.deepEqual(await app.notices(), [], 'a download gives no notice');
  await app.close();
});

test('an empty class exports [] and imports back to an empty class', async () => {
  const app = await openPage(browser);
  await app.page.clock.setFixedTime(new Date('2026-12-31T23:59:59.000Z'));
  const { bytes } = await exportDownload(app);
  const text = bytes.toString('utf8');
  assert.equal(text, '{\n  "app": "Bulutkuş",\n  "version": 1,\n  "exportedAt": "2026-12-31T23:59:59.000Z",\n' +
    '  "className": "1-H",\n  "students": []\n}');
  await app.chooseFile('#importBtn', { name: 'bos.sinif', mimeType: 'application/octet-stream', buffer: bytes });
  assert.deepEqual(await app.waitForNotices(1), [LOADED]);
  assert.equal(await app.page.textContent('#counter'), '0 öğrenci');
  await app.close();
});

test('suggested file names follow the class name', async () => {
  const cases = [
    ['1-H', '1-H-Bulutkus.sinif'],
    ['3/A Şube', '3-A-Şube-Bulutkus.sinif'],
    ['a - b', 'a---b-Bulutkus.sinif'],
    ['-x-', 'x-Bulutkus.sinif'],
    ['_x_', '_x_-Bulutkus.sinif'],
    ['!!!', 'sinifim-Bulutkus.sinif'],
    ['', 'Sınıfım-Bulutkus.sinif'],
    ['  ', 'Sınıfım-Bulutkus.sinif'],
    ['Класс 5Б ٣', 'Класс-5Б-٣-Bulutkus.sinif'],
    ['Sınıf 🎈 2', 'Sınıf-2-Bulutkus.sinif'],
    ['e\u0301', 'e-Bulutkus.sinif'],
  ];
  const app = await openPage(browser);
  for (const [className, expected] of cases) {
    await app.page.fill('#className', className);
    const { name, bytes } = await exportDownload(app);
    assert.equal(name, expected, JSON.stringify(className));
    const written = JSON.parse(bytes.toString('utf8')).className;
    assert.equal(written, className.trim() || 'Sınıfım');
  }
  // Export takes the trimmed name but neither saves it nor rewrites the field.
  await app.page.fill('#className', ' 9-Z ');
  await exportDownload(app);
  assert.equal(await app.page.inputValue('#className'), ' 9-Z ');
  assert.equal(JSON.parse(await app.storage()).className, ' 9-Z ');
  await app.close();
});

// What import makes of one file: the class name, and per student [id, name, photo, design].
// An id of null stands for a new id; a design of null for one from the bag.
const importCases = [
  {
    what: 'ids as text or new, names must be text, entries must be records',
    file: JSON.stringify({ className: '2-B', students: [
      { id: 7, name: 'Ali', photo: '', balloon: 'balon10' },
      { name: 'Veli', balloon: 'balon11' },
      { id: '', name: 'Can' }, { id: 0, name: 'Ece' }, { id: false, name: 'Efe' }, { id: null, name: 'Ela' },
      { id: 5, name: 5 }, { name: null }, { id: 'q' }, 'Ayşe', null, 3, [],
      { id: 'x', name: '', extra: 1 },
      { id: 'y', name: '  Şule "Ş" <b>  ' },
    ] }),
    className: '2-B',
    students: [['7', 'Ali', '', 'balon10'], [null, 'Veli', '', 'balon11'], [null, 'Can', '', null],
      [null, 'Ece', '', null], [null, 'Efe', '', null], [null, 'Ela', '', null], ['x', '', '', null],
      ['y', '  Şule "Ş" <b>  ', '', null]],
  },
  {
    what: 'photos only as base64 image data URLs that open; designs only among the 16',
    file: JSON.stringify({ className: 'F', students: [
      { id: 'a', name: 'a', photo: PNG, balloon: 'balon3' },
      { id: 'b', name: 'b', photo: PNG.replace('data:image/png;base64,', 'DATA:IMAGE/PNG;BASE64,'), balloon: 'Balon1' },
      { id: 'c', name: 'c', photo: SVG, balloon: 'balon24' },
      { id: 'd', name: 'd', photo: 'https://example.com/a.png', balloon: 7 },
      { id: 'e', name: 'e', photo: 'data:text/plain;base64,QUJD' },
      { id: 'f', name: 'f', photo: 'data:image/png;base64,iVBO\nRw0K' },
      { id: 'g', name: 'g', photo: 'data:image/png;base64,iVBO Rw0K' },
      { id: 'h', name: 'h', photo: 'data:image/png,iVBORw0K' },
      { id: 'i', name: 'i', photo: 12345 },
      { id: 'j', name: 'j', photo: 'data:image/png;base64,' },
      { id: 'k', name: 'k', photo: ' ' + PNG },
      { id: 'l', name: 'l', photo: 'DATA:IMAGE/PNG;BASE64,iVBORw0KGgo=' },
      { id: 'm', name: 'm', photo: 'data:image/svg+xml;base64,PHN2Zz4=' },
    ] }),
    className: 'F',
    students: [['a', 'a', PNG, null], ['b', 'b', PNG.replace('data:image/png;base64,', 'DATA:IMAGE/PNG;BASE64,'), null],
      ['c', 'c', SVG, 'balon24'], ['d', 'd', '', null], ['e', 'e', '', null],
      ['f', 'f', '', null], ['g', 'g', '', null], ['h', 'h', '', null], ['i', 'i', '', null],
      ['j', 'j', '', null], ['k', 'k', '', null],
      // accepted, but the picture does not open: the avatar shows
      ['l', 'l', '', null], ['m', 'm', '', null]],
  },
  {
    what: 'class names: converted to text, not trimmed, "Sınıfım" when empty',
    many: [
      ['{"students":[]}', 'Sınıfım'], ['{"className":"","students":[]}', 'Sınıfım'],
      ['{"className":0,"students":[]}', 'Sınıfım'], ['{"className":null,"students":[]}', 'Sınıfım'],
      ['{"className":false,"students":[]}', 'Sınıfım'], ['{"className":12,"students":[]}', '12'],
      ['{"className":"  x  ","students":[]}', '  x  '],
    ],
  },
  {
    what: 'repeated member names: the last one counts',
    file: '{"className":"a","students":[{"name":"A"}],"className":"b","students":[{"id":"z","name":"B","id":"w"}]}',
    className: 'b',
    students: [['w', 'B', '', null]],
  },
  {
    what: 'the state file text, with any app, version or no exportedAt',
    file: '{"className":"1-H","students":[{"id":"s1","name":"Ada","photo":"","balloon":"balon1"}]}',
    className: '1-H',
    students: [['s1', 'Ada', '', 'balon1']],
  },
  {
    what: 'a UTF-8 byte-order mark',
    file: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]),
      Buffer.from('{"app":"?","version":9,"className":"Ğ","students":[{"id":"1","name":"İç"}]}')]),
    className: 'Ğ',
    students: [['1', 'İç', '', null]],
  },
  {
    what: 'a UTF-16 byte-order mark selects that encoding',
    file: Buffer.concat([Buffer.from([0xff, 0xfe]),
      Buffer.from('{"className":"Ğ","students":[{"id":"1","name":"Öz"}]}', 'utf16le')]),
    className: 'Ğ',
    students: [['1', 'Öz', '', null]],
  },
  {
    what: 'malformed UTF-8 becomes U+FFFD',
    file: Buffer.concat([Buffer.from('{"className":"K","students":[{"id":"1","name":"a'),
      Buffer.from([0xff, 0xc3]), Buffer.from('b"}]}')]),
    className: 'K',
    students: [['1', 'a\ufffd\ufffdb', '', null]],
  },
];

function expand(cases) {
  const out = [];
  for (const c of cases) {
    if (c.many) for (const [file, className] of c.many) out.push({ what: `${c.what}: ${file}`, file, className, students: [] });
    else out.push(c);
  }
  return out;
}

test('import keeps what is safe and drops the rest', async () => {
  const app = await openPage(browser, { storage: '{"className":"eski","students":[{"id":"o","name":"Old"}]}' });
  const { page } = app;
  let notices = 0;
  for (const c of expand(importCases)) {
    const buffer = Buffer.isBuffer(c.file) ? c.file : Buffer.from(c.file);
    await app.chooseFile('#importBtn', { name: 'sinif.sinif', mimeType: 'application/octet-stream', buffer });
    notices += 1;
    assert.equal((await app.waitForNotices(notices))[notices - 1], LOADED, c.what);
    const got = await page.evaluate(() => ({ className: state.className, students: state.students }));
    assert.equal(got.className, c.className, c.what);
    assert.equal(got.students.length, c.students.length, c.what);
    got.students.forEach((s, i) => {
      const [id, name, photo, balloon] = c.students[i];
      assert.deepEqual(Object.keys(s), ['id', 'name', 'photo', 'balloon'], c.what);
      if (id === null) assert.match(s.id, NEW_ID, c.what); else assert.equal(s.id, id, c.what);
      assert.equal(s.name, name, c.what);
      assert.equal(s.photo, photo, c.what);
      if (balloon === null) assert.ok(DESIGNS.includes(s.balloon), c.what); else assert.equal(s.balloon, balloon, c.what);
    });
    // The imported class is saved and drawn.
    const saved = JSON.parse(await app.storage());
    assert.deepEqual(saved, JSON.parse(JSON.stringify(got)), c.what);
    assert.equal(await page.inputValue('#className'), c.className, c.what);
    assert.deepEqual(await page.$$eval('.studentName', els => els.map(e => e.textContent)),
      c.students.map(([, name], i) => `${i + 1}. ${name}`), c.what);
  }
  assert.deepEqual(app.errors, []);
  await app.close();
});

test('files that are not class files are refused and change nothing', async () => {
  const stored = '{"className":"eski","students":[{"id":"o","name":"Old","photo":"","balloon":"balon1"}]}';
  const app = await openPage(browser, { storage: stored });
  const files = ['[]', '[{"students":[]}]', '{"students":{}}', '{"students":"[]"}', '{"className":"x"}', 'null', '42',
    '"text"', 'not json', '{"students":[],}', '{"students":[]} // note', '', '\u0000'];
  for (let i = 0; i < files.length; i++) {
    await app.chooseFile('#importBtn', { name: 'x.json', mimeType: 'application/json', buffer: Buffer.from(files[i]) });
    assert.equal((await app.waitForNotices(i + 1))[i], REFUSED, files[i]);
    assert.equal(await app.storage(), stored, files[i]);
    assert.deepEqual(await app.page.$$eval('.studentName', els => els.map(e => e.textContent)), ['1. Old']);
  }
  await app.close();
});

test('the chooser takes one class file and is emptied after each import, so the same file imports again', async () => {
  const app = await openPage(browser);
  const { page } = app;
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('#importBtn')]);
  assert.equal(chooser.isMultiple(), false);
  assert.equal(await chooser.element().getAttribute('accept'), '.sinif,.json,application/json');
  const file = { name: 'a.sinif', mimeType: 'application/octet-stream',
    buffer: Buffer.from('{"className":"A","students":[{"name":"Ada"}]}') };
  await chooser.setFiles(file);
  await app.waitForNotices(1);
  assert.equal(await page.$eval('#importFile', e => e.files.length), 0);
  // The teacher adds a student, then loads the same file again: back to the file's class.
  await page.fill('#studentName', 'Bora');
  await page.press('#studentName', 'Enter');
  await app.chooseFile('#importBtn', file);
  assert.deepEqual(await app.waitForNotices(2), [LOADED, LOADED]);
  assert.deepEqual(await page.$$eval('.studentName', els => els.map(e => e.textContent)), ['1. Ada']);
  await app.close();
});

test('Turkish letters, quotes and markup survive export and import unchanged', async () => {
  const name = 'Çağrı "Işık" \'Öğüş\' <i>&amp;';
  const app = await openPage(browser);
  const { page } = app;
  await page.fill('#className', 'Güneş Sınıfı');
  await page.fill('#studentName', name);
  await page.press('#studentName', 'Enter');
  const { bytes } = await exportDownload(app);
  await page.click('#clearBtn');
  await app.chooseFile('#importBtn', { name: 'x.sinif', mimeType: 'application/octet-stream', buffer: bytes });
  await app.waitForNotices(1);
  assert.equal(await page.inputValue('#className'), 'Güneş Sınıfı');
  assert.deepEqual(await page.$$eval('.studentName', els => els.map(e => e.textContent)), [`1. ${name}`]);
  await app.close();
});

// Classes with odd values, from a class file, local storage or the state file: each is taken
// whole, its fields turned into text without calling anything the file supplies, and ids made
// unique. `ids`: the ids expected, null for a new one; `sources`: where the case applies, if not everywhere.
const oddCases = [
  {
    what: 'objects with a toString that is not a function as id and class name',
    text: '{"className":{"toString":1},"students":[{"id":{"toString":1,"valueOf":2},"name":"Ayşe"},{"id":"x","name":"Can"}]}',
    className: { file: 'Sınıfım', stored: '1-H' }, ids: [null, 'x'],
  },
  {
    what: 'arrays and empty objects as id and class name',
    text: '{"className":["3-A"],"students":[{"id":[1,2],"name":"Ali"},{"id":{},"name":"Veli"},{"id":["k"],"name":"Ece"}]}',
    className: { file: 'Sınıfım', stored: '1-H' }, ids: [null, null, null],
  },
  {
    what: 'numbers become decimal text (as class files always had it)',
    text: '{"className":4.5,"students":[{"id":12,"name":"Efe"},{"id":1e21,"name":"Ela"}]}',
    className: { stored: '4.5' }, ids: ['12', '1e+21'], sources: ['local storage', 'state file'],
  },
  {
    what: 'ids used by an earlier student are replaced; the first keeps its id',
    text: '{"className":"5-C","students":[{"id":"a","name":"Ayşe"},{"id":"a","name":"Ayşe Nur"},' +
      '{"id":7,"name":"Yedi"},{"id":"7","name":"Yedi Bir"},{"id":"a","name":"Ayla"}]}',
    className: { file: '5-C', stored: '5-C' }, ids: ['a', null, '7', null, null], deleteFirst: true,
  },
];

async function openWithClass(source, text) {
  if (source === 'local storage') return openPage(browser, { storage: text });
  if (source === 'state file') {
    return openPage(browser, { mode: 'desktop', host: { load_state: { value: text } } });
  }
  const app = await openPage(browser);
  await app.chooseFile('#importBtn', { name: 'tuhaf.sinif', mimeType: 'application/octet-stream', buffer: Buffer.from(text) });
  assert.deepEqual(await app.waitForNotices(1), [LOADED]);
  return app;
}

test('odd class files and stored classes are taken whole, as text, with unique ids', async () => {
  for (const source of ['class file', 'local storage', 'state file']) {
    for (const c of oddCases.filter(o => !o.sources || o.sources.includes(source))) {
      const what = `${source}: ${c.what}`;
      const app = await openWithClass(source, c.text);
      const { page } = app;
      const got = await page.evaluate(() => ({ className: state.className, students: state.students }));
      assert.equal(got.className, source === 'class file' ? c.className.file : c.className.stored, what);
      const ids = got.students.map(s => s.id);
      assert.equal(ids.length, c.ids.length, what);
      c.ids.forEach((id, i) => {
        if (id === null) assert.match(ids[i], NEW_ID, what); else assert.equal(ids[i], id, what);
      });
      assert.equal(new Set(ids).size, ids.length, `${what}: ids are unique`);
      for (const s of got.students) assert.equal(typeof s.name, 'string', what);
      if (c.deleteFirst) {
        await page.click('#students .studentRow:nth-child(1) .deleteBtn');
        assert.deepEqual(await page.$$eval('.studentName', els => els.map(e => e.textContent)),
          ['1. Ayşe Nur', '2. Yedi', '3. Yedi Bir', '4. Ayla'], what);
      }
      assert.deepEqual(app.errors, [], what);
      await app.close();
    }
  }
});

test('a suggested file name is made at once for a long name, and cut to 143 bytes on a character boundary', async () => {
  const cases = [
    ['a' + '-'.repeat(150000) + 'a', 'a-Bulutkus.sinif'],
    ['Ğ'.repeat(100), 'Ğ'.repeat(64) + '-Bulutkus.sinif'],
    ['𝐀'.repeat(40), '𝐀'.repeat(32) + '-Bulutkus.sinif'],
    ['a'.repeat(127) + ' bc', 'a'.repeat(127) + '-Bulutkus.sinif'],
    ['x'.repeat(127) + 'Ş', 'x'.repeat(127) + '-Bulutkus.sinif'],
    ['Öğrenci ' + 'ü'.repeat(300), 'Öğrenci-' + 'ü'.repeat(59) + '-Bulutkus.sinif'],
  ];
  const app = await openPage(browser);
  for (const [className, expected] of cases) {
    await app.page.evaluate(n => { state.className = n; renderStudents(); }, className);
    const { name } = await exportDownload(app);
    assert.equal(name, expected, className.slice(0, 40));
    assert.ok(Buffer.byteLength(name) <= 143, `${Buffer.byteLength(name)} bytes`);
  }
  await app.close();
});
