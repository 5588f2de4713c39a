// Start time, memory and idle CPU of the desktop program against Chromium
// showing the browser edition's page, side by side on one virtual display.
//
//   node bench/desktop/start.js [runs]       (default 5 runs each)
//
// Needs the release build with benchmarks (build/release/bulutkus_first_call_probe,
// or BULUTKUS_PROBE=path), Xvfb, openbox, xdotool and Debian's chromium.
// Start: exec to the page's first animation frame for Chromium (a probe script
// in a copy of the page logs it), exec to the page's first host call for the
// program (the page makes it right after starting its animation loop).
// Memory: the sum of Pss over the process and all its descendants, at idle
// with the setup panel, 5 s after the start. Idle CPU: user+system time of the
// same processes over 10 s of idle setup panel and, for the program, over 10 s
// of idle play screen (its start button pressed, nothing flying).
'use strict';

const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Display, Home, ROOT, sleep, waitFor } = require('../../tests/desktop/harness');
const { Layout } = require('../../tests/desktop/layout');

const RUNS = Number(process.argv[2] || 5);
const PROBE = process.env.BULUTKUS_PROBE || path.join(ROOT, 'build/release/bulutkus_first_call_probe');
const TICK = 100; // clock ticks per second on Linux

function descendants(pid) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch { /* gone */ }
  }
  const all = [pid];
  for (let i = 0; i < all.length; i++) all.push(...(children.get(all[i]) || []));
  return all;
}

function pssMiB(pid) {
  let kib = 0;
  for (const p of descendants(pid)) {
    try {
      kib += Number(/^Pss:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))[1]);
    } catch { /* gone */ }
  }
  return kib / 1024;
}

function cpuSeconds(pid) {
  let ticks = 0;
  for (const p of descendants(pid)) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch { /* gone */ }
  }
  return ticks / TICK;
}

// A copy of the browser edition whose page logs its first animation frame.
function probedPage() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-bench-page-'));
  fs.cpSync(path.join(ROOT, 'page'), folder, { recursive: true });
  const file = path.join(folder, 'index.html');
  const probe = '<script>requestAnimationFrame(() => console.log("first-frame " + ' +
    'Math.round(performance.timeOrigin + performance.now())));</script>';
  fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace(/<head>/i, (head) => head + probe));
  return file;
}

async function measure(display, label, command, args, env, marker, stream, startButton = null) {
  const home = new Home();
  const started = Date.now();
  const child = spawn(command, args, {
    env: display.env({ HOME: home.root, XDG_DATA_HOME: home.data, XDG_CACHE_HOME: path.join(home.root, '.cache'),
      XDG_CONFIG_HOME: path.join(home.root, '.config'), XDG_RUNTIME_DIR: home.runtime, ...env }),
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const first = await new Promise((resolve, reject) => {
    let text = '';
    child[stream].on('data', (chunk) => {
      text += chunk;
      const match = new RegExp(`${marker} (\\d+)`).exec(text);
      if (match) resolve(Number(match[1]));
    });
    child.on('exit', () => reject(new Error(`${label} ended before its first frame`)));
  });
  await sleep(5000);
  const memory = pssMiB(child.pid);
  const before = cpuSeconds(child.pid);
  await sleep(10000);
  const idle = cpuSeconds(child.pid) - before;
  let playIdle = NaN;
  if (startButton) {
    const window = await waitFor('the window', async () =>
      (await display.x('xdotool', ['search', '--onlyvisible', '--pid', String(child.pid), '--name', '.'])).trim().split('\n')[0]);
    await display.x('xdotool', ['windowactivate', '--sync', window]).catch(() => {});
    await display.x('xdotool', ['mousemove', '--window', window, String(Math.round(startButton.x)),
      String(Math.round(startButton.y)), 'click', '1']);
    await sleep(3000);
    const playBefore = cpuSeconds(child.pid);
    await sleep(10000);
    playIdle = cpuSeconds(child.pid) - playBefore;
  }
  child.kill('SIGTERM');
  await new Promise((resolve) => child.on('exit', resolve));
  await sleep(1000);
  await home.remove();
  return { start: (first - started) / 1000, memory, idle, playIdle };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

(async () => {
  const display = await Display.start();
  const page = probedPage();
  const layout = await Layout.open();
  const { startBtn } = await layout.measure();
  await layout.close();
  const contenders = {
    bulutkus: () => measure(display, 'bulutkus', PROBE, [], {}, 'first-call', 'stdout', startBtn),
    chromium: () => {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-bench-chromium-'));
      return measure(display, 'chromium', '/usr/bin/chromium', [`--app=file://${page}`, `--user-data-dir=${profile}`,
        '--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
        '--disable-sync', '--enable-logging=stderr', '--v=0'], {}, 'first-frame', 'stderr')
        .finally(() => fs.rmSync(profile, { recursive: true, force: true }));
    },
  };
  const results = Object.fromEntries(Object.keys(contenders).map((name) => [name, []]));
  for (let run = 0; run < RUNS; run++) {
    for (const [name, go] of Object.entries(contenders)) results[name].push(await go());
  }
  for (const [name, list] of Object.entries(results)) {
    console.log(`${name.padEnd(26)} start ${median(list.map((r) => r.start)).toFixed(2)} s` +
      `  memory ${median(list.map((r) => r.memory)).toFixed(0)} MiB` +
      `  idle CPU ${median(list.map((r) => r.idle)).toFixed(2)} s/10 s` +
      `  play idle CPU ${median(list.map((r) => r.playIdle)).toFixed(2)} s/10 s` +
      `  (starts: ${list.map((r) => r.start.toFixed(2)).join(' ')})`);
  }
  await display.stop();
  fs.rmSync(path.dirname(page), { recursive: true, force: true });
})();
