'use strict';
// A class list pasted into the add field: one student per line, in one save; and the panel that
// keeps still under the teacher's finger while the list grows.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');
const { DESIGNS } = require('./helpers/designs');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// Pastes exactly `text` into the add field, as the clipboard hands it over.
function paste(page, text) {
  return page.evaluate(text => {
    const field = document.getElementById('studentName');
    field.focus();
    const clipboardData = new DataTransfer();
    clipboardData.setData('text/plain', text);
    field.dispatchEvent(new ClipboardEvent('paste', { clipboardData, bubbles: true, cancelable: true }));
  }, text);
}

const added = page => page.evaluate(() => state.students.map(s => s.name));

test('a pasted list adds one student per line, in order, in one save', async t => {
  const cases = [
    ['LF', 'Ayşe Yılmaz\nMehmet Kaya', ['Ayşe Yılmaz', 'Mehmet Kaya']],
    ['CR LF, with a line end after the last', 'Ali Çelik\r\nElif Şahin\r\n', ['Ali Çelik', 'Elif Şahin']],
    ['CR', 'Can\rDeniz\rEce', ['Can', 'Deniz', 'Ece']],
    ['a table with tabs and its header row', 'No\tAdı\tSoyadı\n1\tAyşe\tYılmaz\n2\tMehmet\tKaya',
      ['Ayşe Yılmaz', 'Mehmet Kaya']],
    ['semicolons, school numbers first', '1021;Zeynep;Demir\n1022;Ali; Çelik ', ['Zeynep Demir', 'Ali Çelik']],
    ['a one-column header', 'Adı Soyadı\nAyşe Yılmaz\nOğuz Kağan Işık', ['Ayşe Yılmaz', 'Oğuz Kağan Işık']],
    ['numbered lines', '1. Elif Şahin\n2) Can Öz\n3 Deniz Ak\n10.\tEce Su', ['Elif Şahin', 'Can Öz', 'Deniz Ak', 'Ece Su']],
    ['blank lines and spaces', '\n  Ayşe  \n\n \t \r\nMehmet\n\n', ['Ayşe', 'Mehmet']],
    ['a number in a name stays', 'Ali 2\nAli 3', ['Ali 2', 'Ali 3']],
    ['markup characters', '<b>Ali</b>\nTom & "Jerry"', ['<b>Ali</b>', 'Tom & "Jerry"']],
  ];
  for (const [name, text, want] of cases) {
    await t.test(name, async () => {
      const app = await openPage(browser, {
        mode: 'desktop',
        host: { load_state: { value: '{"className":"1-H","students":[{"id":"s0","name":"Önceki","photo":"","balloon":"balon1"}]}' } },
      });
      try {
        const savesBefore = (await app.hostCalls()).length;
        await app.page.fill('#studentName', 'yarım');
        await paste(app.page, text);
        assert.deepEqual(await added(app.page), ['Önceki', ...want]);
        const students = await app.page.evaluate(() => state.students.slice(1));
        for (const s of students) {
          assert.ok(DESIGNS.includes(s.balloon), s.balloon);
          assert.equal(s.photo, '');
        }
        assert.equal(new Set(students.map(s => s.id).concat('s0')).size, want.length + 1, 'ids differ');
        const calls = (await app.hostCalls()).slice(savesBefore);
        assert.deepEqual(calls.map(c => c.name), ['save_state'], 'one save');
        assert.deepEqual(JSON.parse(calls[0].args.contents).students.map(s => s.name), ['Önceki', ...want]);
        const shown = await app.page.$$eval('#students .studentName', els => els.map(e => e.textContent));
        assert.deepEqual(shown, ['Önceki', ...want].map((n, i) => `${i + 1}. ${n}`));
        assert.equal(await app.page.textContent('#counter'), `${want.length + 1} öğrenci`);
        assert.equal(await app.page.inputValue('#studentName'), 'yarım', 'what was typed stays');
      } finally {
        await app.close();
      }
    });
  }
});

test('one line pasted goes into the field as before', async () => {
  const app = await openPage(browser);
  const { page } = app;
  try {
    for (const [copied, field] of [['Ayşe Yılmaz', 'Ayşe Yılmaz'], ['\n  Can Öz\n\n', 'Can Öz']]) {
      // A real copy and paste through the keyboard, from a text box the test adds.
      await page.evaluate(text => {
        const box = document.createElement('textarea');
        box.id = 'copied';
        box.value = text;
        document.body.appendChild(box);
      }, copied);
      await page.focus('#copied');
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Control+C');
      await page.evaluate(() => document.getElementById('copied').remove());
      await page.fill('#studentName', '');
      await page.focus('#studentName');
      await page.keyboard.press('Control+V');
      assert.equal((await page.inputValue('#studentName')).trim(), field);
      assert.deepEqual(await added(page), []);
    }
    assert.equal(await app.storage(), null, 'nothing was saved');
  } finally {
    await app.close();
  }
});

test('the panel keeps its top edge while the list grows, and the action buttons stay on screen', async t => {
  const sizes = [
    { width: 1366, height: 768 },
    { width: 1920, height: 1080 },
    { width: 1280, height: 800 },
    { width: 1366, height: 657 }, // a browser's bars on a 1366 × 768 board
    { width: 700, height: 900, narrow: true },
  ];
  const names = Array.from({ length: 40 }, (_, i) => `Öğrenci ${i + 1}`).join('\n');
  for (const viewport of sizes) {
    await t.test(`${viewport.width}×${viewport.height}`, async () => {
      const app = await openPage(browser, { viewport });
      const { page } = app;
      try {
        const look = () => page.evaluate(() => {
          const top = sel => document.querySelector(sel).getBoundingClientRect().top;
          const clear = document.getElementById('clearBtn').getBoundingClientRect();
          const list = document.getElementById('students');
          const last = list.lastElementChild;
          return {
            panel: top('.setupPanel'), field: top('#studentName'), list: top('#students'),
            clearBottom: clear.bottom, overlayScrolls: document.getElementById('setup').scrollHeight > innerHeight,
            lastRowShown: !last || last.getBoundingClientRect().bottom <= list.getBoundingClientRect().bottom + 1,
          };
        });
        const empty = await look();
        await page.fill('#studentName', 'Ada');
        await page.press('#studentName', 'Enter');
        const one = await look();
        await paste(page, names);
        const full = await look();
        await page.click('#students .studentRow:nth-child(1) .deleteBtn'); // the undo bar shows
        const withBar = await look();
        for (const [when, got] of [['one', one], ['41', full], ['undo bar', withBar]]) {
          assert.deepEqual([got.panel, got.field], [empty.panel, empty.field], when);
        }
        assert.equal(withBar.list, full.list, 'the undo bar moves nothing');
        assert.ok(full.lastRowShown, 'the rows just added are in view');
        if (!viewport.narrow) {
          assert.ok(full.clearBottom <= viewport.height, `"Listeyi temizle" ends at ${full.clearBottom}`);
          assert.equal(full.overlayScrolls, false);
        }
      } finally {
        await app.close();
      }
    });
  }
});
