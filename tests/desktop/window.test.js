// The window as the teacher uses it: full screen, notices, and the file dialogs
// of class-file import and export.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Display, Program, Home, TITLE, waitFor, sleep } = require('./harness');
const { Layout } = require('./layout');

const EMPTY_CLASS = { className: '1-H', students: [] };

let display;
let layout;
let controls; // the page's controls with the empty class
test.before(async () => {
  [display, layout] = await Promise.all([Display.start(), Layout.open()]);
  controls = await layout.measure(EMPTY_CLASS);
});
test.after(async () => {
  await layout?.close();
  await display?.stop();
});

async function started(t) {
  const home = new Home();
  const program = await Program.launch(display, home);
  t.after(async () => {
    await program.close();
    await home.remove();
  });
  await home.stateWhere('the first state file', (text) => text.length > 0);
  return { home, program };
}

// Waits for a window of the program other than the main window and `known`,
// titled `title` when given, and returns it.
async function dialogOf(program, what, known = [], title = null) {
  return waitFor(what, async () => {
    for (const id of await program.dialogs()) {
      if (!known.includes(id) && (title === null || (await program.title(id)) === title)) return id;
    }
    return null;
  });
}

async function gone(program, window) {
  await waitFor('the dialog to close', async () => !(await program.dialogs()).includes(window));
}

async function typeInto(program, window, ...steps) {
  await display.x('xdotool', ['windowactivate', '--sync', window]).catch(() => {});
  for (const step of steps) {
    if (step.keys) await program.key(...step.keys);
    else await program.type(step.text);
    await sleep(200);
  }
}

test('the full-screen button enters and leaves full screen, and Escape leaves it', async (t) => {
  const { program } = await started(t);
  await program.click(controls.startBtn);
  await sleep(500);
  const fullscreen = (wanted) => waitFor(wanted ? 'full screen' : 'the window again',
    async () => (await program.isFullscreen()) === wanted);

  await program.click(controls.fullBtn);
  await fullscreen(true);
  const whole = await program.geometry();
  assert.deepEqual([whole.WIDTH, whole.HEIGHT], [1920, 1080]);

  // The toolbar keeps its distance from the right edge, now the screen's.
  await program.click({ x: 1920 - (1280 - controls.fullBtn.x), y: controls.fullBtn.y });
  await fullscreen(false);
  const windowed = await program.geometry();
  assert.deepEqual([windowed.WIDTH, windowed.HEIGHT], [1280, 800]);

  await program.click(controls.fullBtn);
  await fullscreen(true);
  await program.key('Escape');
  await fullscreen(false);
});

test('importing a class file through the file chooser shows the notice and takes the class', async (t) => {
  const { home, program } = await started(t);
  const file = path.join(home.root, 'sinif.sinif');
  const students = [
    { id: 'a1', name: 'Ayşe Yılmaz', photo: '', balloon: 'balon2' },
    { id: 'c2', name: 'Çağrı Öz', photo: '', balloon: 'balon13' },
  ];
  fs.writeFileSync(file, JSON.stringify({ app: 'Bulutkuş', version: 1, exportedAt: '2026-01-05T09:00:00.000Z',
    className: '3-Ç', students }, null, 2));

  await program.click(controls.importBtn);
  const chooser = await dialogOf(program, 'the file chooser');
  // A leading "/" opens the chooser's location field; the rest goes in once it is there, since a
  // busy machine may show the field after the first keys have gone.
  await typeInto(program, chooser, { text: '/' });
  await sleep(1000);
  await typeInto(program, chooser, { keys: ['ctrl+a'] }, { text: file });
  await sleep(500);
  await typeInto(program, chooser, { keys: ['Return'] });

  const notice = await dialogOf(program, 'the notice', [chooser], TITLE);
  assert.match(await display.x('xprop', ['-id', notice, 'WM_TRANSIENT_FOR']), /window id # 0x/i);
  const text = await home.stateWhere('the imported class', (s) => s.includes('3-Ç'));
  assert.deepEqual(JSON.parse(text).students.map((s) => s.name), ['Ayşe Yılmaz', 'Çağrı Öz']);

  await typeInto(program, notice, { keys: ['Escape'] });
  await gone(program, notice);
});

test('export saves the class file where the save dialog says, and cancel writes nothing', async (t) => {
  const { home, program } = await started(t);
  const folder = fs.mkdtempSync(path.join(home.root, 'kayit-'));
  const target = path.join(folder, '1-H.sinif');

  await t.test('cancel', async () => {
    await program.click(controls.exportBtn);
    const dialog = await dialogOf(program, 'the save dialog');
    await typeInto(program, dialog, { keys: ['Escape'] });
    await gone(program, dialog);
    await sleep(1000);
    assert.deepEqual(await program.dialogs(), [], 'no notice after a cancel');
    assert.deepEqual(fs.readdirSync(folder), []);
  });

  await t.test('two exports open two dialogs', async () => {
    await program.click(controls.exportBtn);
    const first = await dialogOf(program, 'the first save dialog');
    // The dialog has no owner: moved aside, it leaves the main window free to use.
    await display.x('xdotool', ['windowmove', first, '1200', '0']);
    await program.click(controls.exportBtn);
    const second = await dialogOf(program, 'the second save dialog', [first]);
    for (const dialog of [first, second]) {
      await typeInto(program, dialog, { keys: ['Escape'] });
      await gone(program, dialog);
    }
  });

  await t.test('save', async () => {
    await program.click(controls.exportBtn);
    const dialog = await dialogOf(program, 'the save dialog');
    // The name field holds the suggested name, selected: typing a whole path replaces it.
    await typeInto(program, dialog, { keys: ['ctrl+a'] }, { text: target }, { keys: ['Return'] });
    const notice = await dialogOf(program, 'the saved notice', [dialog], TITLE);
    const bytes = fs.readFileSync(target);
    assert.notEqual(bytes[0], 0xef, 'no byte-order mark');
    const written = JSON.parse(bytes.toString('utf8'));
    assert.equal(bytes.toString('utf8'), JSON.stringify(written, null, 2), 'the page\'s text, unchanged');
    assert.deepEqual({ app: written.app, className: written.className, students: written.students },
      { app: 'Bulutkuş', className: '1-H', students: [] });
    await typeInto(program, notice, { keys: ['Return'] });
    await gone(program, notice);
  });
});
