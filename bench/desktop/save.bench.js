// Saving a class of 40 students whose photos start as 2400 × 1800 phone JPEGs
// (about 2.4 MB each), side by side in one run: the program and page as they
// were while photos were stored whole (the baseline, see bench/baseline.js)
// and as they are now (photos made small when they enter the class).
//  - the desktop program: the class is in the state file at start, stored
//    whole; once the program is quiet (ours has made the photos small and saved
//    them), the class-name field is clicked, then each keystroke is timed from
//    the key being sent (xdotool) until the state file has been replaced: the
//    page's input handler and its save, the bridge to the host and its durable
//    write; the state file's size after the keystrokes;
//  - the browser edition (Chromium, the class imported through the page's file
//    input), keystrokes 100 ms apart in the class-name field: the page thread's
//    work per keystroke, that is the input event, the save task it causes and
//    the local storage writes (which the page may put in tasks of their own and
//    write together for keystrokes in a row), summed and divided by the
//    keystrokes; the longest single one of these; and JSON.stringify of the
//    classroom in the page;
//  - the floor for what each program stores: JSON.stringify (V8, in this Node)
//    plus the host's durable write alone (temporary file, fsync, rename, fsync
//    of the folder: the same calls the host makes), each the median of several.
// Goals: state file ≤ 2.5 MB, keystroke → state file ≤ 100 ms, page thread
// ≤ 16 ms per keystroke.
//
// Usage: node bench/desktop/save.bench.js [--keys N] [--size MB] [--exe PATH] [--baseline-exe PATH]
//   --size MB: a class of about that many MB of 1100 × 850 noise photos instead of the phone photos
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');
const { Display, Home, EXE, PAGE_URL, CHROMIUM, WINDOW, median, ourCommand, launchTimed, programProcesses, cpuTicks,
  TICKS_PER_SECOND, findColour, clickAt, activate, sleep, waitFor } = require('./lib.js');
const { option, printTable } = require('./report.js');
const { bigClassroom, phoneClassroom } = require('./big-class.js');
const { WHOLE_PHOTOS_REVISION, baselineExe, baselinePageUrl } = require('../baseline.js');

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
async function quiet(pid, home, limitMs = 300000) {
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
    const stored = home.readState();
    const saved = JSON.parse(stored);
    const typed = Array.from({ length: keys }, (_, i) => String.fromCharCode(97 + i)).join('');
    if (saved.className !== `4-B${typed}`) throw new Error(`the state file holds class name ${saved.className}`);
    if (saved.students.length === 0) throw new Error('the state file lost the students');
    return { times, stateBytes: Buffer.byteLength(stored), stored: saved };
  } finally {
    await program.stop();
    await home.remove();
  }
}

async function browserPage(url, text, classFile, keys) {
  const { chromium } = require('playwright-core');
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox', '--disable-gpu',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'] });
  try {
    const page = await browser.newPage({ viewport: { width: WINDOW.width, height: WINDOW.height } });
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(url);
    await page.setInputFiles('#importFile', classFile);
    const count = JSON.parse(text).students.length;
    await page.waitForFunction((n) => document.getElementById('counter').textContent.startsWith(`${n} `), count,
      { timeout: 600000 });
    await page.waitForTimeout(1000);
    return await page.evaluate(async (n) => {
      // Local storage writes are timed wherever they happen: in the input event, or later in a
      // task of their own when the page puts them there.
      const setItem = Storage.prototype.setItem;
      let inEvent = false;
      const writes = [];
      Storage.prototype.setItem = function timedSetItem(key, value) {
        const t = performance.now();
        try {
          return setItem.call(this, key, value);
        } finally {
          writes.push({ ms: performance.now() - t, later: !inEvent });
        }
      };
      const field = document.getElementById('className');
      const input = [];
      const busy = [];
      const stringify = [];
      for (let i = 0; i < n; i++) {
        await new Promise((r) => setTimeout(r, 100));
        field.value += String.fromCharCode(97 + i);
        inEvent = true;
        const t0 = performance.now();
        field.dispatchEvent(new Event('input', { bubbles: true }));
        input.push(performance.now() - t0);
        // A save the page puts in a task of its own right after the change runs before this one.
        await new Promise((r) => setTimeout(r, 0));
        busy.push(performance.now() - t0);
        inEvent = false;
        const t1 = performance.now();
        classroomJSON();
        stringify.push(performance.now() - t1);
      }
      await new Promise((r) => setTimeout(r, 1500)); // the last coalesced write
      Storage.prototype.setItem = setItem;
      const later = writes.filter((w) => w.later);
      const sum = (list) => list.reduce((a, b) => a + b, 0);
      const mid = (list) => [...list].sort((a, b) => a - b)[list.length >> 1];
      return {
        input: mid(input),
        busy: mid(busy),
        stringify: mid(stringify),
        perKey: (sum(busy) + sum(later.map((w) => w.ms))) / n,
        longest: Math.max(...busy, ...later.map((w) => w.ms)),
        laterWrites: later.length,
        laterWriteMs: later.length ? mid(later.map((w) => w.ms)) : 0,
      };
    }, keys);
  } finally {
    await browser.close();
  }
}

