// A state file the program cannot take: one that is not a regular file leaves the window
// responsive and is never replaced or written into; one whose text is not a class is kept aside
// under a name of its own, with a notice, and the class the page had goes on. A byte-order mark
// before a class is no fault.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { Display, Program, Home, sleep } = require('./harness');
const { openDesktop } = require('./desktop');

const KEPT = /^sinif-durumu(\.okunamayan-\d{8}-\d{6}(-\d+)?)?\.json$/;

let display;
test.before(async () => {
  display = await Display.start();
});
test.after(async () => {
  await display?.stop();
});

test('a FIFO or a folder at the state path neither freezes the window nor is replaced', async (t) => {
  const cases = [
    { what: 'FIFO', make: (file) => execFileSync('mkfifo', [file]), is: (stat) => stat.isFIFO() },
    { what: 'folder', make: (file) => fs.mkdirSync(path.join(file, 'içinde'), { recursive: true }), is: (stat) => stat.isDirectory() },
  ];
  for (const c of cases) {
    await t.test(c.what, async () => {
      const home = new Home();
      try {
        fs.mkdirSync(home.appFolder, { recursive: true });
        c.make(home.stateFile);
        const program = await Program.launch(display, home);
        const ended = await program.close();
        assert.ok(ended, `the window closed on Alt+F4 (stderr: ${program.stderr})`);
        const kept = fs.readdirSync(home.appFolder)
          .filter((name) => KEPT.test(name) && c.is(fs.lstatSync(path.join(home.appFolder, name))));
        assert.equal(kept.length, 1, `the ${c.what} is still there: ${fs.readdirSync(home.appFolder)}`);
      } finally {
        await home.remove();
      }
    });
  }
});

test('a state file that is not a class is set aside with a notice, and the class from local storage goes on', async (t) => {
  const classroom = JSON.stringify({ className: '2-B', students: [
    { id: 'a1', name: 'Ayşe', photo: '', balloon: 'balon2' }, { id: 'c2', name: 'Can', photo: '', balloon: 'balon13' }] });
  const withBadByte = Buffer.from(classroom.replace('Ayşe', 'Ay\u0001e')).map((b) => (b === 1 ? 0xff : b));
  const cases = [
    { what: 'a byte-order mark before a class', bytes: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(classroom)]),
      shown: ['1. Ayşe', '2. Can'] },
    { what: 'an invalid UTF-8 byte', bytes: withBadByte },
    { what: 'text that is not JSON', bytes: Buffer.from('bu bir sınıf değil {') },
    { what: 'JSON that is not a class', bytes: Buffer.from('{"sinif":"2-B","ogrenciler":["Ayşe"]}') },
  ];
  const names = (app) => app.execute(() => [...document.querySelectorAll('#students .studentName')].map((n) => n.textContent));
  const keptFiles = (home) => fs.readdirSync(home.appFolder).filter((name) => /^sinif-durumu\.okunamayan-/.test(name));
  for (const c of cases) {
    await t.test(c.what, async () => {
      const home = new Home();
      const app = await openDesktop({ display, home });
      try {
        // A first lesson leaves Ali in local storage; then the state file is spoilt.
        await app.type('#studentName', 'Ali\n');
        await home.stateWhere('Ali in the state file', (text) => text.includes('Ali'));
        await app.close();
        fs.writeFileSync(home.stateFile, c.bytes);

        await app.start();
        if (c.shown) {
          await sleep(1500); // the page's load answer arrives; nothing is written until a change
          assert.deepEqual(await names(app), c.shown);
          assert.deepEqual(fs.readFileSync(home.stateFile), c.bytes, 'the state file stays as it was until a change');
          assert.deepEqual(keptFiles(home), []);
        } else {
          await app.closeNotice();
          const [kept] = keptFiles(home);
          assert.ok(kept, `kept aside: ${fs.readdirSync(home.appFolder)}`);
          assert.deepEqual(fs.readFileSync(path.join(home.appFolder, kept)), c.bytes);
          assert.deepEqual(await names(app), ['1. Ali']);
          await home.stateWhere('the class from local storage in a new state file', (text) => text.includes('Ali'));
        }
        await app.type('#studentName', 'Ela\n');
        await home.stateWhere('Ela in the state file', (text) => text.includes('Ela'));

        // The next start takes the new state file without a word; what was kept stays.
        const kept = keptFiles(home);
        await app.restart();
        await sleep(1500);
        assert.deepEqual(await names(app), [...(c.shown || ['1. Ali']), `${(c.shown || ['1. Ali']).length + 1}. Ela`]);
        assert.deepEqual(await app.program.dialogs(), [], 'no notice');
        assert.deepEqual(keptFiles(home), kept);
      } finally {
        await app.close();
        await home.remove();
      }
    });
  }
});
