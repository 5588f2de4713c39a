// Drives the real desktop program under a virtual X display with a window manager,
// as a teacher would use it: windows found and keys typed with xdotool, window
// state read with xprop, the program's files read from a fresh temporary home.
'use strict';

const { spawn, execFile } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { promisify } = require('node:util');

const run = promisify(execFile);
const ROOT = path.resolve(__dirname, '../..');
const EXE = process.env.BULUTKUS_EXE || path.join(ROOT, 'build/release/bulutkus');
const TITLE = 'Bulutkuş';
const STATE_FILE = 'sinif-durumu.json';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it returns something truthy; the machine may be slow, so
// the limit is generous. Errors thrown by the probe count as "not yet".
async function waitFor(what, probe, { timeout = 60000, every = 150 } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      const value = await probe();
      if (value) return value;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}${last ? `: ${last.message}` : ''}`);
    await sleep(every);
  }
}

// One Xvfb display with openbox on it, for the tests of one file.
class Display {
  static async start({ width = 1920, height = 1080 } = {}) {
    const display = new Display();
    display.server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    const number = await new Promise((resolve, reject) => {
      let text = '';
      display.server.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(text.trim());
      });
      display.server.on('exit', (code) => reject(new Error(`Xvfb ended with ${code}`)));
    });
    display.name = `:${number}`;
    try {
      // A window manager that ended before it took the screen (a busy machine) is started again.
      await waitFor('the window manager', () => {
        if (!display.wm || display.wm.exitCode !== null) display.wm = spawn('openbox', [], { env: display.env(), stdio: 'ignore' });
        return display.x('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK']).then((out) => out.includes('window id'));
      });
    } catch (error) {
      await display.stop();
      throw error;
    }
    return display;
  }

  env(extra = {}) {
    return { PATH: process.env.PATH, DISPLAY: this.name, LANG: 'C.UTF-8', NO_AT_BRIDGE: '1', GSETTINGS_BACKEND: 'memory', ...extra };
  }

  async x(tool, args) {
    const { stdout } = await run(tool, args, { env: this.env(), encoding: 'utf8' });
    return stdout;
  }

  // Visible top-level windows titled exactly `title`, as X ids.
  async windows(title = TITLE) {
    const out = await this.x('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`]).catch(() => '');
    return out.split('\n').filter(Boolean);
  }

  async stop() {
    this.wm?.kill();
    this.server?.kill();
  }
}

