// The shipped program driven through WebKit's WebDriver, for tests that must see inside the page:
//
//   const { Display, Home } = require('./harness');
//   const { openDesktop } = require('./desktop');
//   const display = await Display.start();
//   const home = new Home();
//   const app = await openDesktop({ display, home, stateFile: '{"className":"1-H","students":[]}' });
//   await app.execute(() => document.title);          // any function or function body; promises are awaited
//   await app.execute((n) => state.students.length);  // the page's own globals are there
//   await app.type('#studentName', 'Ayşe\n');          // keys into a field ('\n' presses Enter)
//   await app.click('#startBtn');                      // a mouse click through the web view
//   await app.screenshot('x.png');                     // the window as the X server shows it
//   await app.restart();                               // closes the window as a user does, starts again
//   await app.closeNotice();                           // waits for a message box and presses Enter on it
//   await app.close();
//   openDesktop({ ..., env: { NAME: 'value' } })      // more environment for the program
//   app.program                                        // the X-level handle (harness.js Program):
//                                                      // window id, pixel(), key(), geometry(), ...
//
// `stateFile`, when given, is written as the state file before the first start. Each start gets
// its own driver process, which starts the program with --automation in `home`.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { Program, EXE, TITLE, waitFor } = require('./harness');
const { Driver } = require('./webdriver');

// The program the driver started: its child whose executable is `exe`.
function childOf(parent, exe) {
  const name = path.basename(exe).slice(0, 15);
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const comm = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (ppid === parent && comm === name) return Number(entry);
    } catch { /* gone meanwhile */ }
  }
  return null;
}

class Desktop {
  constructor(display, home, exe, env) {
    this.display = display;
    this.home = home;
    this.exe = exe;
    this.env = env;
  }

  async start() {
    await this.home.bus();
    this.driver = await Driver.start(this.display.env({ ...this.home.env(), ...this.env }));
    try {
      this.session = await this.driver.newSession(this.exe);
      const pid = await waitFor('the program', () => childOf(this.driver.child.pid, this.exe));
      this.program = await Program.attach(this.display, this.home, pid);
    } catch (error) {
      const log = this.driver.log;
      await this.stopDriver();
      throw new Error(`${error.message}\n${log}`);
    }
  }

  execute(script, ...args) { return this.session.execute(script, ...args); }
  click(selector) { return this.session.click(selector); }

  // Enter is written '\n' and sent as the Enter key.
  type(selector, text) { return this.session.type(selector, text.replace(/\n/g, '\uE007')); }

  perform(actions) { return this.session.perform(actions); }

  // The whole window as the X server shows it, as a PNG file.
  async screenshot(file) {
    await this.display.x('import', ['-window', this.program.window, file]);
    return file;
  }

  // Waits for a notice (a message box of the program) and closes it with Enter, as a teacher
  // presses its button.
  async closeNotice() {
    const notice = await waitFor('the notice', async () => {
      for (const id of await this.program.dialogs()) if ((await this.program.title(id)) === TITLE) return id;
      return null;
    });
    await this.display.x('xdotool', ['windowactivate', '--sync', notice]).catch(() => {});
    await this.display.x('xdotool', ['key', 'Return']);
    await waitFor('the notice to close', async () => !(await this.program.dialogs()).includes(notice));
  }

  // Closes the window as the user does, waits for the program to end, and starts it again.
  async restart() {
    await this.close();
    await this.start();
  }

  // Closes the window as the user does and waits for the program to end.
  async close() {
    if (!this.driver) return null;
    const ended = this.program ? await this.program.close() : null;
    await this.stopDriver();
    return ended;
  }

  async stopDriver() {
    await this.session?.end();
    await this.driver?.stop();
    this.session = null;
    this.driver = null;
  }
}

async function openDesktop({ display, home, stateFile, exe = EXE, env = {} }) {
  if (stateFile !== undefined) home.writeState(stateFile);
  const desktop = new Desktop(display, home, exe, env);
  await desktop.start();
  return desktop;
}

module.exports = { openDesktop, Desktop };