async function main() {
  const keys = Number(option('--keys', 7));
  const size = option('--size', null);
  const classroom = size ? bigClassroom(Number(size) * 1024 * 1024) : phoneClassroom(40);
  const text = JSON.stringify(classroom);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-save-'));
  const classFile = path.join(folder, 'buyuk.sinif');
  fs.writeFileSync(classFile, text);
  const programs = [
    { name: `whole photos (${WHOLE_PHOTOS_REVISION})`, exe: option('--baseline-exe', null) || baselineExe(),
      url: baselinePageUrl() },
    { name: 'bulutkus', exe: option('--exe', EXE), url: PAGE_URL },
  ];
  const display = await Display.start();
  try {
    for (const program of programs) {
      process.stderr.write(`${program.name}: desktop\n`);
      program.desktop = await desktop(display, text, program.exe, keys);
      program.floor = floor(program.desktop.stored, folder, 7);
      process.stderr.write(`${program.name}: browser edition\n`);
      program.page = await browserPage(program.url, text, classFile, keys);
    }
  } finally {
    await display.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const row = (what, value, goal = '') => [what, ...programs.map(value), goal];
  const ms = (x) => x.toFixed(0);
  printTable(`Saving a class of ${classroom.students.length} students whose photos start as ${size ? 'noise' : '2400 × 1800 '}` +
    `JPEGs, ${(text.length / 1e6).toFixed(1)} MB of JSON stored whole (ms, medians)`, [
    ['what', ...programs.map((p) => p.name), 'goal'],
    row('state file after the keystrokes (MB)', (p) => (p.desktop.stateBytes / 1e6).toFixed(2), '≤ 2.5'),
    row('desktop: keystroke in the class-name field -> state file replaced', (p) => ms(median(p.desktop.times)), '≤ 100'),
    row('browser edition: page thread per keystroke (input event, its save, local storage writes)',
      (p) => ms(p.page.perKey), '≤ 16'),
    row('browser edition: the longest of these tasks', (p) => ms(p.page.longest)),
    row('browser edition: input event until its save task is done (median)', (p) => ms(p.page.busy)),
    row('browser edition: the input event alone (median)', (p) => ms(p.page.input)),
    row('browser edition: local storage writes after the input event: count, median ms',
      (p) => `${p.page.laterWrites}, ${ms(p.page.laterWriteMs)}`),
    row('browser edition: JSON.stringify of the classroom in the page', (p) => ms(p.page.stringify)),
    row('floor of the stored class: JSON.stringify (V8, Node) + durable write', (p) => ms(p.floor.stringify + p.floor.write)),
  ]);
  console.log(JSON.stringify({ bench: 'save', bytes: text.length, programs: programs.map((p) => ({ name: p.name,
    exe: p.exe, stateBytes: p.desktop.stateBytes, keystrokeMs: p.desktop.times, floor: p.floor, page: p.page })) }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
module.exports = { classNameField, desktop, browserPage, floor };
