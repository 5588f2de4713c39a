// A state file that is not a regular file: the program starts, stays responsive and closes at
// once, and what stood at the state path is never replaced or written into (the page may keep
// it under a name of its own).
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { Display, Program, Home } = require('./harness');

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
