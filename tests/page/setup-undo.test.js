'use strict';
// Nothing a teacher does by mistake in the setup panel is final: the undo bar after a delete, a
// clear and an import, Ctrl+Z, and the backup of a class about to be replaced.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYPj/HwADAgH/eL9GtQAAAABJRU5ErkJggg==';
// A class of three with photos, hand-picked designs and ids of its own.
const CLASS_2B = JSON.stringify({
  className: '2-B',
  students: [
    { id: 'a1', name: 'Ayşe Yılmaz', photo: PNG, balloon: 'balon17' },
    { id: 'b2', name: 'Mehmet Kaya', photo: '', balloon: 'balon1' },
    { id: 'c3', name: 'Zeynep "Zey" <Demir>', photo: PNG, balloon: 'balon24' },
  ],
});
const OTHER_CLASS = JSON.stringify({
  className: '4-D', students: [{ id: 'x', name: 'Can Öz', photo: '', balloon: 'balon2' }],
});

const rowNames = page => page.$$eval('#students .studentName', els => els.map(e => e.textContent));
const bar = page => page.evaluate(() => {
  const el = document.getElementById('undoBar');
  return el.classList.contains('hidden') ? null : document.getElementById('undoText').textContent;
});
const saves = async app => (await app.hostCalls()).filter(c => c.name === 'save_state').map(c => c.args.contents);

// The three changes that replace or shrink a class, each with the bar's text.
const CHANGES = [
  {
    name: 'Sil',
    text: 'Ayşe Yılmaz silindi',
    act: app => app.page.click('#students .studentRow:nth-child(1) .deleteBtn'),
  },
  {
    name: 'Listeyi temizle',
    text: 'Liste temizlendi (3 öğrenci)',
    act: app => app.page.click('#clearBtn'),
  },
  {
    name: 'class-file import',
    text: 'Sınıf yüklendi: 4-D',
    act: async app => {
      await app.chooseFile('#importBtn', { name: '4-D.sinif', mimeType: 'application/json', buffer: Buffer.from(OTHER_CLASS) });
      await app.waitForNotices(1);
    },
  },
];

