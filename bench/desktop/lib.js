// Shared parts of the desktop benchmarks: the virtual display (the desktop
// tests' own), the two programs started the same way with fresh profiles,
// their process trees, and what /proc says about them.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { Display, Home, ROOT, TITLE, waitFor, sleep, run } = require('../../tests/desktop/harness.js');
const { watchScreen, watchTool, isPageColour, isWhite } = require('../../tests/desktop/screen-watch.js');

const EXE = process.env.BULUTKUS_EXE || path.join(ROOT, 'build/release/bulutkus');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const PAGE_URL = `file://${path.join(ROOT, 'page/index.html')}`;
// --no-sandbox: Chromium refuses to start as root without it (the benchmark machines run as root).
const CHROMIUM_FLAGS = ['--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--disable-gpu'];

// Both windows get the same content area on the 1920 × 1080 screen: ours is
// 1280 × 800 and centred; Chromium is placed over it.
const WINDOW = { x: 320, y: 140, width: 1280, height: 800 };
// Screen points inside both content areas, clear of title bars, where the page shows its sky,
// and the centre, where the setup panel shows its white card once the page is drawn.
const SKY_POINTS = [[WINDOW.x + 60, WINDOW.y + 90], [WINDOW.x + WINDOW.width - 60, WINDOW.y + 90]];
const PANEL_POINT = [WINDOW.x + WINDOW.width / 2, WINDOW.y + WINDOW.height / 2];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

// The command line and environment of each program, with a fresh home or profile.
function ourCommand(display, home, exe = EXE, extraEnv = {}, name = 'bulutkus') {
  return {
    name,
    argv: [exe],
    env: display.env({ ...extraEnv, HOME: home.root, XDG_DATA_HOME: home.data, XDG_CACHE_HOME: path.join(home.root, '.cache'),
      XDG_CONFIG_HOME: path.join(home.root, '.config'), XDG_RUNTIME_DIR: home.runtime }),
  };
}

function chromiumCommand(display, home, url = PAGE_URL) {
  return {
    name: 'chromium',
    argv: [CHROMIUM, `--user-data-dir=${path.join(home.root, 'chromium-profile')}`, ...CHROMIUM_FLAGS,
      `--window-position=${WINDOW.x},${WINDOW.y}`, `--window-size=${WINDOW.width},${WINDOW.height}`,
      `--app=${url}`],
    env: display.env({ HOME: home.root, XDG_CONFIG_HOME: path.join(home.root, '.config'),
      XDG_CACHE_HOME: path.join(home.root, '.cache'), XDG_RUNTIME_DIR: home.runtime }),
  };
}

// Starts a program under the screen watcher (tests/desktop/screen_watch.c); resolves once the page
// is drawn (the sky at both corner points, the setup panel's white card at the centre), or after
// `timeout`, with its pid and two times from the exec: to the window's first frame in the page's
// colour (`firstFrameMs`) and to the drawn page (`startMs`); NaN for what never came.
// `onStderr`, when given, receives the program's error output.
async function launchTimed(command, { timeout = 30000, onStderr = null } = {}) {
  const watch = watchScreen(command, [...SKY_POINTS, PANEL_POINT], { duration: timeout, onStderr });
  const drawn = await watch.when(([left, right, centre]) => isPageColour(left) && isPageColour(right) && isWhite(centre));
  watch.enough();
  if (watch.pid === null) throw new Error(`${command.name} did not start`);
  const first = watch.samples.find(({ colours: [left, right] }) => isPageColour(left) && isPageColour(right));
  const pid = watch.pid;
  return {
    name: command.name,
    pid,
    firstFrameMs: first && (!drawn || first.ms <= drawn.ms) ? first.ms : NaN,
    startMs: drawn ? drawn.ms : NaN,
    async stop() {
      // The watcher passes SIGTERM on to the program; its children follow it.
      const tree = processTree(pid);
      await Promise.race([watch.stop(), sleep(8000)]);
      for (const p of tree) {
        try { process.kill(p, 'SIGKILL'); } catch { /* already gone */ }
      }
    },
  };
}