// Resolves when the process `pid` (not a child of ours) has ended.
function endOf(pid) {
  return new Promise((resolve) => {
    const timer = setInterval(() => {
      try {
        process.kill(pid, 0);
        const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
        if (stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z')) throw new Error('zombie');
      } catch {
        clearInterval(timer);
        resolve({ code: null, signal: null });
      }
    }, 50);
  });
}

// One run of the program in its own home.
class Program {
  constructor(display, home) {
    this.display = display;
    this.home = home;
    this.stderr = '';
  }

  // Starts the program itself; `args` and `env` are added to its command line and environment.
  static async launch(display, home, { args = [], env = {}, painted = true } = {}) {
    const program = new Program(display, home);
    await home.bus();
    program.child = spawn(EXE, args, {
      cwd: home.root,
      env: display.env({ ...home.env(), ...env }),
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    program.pid = program.child.pid;
    program.child.stderr.on('data', (chunk) => { program.stderr += chunk; });
    program.exited = new Promise((resolve) => program.child.on('exit', (code, signal) => resolve({ code, signal })));
    if (painted) await program.found();
    return program;
  }

  // Takes over a program that another process started (WebKit's WebDriver).
  static async attach(display, home, pid) {
    const program = new Program(display, home);
    program.pid = pid;
    program.exited = endOf(pid);
    await program.found();
    return program;
  }

  // Waits for the program's main window and for the page to be painted in it.
  async found() {
    this.window = await waitFor('the main window', async () => {
      const ids = await this.display.x('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(this.pid),
        '--name', `^${TITLE}$`]);
      return ids.split('\n').filter(Boolean)[0];
    });
    await this.pagePainted();
  }

  get running() {
    return this.child ? this.child.exitCode === null && this.child.signalCode === null : fs.existsSync(`/proc/${this.pid}`);
  }

  // Closes the window as the user does and waits for the process to end.
  async close() {
    // Alt+F4: the window manager asks the window to close, as its close button does.
    await this.focus();
    await this.display.x('xdotool', ['key', 'alt+F4']).catch(() => {});
    const ended = await Promise.race([this.exited, sleep(10000).then(() => null)]);
    if (!ended) {
      this.kill();
      await this.exited;
    }
    return ended;
  }

  kill() {
    try { process.kill(this.pid, 'SIGKILL'); } catch { /* already gone */ }
  }

  async focus() {
    await this.display.x('xdotool', ['windowactivate', '--sync', this.window]).catch(() => {});
  }

  // Clicks at a point of the web view given in page pixels (the inner area).
  async click(point) {
    await this.focus();
    // A pointer that is already there sends no motion, and the view would miss the press.
    await this.display.x('xdotool', ['mousemove', '--window', this.window, '2', '2']);
    await this.display.x('xdotool', ['mousemove', '--window', this.window, String(Math.round(point.x)),
      String(Math.round(point.y)), 'click', '1']);
  }

  async type(text) {
    await this.display.x('xdotool', ['type', '--delay', '40', text]);
  }

  async key(...keys) {
    await this.display.x('xdotool', ['key', ...keys]);
  }

  async netWmState(window = this.window) {
    return this.display.x('xprop', ['-id', window, '_NET_WM_STATE']);
  }

  async isFullscreen() {
    return (await this.netWmState()).includes('_NET_WM_STATE_FULLSCREEN');
  }

  async geometry(window = this.window) {
    const out = await this.display.x('xdotool', ['getwindowgeometry', '--shell', window]);
    return Object.fromEntries(out.trim().split('\n').map((line) => line.split('=')).map(([k, v]) => [k, Number(v)]));
  }

  // Other visible windows of this program (dialogs), as X ids.
  async dialogs() {
    const out = await this.display.x('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(this.pid), '--name', '.'])
      .catch(() => '');
    return out.split('\n').filter((id) => id && id !== this.window);
  }

  async title(window) {
    const out = await this.display.x('xprop', ['-id', window, '_NET_WM_NAME']);
    const match = /= "(.*)"$/.exec(out.trim());
    return match ? JSON.parse(`"${match[1]}"`) : '';
  }

  // The colour of one pixel of the web view, as [r, g, b] from 0 to 255.
  async pixel(point) {
    const out = await this.display.x('import', ['-window', this.window, '-crop',
      `1x1+${Math.round(point.x)}+${Math.round(point.y)}`, '-depth', '8', 'txt:-']);
    const match = /\((\d+),(\d+),(\d+)/.exec(out.split('\n')[1] || '');
    return match ? match.slice(1, 4).map(Number) : null;
  }

  // Waits until the page has painted its sky-blue backdrop: before that the web
  // view is blank and taps would be lost.
  async pagePainted() {
    await waitFor('the page to be painted', async () => {
      const colour = await this.pixel({ x: 4, y: 4 });
      return colour && colour[2] - colour[0] > 8;
    });
  }

  async screenshot(file) {
    await this.display.x('import', ['-window', 'root', file]);
    return file;
  }
}

// A fresh home for one test: HOME, the XDG data home, a runtime folder and, as on a desktop, a
// session bus of its own (found by GLib at $XDG_RUNTIME_DIR/bus).
class Home {
  constructor() {
    this.root = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-desktop-'));
    this.data = path.join(this.root, 'data');
    this.runtime = path.join(this.root, 'run');
    fs.mkdirSync(this.runtime, { mode: 0o700 });
  }

  get appFolder() { return path.join(this.data, 'com.bulutkus.app'); }
  get stateFile() { return path.join(this.appFolder, STATE_FILE); }

  // The program's environment for this home.
  env() {
    return { HOME: this.root, XDG_DATA_HOME: this.data, XDG_CACHE_HOME: path.join(this.root, '.cache'),
      XDG_CONFIG_HOME: path.join(this.root, '.config'), XDG_RUNTIME_DIR: this.runtime };
  }

  // Starts the session bus once; later calls wait for the same one.
  bus() {
    this.busReady ??= (async () => {
      const socket = path.join(this.runtime, 'bus');
      this.busDaemon = spawn('dbus-daemon', ['--session', '--nofork', '--nopidfile', `--address=unix:path=${socket}`],
        { stdio: 'ignore' });
      await waitFor('the session bus', () => fs.existsSync(socket), { timeout: 20000, every: 20 });
    })();
    return this.busReady;
  }

  readState() { return fs.readFileSync(this.stateFile, 'utf8'); }

  writeState(text) {
    fs.mkdirSync(this.appFolder, { recursive: true });
    fs.writeFileSync(this.stateFile, text);
  }

  // Waits until the state file holds text for which `accept` (given the text) is true.
  async stateWhere(what, accept) {
    return waitFor(what, () => {
      const text = this.readState();
      return accept(text) ? text : null;
    });
  }

  // The web process may still be writing its caches for a moment after the program ended.
  async remove() {
    this.busDaemon?.kill();
    await waitFor('the temporary home to go', () => {
      fs.rmSync(this.root, { recursive: true, force: true });
      return true;
    }, { timeout: 20000 });
  }
}

module.exports = { Display, Program, Home, EXE, ROOT, TITLE, waitFor, sleep, run };
