// Saving a big class: a classroom of about 20 MB (students with JPEG photos as
// data URLs), in one run:
//  - the floor: JSON.stringify of it (V8, in this Node) plus the host's durable
//    write alone (temporary file, fsync, rename, fsync of the folder: the same
//    calls the host makes), each the median of several;
//  - our program: the class is in the state file at start, the class-name field
//    is clicked, then each keystroke is timed from the key being sent (xdotool)
//    until the state file has been replaced: the page's input handler,
//    JSON.stringify in the web process, the bridge to the host, its parse and
//    its durable write; that is the round trip the teacher waits for, short of
//    the host's answer travelling back to the page;
//  - the page's own part in the browser edition (Chromium with the class
//    imported through the page's file input): how long the page's thread is
//    blocked by one input event in the class-name field, and JSON.stringify of
//    the classroom alone in the page.
//
// Usage: node bench/desktop/save.bench.js [--keys N] [--size MB] [--exe PATH]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { Display, Home, EXE, PAGE_URL, CHROMIUM, WINDOW, median, ourCommand, launchTimed, programProcesses, cpuTicks,
  TICKS_PER_SECOND, findColour, clickAt, activate, sleep, waitFor } = require('./lib.js');
const { option, printTable } = require('./report.js');
const { bigClassroom } = require('./big-class.js');

const KEY_LIMIT_MS = Number(process.env.KEY_LIMIT_MS || 60000);
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

function durableWrite(folder, text) {
  const target = path.join(folder, 'sinif-durumu.json');
  const temp = `${target}.tmp`;
  const fd = fs.openSync(temp, 'w');
  fs.writeSync(fd, text);
  fs.fsyncSync(fd);
  fs.closeSync(fd);
  fs.renameSync(temp, target);
  const dir = fs.openSync(folder, 'r');
  fs.fsyncSync(dir);
  fs.closeSync(dir);
}

function floor(classroom, folder, repeats) {
  const stringify = [];
  const write = [];
  let text = '';
  for (let i = 0; i < repeats; i++) {
    const t0 = nowMs();
    text = JSON.stringify(classroom);
    stringify.push(nowMs() - t0);
    const t1 = nowMs();
    durableWrite(folder, text);
    write.push(nowMs() - t1);
  }
  return { stringify: median(stringify), write: median(write) };
}

// Waits until the program's processes use less than a tenth of a core for a second.
async function quiet(pid, home, limitMs = 60000) {
  const end = Date.now() + limitMs;
  for (;;) {
    const pids = programProcesses(pid, home);
    const before = pids.reduce((sum, p) => sum + cpuTicks(p), 0);
    await sleep(1000);
    const after = programProcesses(pid, home).reduce((sum, p) => sum + cpuTicks(p), 0);
    if ((after - before) / TICKS_PER_SECOND < 0.1 || Date.now() > end) return;
  }
}

function fileStamp(file) {
  try {
    const stat = fs.statSync(file, { bigint: true });
    return `${stat.ino}:${stat.mtimeNs}:${stat.size}`;
  } catch {
    return 'none';
  }
}

// Sends one key and waits, polling every millisecond, until the state file is replaced.
async function timedKey(display, key, stateFile) {
  const before = fileStamp(stateFile);
  const t0 = nowMs();
  spawnSync('xdotool', ['key', key], { env: display.env() });
  for (;;) {
    if (fileStamp(stateFile) !== before) return nowMs() - t0;
    if (nowMs() - t0 > KEY_LIMIT_MS) throw new Error('the state file did not change after a keystroke');
    await sleep(1);
  }
}

// The class-name field: the topmost pure white area of the content (the setup
// card itself is slightly translucent; its fields are white).
async function classNameField(display) {
  const inContent = (x, y) => x > WINDOW.x && x < WINDOW.x + WINDOW.width && y > WINDOW.y + 40
    && y < WINDOW.y + WINDOW.height;
  let left = Infinity;
  let top = Infinity;
  await findColour(display, (r, g, b, x, y) => {
    if (r === 255 && g === 255 && b === 255 && inContent(x, y)) {
      left = Math.min(left, x);
      top = Math.min(top, y);
    }
    return false;
  });
  if (!Number.isFinite(left)) throw new Error('no class-name field on the screen');
  return { x: left + 100, y: top + 12 };
}