function readProc(pid, file) {
  try {
    return fs.readFileSync(`/proc/${pid}/${file}`, 'utf8');
  } catch {
    return null;
  }
}

// The process and all its descendants (WebKit's and Chromium's helpers, and
// any sandbox launcher between them).
function processTree(root) {
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    const stat = readProc(entry, 'stat');
    if (!stat) continue;
    const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(entry));
  }
  const out = [];
  const queue = [root];
  while (queue.length) {
    const pid = queue.shift();
    out.push(pid);
    queue.push(...(children.get(pid) || []));
  }
  return out;
}

// A program's processes: its tree, and helpers that left the tree (a crash
// handler that detaches) but still name the program's fresh home in their command line.
function programProcesses(pid, home) {
  const tree = new Set(processTree(pid));
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || tree.has(Number(entry))) continue;
    const cmdline = readProc(entry, 'cmdline');
    // The start poller names the home too (in the program's command line it runs).
    if (cmdline && cmdline.includes(home.root) && !cmdline.startsWith(watchTool())) tree.add(Number(entry));
  }
  return [...tree].filter((p) => readProc(p, 'stat') !== null);
}

// The centre of the screen's pixels of one colour, found in a screenshot
// (for instance the page's only green button), or null.
async function findColour(display, matches) {
  const { stdout } = await run('import', ['-window', 'root', '-depth', '8', 'ppm:-'],
    { env: display.env(), encoding: 'buffer', maxBuffer: 64 << 20 });
  const header = stdout.toString('latin1', 0, 64).split(/\s+/);
  const [width, height] = [Number(header[1]), Number(header[2])];
  const start = stdout.length - width * height * 3;
  let sx = 0;
  let sy = 0;
  let n = 0;
  for (let y = 0; y < height; y += 2) {
    for (let x = 0; x < width; x += 2) {
      const i = start + (y * width + x) * 3;
      if (matches(stdout[i], stdout[i + 1], stdout[i + 2], x, y)) {
        sx += x;
        sy += y;
        n++;
      }
    }
  }
  return n ? { x: Math.round(sx / n), y: Math.round(sy / n), pixels: n } : null;
}

// Gives the program's visible window the keyboard focus, as a click on its title would.
async function activate(display, pid) {
  const out = await display.x('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(pid), '--name', '.']);
  const id = out.split('\n').filter(Boolean)[0];
  if (id) await display.x('xdotool', ['windowactivate', '--sync', id]).catch(() => {});
}

async function clickAt(display, point) {
  await display.x('xdotool', ['mousemove', String(point.x + 3), String(point.y + 3)]);
  await display.x('xdotool', ['mousemove', String(point.x), String(point.y), 'click', '1']);
}

function processName(pid) {
  return (readProc(pid, 'comm') || '?').trim();
}

// Proportional set size in KiB.
function pss(pid) {
  const text = readProc(pid, 'smaps_rollup');
  const match = text && /^Pss:\s+(\d+) kB/m.exec(text);
  return match ? Number(match[1]) : 0;
}

// Memory no other process shares (Private_Clean + Private_Dirty) in KiB: unlike
// Pss it does not fall when other programs on the machine map the same libraries.
function uss(pid) {
  const text = readProc(pid, 'smaps_rollup') || '';
  let kib = 0;
  for (const match of text.matchAll(/^Private_(?:Clean|Dirty):\s+(\d+) kB/gm)) kib += Number(match[1]);
  return kib;
}

// CPU time used so far (user + system), in clock ticks.
function cpuTicks(pid) {
  const stat = readProc(pid, 'stat');
  if (!stat) return 0;
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return Number(fields[11]) + Number(fields[12]);
}

const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());

module.exports = {
  Display, Home, ROOT, TITLE, EXE, CHROMIUM, PAGE_URL, WINDOW, SKY_POINTS, PANEL_POINT, waitFor, sleep, run, median,
  ourCommand, chromiumCommand, launchTimed, processTree, programProcesses, processName, findColour, clickAt, activate,
  pss, uss, cpuTicks, TICKS_PER_SECOND,
};
