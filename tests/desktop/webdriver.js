// A small client of WebKit's own WebDriver (WebKitWebDriver, Debian's webkit2gtk-driver): plain
// HTTP through fetch. The driver starts the program itself for each session, with --automation,
// so the session drives the program's one window: its web view, scheme and bridge.
'use strict';

const { spawn } = require('node:child_process');
const net = require('node:net');

const DRIVER = process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver';
// W3C WebDriver's key for a reference to an element in answers and arguments.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

class WebDriverError extends Error {
  constructor(what, value) {
    super(`${what}: ${value.error}${value.message ? ` (${value.message})` : ''}`);
    this.code = value.error;
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// One driver process with at most one session of the program.
class Driver {
  static async start(env) {
    const driver = new Driver();
    driver.port = await freePort();
    driver.log = '';
    driver.child = spawn(DRIVER, [`--port=${driver.port}`], { env, stdio: ['ignore', 'pipe', 'pipe'] });
    for (const stream of [driver.child.stdout, driver.child.stderr]) stream.on('data', (c) => { driver.log += c; });
    driver.exited = new Promise((resolve) => driver.child.on('exit', resolve));
    const end = Date.now() + 20000;
    for (;;) {
      try {
        await driver.request('GET', '/status');
        return driver;
      } catch (error) {
        if (Date.now() > end || driver.child.exitCode !== null) {
          driver.stop();
          throw new Error(`WebKitWebDriver did not start: ${error.message}\n${driver.log}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    }
  }

  async request(method, path, body) {
    const response = await fetch(`http://127.0.0.1:${this.port}${path}`, {
      method,
      headers: body === undefined ? {} : { 'content-type': 'application/json; charset=utf-8' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new WebDriverError(`${method} ${path}`, answer.value || {});
    return answer.value;
  }

  // Starts the program at `binary` and opens a session on its window.
  async newSession(binary, args = []) {
    const value = await this.request('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] } } },
    });
    return new Session(this, value.sessionId, value.capabilities);
  }

  stop() {
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    return this.exited;
  }
}

class Session {
  constructor(driver, id, capabilities) {
    this.driver = driver;
    this.id = id;
    this.capabilities = capabilities;
  }

  command(method, path = '', body) {
    return this.driver.request(method, `/session/${this.id}${path}`, body);
  }

  // Runs `script` (a function, or the text of a function body) in the page with `args`; resolves
  // with its result. A promise the function returns is awaited; its rejection rejects here.
  async execute(script, ...args) {
    const body = typeof script === 'function'
      ? `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (${script}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
           .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`
      : `const done = arguments[arguments.length - 1];
         Promise.resolve().then(() => (function () { ${script} }).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
           .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`;
    const answer = await this.command('POST', '/execute/async', { script: body, args });
    if (answer && 'error' in answer) throw new Error(`script failed in the page: ${answer.error}`);
    return answer ? answer.value : undefined;
  }

  async find(selector) {
    const value = await this.command('POST', '/element', { using: 'css selector', value: selector });
    return value[ELEMENT];
  }

  // Clicks the element's centre as a mouse would, through the web view's own input path.
  async click(selector) {
    const element = await this.find(selector);
    await this.command('POST', `/element/${element}/click`, {});
  }

  // Types `text` into the element (focusing it first), key by key.
  async type(selector, text) {
    const element = await this.find(selector);
    await this.command('POST', `/element/${element}/value`, { text });
  }

  // A sequence of input actions (W3C "perform actions"), then their release.
  async perform(actions) {
    await this.command('POST', '/actions', { actions });
    await this.command('DELETE', '/actions');
  }

  // PNG of the web view's visible content.
  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  async windowHandles() {
    return this.command('GET', '/window/handles');
  }

  // Ends the session; the program may already be gone.
  async end() {
    await this.command('DELETE').catch(() => {});
  }
}

module.exports = { Driver, Session, WebDriverError, ELEMENT };