async function desktop(display, text, exe, keys) {
  const home = new Home();
  home.writeState(text);
  const program = await launchTimed(ourCommand(display, home, exe));
  try {
    await quiet(program.pid, home);
    await activate(display, program.pid);
    await clickAt(display, await classNameField(display));
    await display.x('xdotool', ['key', 'End']);
    const times = [];
    for (let i = 0; i < keys; i++) {
      times.push(await timedKey(display, String.fromCharCode(97 + i), home.stateFile));
      process.stderr.write(`keystroke ${i + 1}: ${times.at(-1).toFixed(0)} ms\n`);
      await quiet(program.pid, home);
    }
    const saved = JSON.parse(home.readState());
    const typed = Array.from({ length: keys }, (_, i) => String.fromCharCode(97 + i)).join('');
    if (saved.className !== `4-B${typed}`) throw new Error(`the state file holds class name ${saved.className}`);
    if (saved.students.length === 0) throw new Error('the state file lost the students');
    return times;
  } finally {
    await program.stop();
    home.remove();
  }
}

async function browserPage(text, classFile, keys) {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
  try {
    const page = await browser.newPage({ viewport: { width: WINDOW.width, height: WINDOW.height } });
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(PAGE_URL);
    await page.setInputFiles('#importFile', classFile);
    const count = JSON.parse(text).students.length;
    await page.waitForFunction((n) => document.getElementById('counter').textContent.startsWith(`${n} `), count);
    return await page.evaluate((n) => {
      const field = document.getElementById('className');
      const input = [];
      const stringify = [];
      for (let i = 0; i < n; i++) {
        field.value += String.fromCharCode(97 + i);
        const t0 = performance.now();
        field.dispatchEvent(new Event('input', { bubbles: true }));
        input.push(performance.now() - t0);
        const t1 = performance.now();
        classroomJSON();
        stringify.push(performance.now() - t1);
      }
      const mid = (list) => list.sort((a, b) => a - b)[list.length >> 1];
      return { input: mid(input), stringify: mid(stringify) };
    }, keys);
  } finally {
    await browser.close();
  }
}

async function main() {
  const keys = Number(option('--keys', 7));
  const exe = option('--exe', EXE);
  const classroom = bigClassroom(Number(option('--size', 20)) * 1024 * 1024);
  const text = JSON.stringify(classroom);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-save-'));
  const classFile = path.join(folder, 'buyuk.sinif');
  fs.writeFileSync(classFile, text);
  const display = await Display.start();
  let base;
  let ours;
  let page;
  try {
    base = floor(classroom, folder, 7);
    ours = await desktop(display, text, exe, keys);
    page = await browserPage(text, classFile, keys);
  } finally {
    await display.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const mb = (text.length / 1e6).toFixed(1);
  const floorMs = base.stringify + base.write;
  printTable(`Saving a class of ${classroom.students.length} students with photos, ${mb} MB of JSON (ms, medians)`, [
    ['what', 'ms'],
    ['floor: JSON.stringify (V8, Node)', base.stringify.toFixed(0)],
    ['floor: durable write alone (write, fsync, rename, fsync folder)', base.write.toFixed(0)],
    ['floor: sum', floorMs.toFixed(0)],
    ['bulutkus: keystroke in the class-name field -> state file replaced', median(ours).toFixed(0)],
    ['browser edition (Chromium): page thread blocked per keystroke (input handler)', page.input.toFixed(0)],
    ['browser edition (Chromium): JSON.stringify of the classroom in the page', page.stringify.toFixed(0)],
  ]);
  console.log(`bulutkus keystroke round trip / floor = ${(median(ours) / floorMs).toFixed(2)} (goal ≤ 2)`);
  console.log(JSON.stringify({ bench: 'save', exe, bytes: text.length, floor: base, keystrokeMs: ours, page }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
module.exports = { classNameField, desktop, browserPage, floor };