test('"Geri al" puts the class back exactly as it was and saves it', async t => {
  for (const change of CHANGES) {
    await t.test(change.name, async () => {
      const app = await openPage(browser, { mode: 'desktop', storage: CLASS_2B, host: { load_state: { value: CLASS_2B } } });
      try {
        const rows = await rowNames(app.page);
        await change.act(app);
        await app.page.waitForFunction(() => !document.getElementById('undoBar').classList.contains('hidden'));
        assert.equal(await bar(app.page), change.text);
        assert.notEqual((await saves(app)).at(-1), CLASS_2B, 'the change is saved at once');
        assert.deepEqual(app.dialogs, [], 'no question is asked');

        await app.page.click('#undoBtn');
        assert.equal(await bar(app.page), null);
        assert.equal((await saves(app)).at(-1), CLASS_2B);
        assert.equal(await app.storage(), CLASS_2B);
        assert.deepEqual(await rowNames(app.page), rows);
        assert.equal(await app.page.inputValue('#className'), '2-B');
        assert.equal(await app.page.textContent('#counter'), '3 öğrenci');
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});

test('Ctrl+Z in the setup panel undoes while the bar shows; a name being typed keeps its own undo', async () => {
  const app = await openPage(browser, { storage: CLASS_2B });
  const { page } = app;
  try {
    await page.click('#students .studentRow:nth-child(2) .deleteBtn');
    await page.fill('#studentName', 'Ali');
    await page.press('#studentName', 'Control+z');
    assert.equal(await page.textContent('#counter'), '2 öğrenci', 'the field had the key');
    await page.fill('#studentName', '');
    await page.press('#studentName', 'Control+z');
    assert.equal(await app.storage(), CLASS_2B);
    assert.equal(await bar(page), null);

    // Focus on nothing in particular, as after a tap on "Listeyi temizle".
    await page.click('#clearBtn');
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('Control+z');
    assert.equal(await app.storage(), CLASS_2B);
  } finally {
    await app.close();
  }
});

test('the bar goes with the next change, or after at least 10 s', async t => {
  const nextChanges = [
    ['a student added', page => page.fill('#studentName', 'Ali').then(() => page.press('#studentName', 'Enter'))],
    ['the class name typed', page => page.type('#className', 'x')],
    ['another student deleted', page => page.click('#students .studentRow:nth-child(1) .deleteBtn')],
    ['start', page => page.click('#startBtn').then(() => page.click('#editBtn'))],
  ];
  for (const [name, next] of nextChanges) {
    await t.test(name, async () => {
      const app = await openPage(browser, { storage: CLASS_2B });
      try {
        await app.page.click('#students .studentRow:nth-child(3) .deleteBtn');
        await next(app.page);
        const text = await bar(app.page);
        assert.equal(text, name === 'another student deleted' ? 'Ayşe Yılmaz silindi' : null);
        // The undone change is only ever the last one.
        await app.page.keyboard.press('Control+z');
        assert.ok(!(await app.storage()).includes('Zeynep'));
      } finally {
        await app.close();
      }
    });
  }
  await t.test('time', async () => {
    const app = await openPage(browser, { storage: CLASS_2B });
    try {
      await app.page.evaluate(() => {
        const timeout = window.setTimeout;
        window.__timers = [];
        window.setTimeout = (cb, ms) => { __timers.push({ cb, ms }); return timeout(() => {}, 0); };
      });
      await app.page.click('#students .studentRow:nth-child(1) .deleteBtn');
      // The page's saving has timers of its own; the bar's is the one that hides it.
      const delays = await app.page.evaluate(() => __timers.filter(t => t.cb === hideUndo).map(t => t.ms));
      assert.equal(delays.length, 1);
      assert.ok(delays[0] >= 10000, `the bar shows for ${delays[0]} ms`);
      await app.page.evaluate(() => __timers.find(t => t.cb === hideUndo).cb());
      assert.equal(await bar(app.page), null);
    } finally {
      await app.close();
    }
  });
});

test('a class about to be replaced is kept as the one backup', async t => {
  await t.test('browser: under bulutkusBackup, for a clear and an import; an empty class is not kept', async () => {
    const app = await openPage(browser, { storage: CLASS_2B });
    const backup = () => app.page.evaluate(() => localStorage.getItem('bulutkusBackup'));
    try {
      await app.page.click('#clearBtn');
      assert.equal(await backup(), CLASS_2B);
      await app.page.click('#clearBtn');
      await app.chooseFile('#importBtn', { name: '4-D.sinif', mimeType: 'application/json', buffer: Buffer.from(OTHER_CLASS) });
      await app.waitForNotices(1);
      assert.equal(await backup(), CLASS_2B, 'clearing or replacing an empty class keeps the backup');
      await app.chooseFile('#importBtn', { name: '2-B.sinif', mimeType: 'application/json', buffer: Buffer.from(CLASS_2B) });
      await app.waitForNotices(2);
      assert.equal(await backup(), OTHER_CLASS);
      // A delete is undone by the bar alone.
      await app.page.click('#students .studentRow:nth-child(1) .deleteBtn');
      assert.equal(await backup(), OTHER_CLASS);
    } finally {
      await app.close();
    }
  });

  await t.test('browser: the panel brings the backup back, also after a restart', async () => {
    const app = await openPage(browser, { storage: CLASS_2B });
    const { page } = app;
    const box = () => page.evaluate(() => (document.getElementById('backupBox').classList.contains('hidden')
      ? null : document.getElementById('backupText').textContent));
    try {
      assert.equal(await box(), null);
      await page.click('#clearBtn');
      await page.fill('#studentName', 'Yeni');
      await page.press('#studentName', 'Enter');
      await app.reload();
      assert.equal(await box(), '2-B (3 öğrenci)');

      // The class it replaces becomes the backup in turn.
      await page.click('#backupBtn');
      assert.equal(await app.storage(), CLASS_2B);
      assert.equal(await bar(page), 'Önceki sınıf geri getirildi: 2-B');
      assert.equal(await box(), '2-B (1 öğrenci)');
      assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('bulutkusBackup'))).students[0].name, 'Yeni');

      // Brought back into an empty class, it is the class now and no backup is left.
      await page.click('#clearBtn');
      await page.click('#backupBtn');
      assert.equal(await app.storage(), CLASS_2B);
      assert.equal(await box(), null);
      assert.deepEqual(app.errors, []);
    } finally {
      await app.close();
    }
  });

  await t.test('desktop: through save_backup, before the change is saved', async () => {
    const app = await openPage(browser, { mode: 'desktop', host: { load_state: { value: CLASS_2B } } });
    try {
      await app.page.click('#clearBtn');
      const calls = (await app.hostCalls()).slice(1).map(c => [c.name, c.args.contents]);
      assert.deepEqual(calls, [['save_backup', CLASS_2B], ['save_state', '{"className":"2-B","students":[]}']]);
      assert.equal(await app.page.evaluate(() => localStorage.getItem('bulutkusBackup')), null);
    } finally {
      await app.close();
    }
  });

  await t.test('desktop: a failing backup stops nothing', async () => {
    const app = await openPage(browser, {
      mode: 'desktop', host: { load_state: { value: CLASS_2B }, save_backup: { error: 'Disk dolu (os error 28)' } },
    });
    try {
      await app.page.click('#clearBtn');
      assert.equal(await app.page.textContent('#counter'), '0 öğrenci');
      assert.equal(await bar(app.page), 'Liste temizlendi (3 öğrenci)');
      assert.deepEqual([app.errors, await app.notices()], [[], []]);
    } finally {
      await app.close();
    }
  });

  await t.test('browser: when local storage is full, the class itself comes before its backup', async () => {
    const app = await openPage(browser, { storage: CLASS_2B });
    try {
      // Room for one class only: writing the class fails while a backup is stored.
      await app.page.evaluate(() => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key === 'bulutkusState' && this.getItem('bulutkusBackup') !== null) {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          }
          return setItem.call(this, key, value);
        };
      });
      await app.page.click('#clearBtn');
      assert.equal(await app.storage(), '{"className":"2-B","students":[]}');
      assert.equal(await app.page.evaluate(() => localStorage.getItem('bulutkusBackup')), null);
      await app.page.click('#undoBtn');
      assert.equal(await app.storage(), CLASS_2B);
    } finally {
      await app.close();
    }
  });
});
