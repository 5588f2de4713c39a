// Starting the program, keeping the class between runs, and failing to start.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { spawn } = require('node:child_process');
const { Display, Program, Home, EXE, TITLE, waitFor, sleep } = require('./harness');
const { Layout } = require('./layout');

const EMPTY_CLASS = '{"className":"1-H","students":[]}';
const names = (text) => JSON.parse(text).students.map((s) => s.name);

let display;
let layout;
test.before(async () => {
  [display, layout] = await Promise.all([Display.start(), Layout.open()]);
});
test.after(async () => {
  await layout?.close();
  await display?.stop();
});

// Runs the program in `home` for the length of `body`, then closes its window.
async function withProgram(home, body) {
  const program = await Program.launch(display, home);
  try {
    return await body(program);
  } finally {
    await program.close();
  }
}

// Types `name` into the add field of a page that shows `classroom` (JSON text).
async function addStudent(program, classroom, name) {
  const controls = await layout.measure(JSON.parse(classroom));
  await program.click(controls.studentName);
  await program.type(name);
  await program.key('Return');
}

test('first start opens the centred, focused main window and writes the empty class', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  await withProgram(home, async (program) => {
    assert.equal(await home.stateWhere('the first state file', (text) => text.length > 0), EMPTY_CLASS);
    assert.equal(await program.title(program.window), TITLE);
    const inner = await program.geometry();
    assert.deepEqual([inner.WIDTH, inner.HEIGHT], [1280, 800]);
    assert.ok(Math.abs(inner.X + 640 - 960) <= 2, `centred across: x ${inner.X}`);
    assert.ok(Math.abs(inner.Y + 400 - 540) <= 40, `centred down: y ${inner.Y}`);
    assert.ok(!(await program.isFullscreen()));
    const active = await waitFor('the focus', async () => {
      const id = (await display.x('xdotool', ['getactivewindow'])).trim();
      return id === program.window ? id : null;
    });
    assert.equal(active, program.window);
    const icons = await display.x('xprop', ['-id', program.window, '_NET_WM_ICON']);
    assert.match(icons, /Icon \(\d+ x \d+\)/, 'the window carries the compiled-in icons');
  });
});

test('a typed student reaches the state file, and the class survives restarts in both stores', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  await withProgram(home, async (program) => {
    await home.stateWhere('the first state file', (text) => text === EMPTY_CLASS);
    await addStudent(program, EMPTY_CLASS, 'Ayse');
    await home.stateWhere('Ayse in the state file', (text) => names(text).includes('Ayse'));
  });

  // The next run starts from the state file: a new student joins Ayse.
  await withProgram(home, async (program) => {
    await addStudent(program, home.readState(), 'Mehmet');
    const text = await home.stateWhere('Mehmet beside Ayse', (s) => names(s).includes('Mehmet'));
    assert.deepEqual(names(text), ['Ayse', 'Mehmet']);
  });

  // Without the state file the class comes from the web view's local storage,
  // which writes the state file again at once.
  fs.rmSync(home.stateFile);
  await withProgram(home, async () => {
    const text = await home.stateWhere('the state file from local storage', (s) => s.length > 0);
    assert.deepEqual(names(text), ['Ayse', 'Mehmet']);
  });
});

test('a prepared state file wins over local storage', async (t) => {
  const prepared = JSON.stringify({ className: '2-B', students: [{ id: 'z1', name: 'Zeynep', photo: '', balloon: 'balon2' }] });
  const home = new Home();
  t.after(() => home.remove());
  await withProgram(home, async (program) => {
    await home.stateWhere('the first state file', (text) => text === EMPTY_CLASS);
    await addStudent(program, EMPTY_CLASS, 'Ali');
    await home.stateWhere('Ali in the state file', (text) => names(text).includes('Ali'));
  });
  home.writeState(prepared);
  await withProgram(home, async (program) => {
    await sleep(1500); // the page's load answer arrives; nothing is written until a change
    assert.equal(home.readState(), prepared, 'the state file stays as prepared until a change');
    await addStudent(program, prepared, 'Can');
    const classroom = JSON.parse(await home.stateWhere('Can in the state file', (s) => s.includes('Can')));
    assert.equal(classroom.className, '2-B');
    assert.deepEqual(classroom.students.map((s) => s.name), ['Zeynep', 'Can']);
  });
});

test('without a display the program says so on stderr and ends with 101', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  const child = spawn(EXE, [], {
    env: { PATH: process.env.PATH, HOME: home.root, XDG_DATA_HOME: home.data },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const code = await new Promise((resolve) => child.on('exit', resolve));
  assert.equal(code, 101);
  assert.match(stderr, /^Bulutkuş başlatılamadı: .+\n$/);
  assert.ok(!fs.existsSync(home.stateFile), 'nothing is written');
});
