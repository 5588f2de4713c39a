'use strict';
// Shared harness of the page tests: Debian's Chromium through playwright-core, the page opened
// from its file:// address, in browser mode or in desktop mode with the host's own bridge and
// notice scripts (src/core/page_scripts) over a stand-in of the host that records every call.
//
//   const { launchBrowser, openPage } = require('./helpers/browser');
//   const browser = await launchBrowser();
//   const app = await openPage(browser, {
//     mode: 'desktop',                 // or 'browser' (default)
//     viewport: { width: 1280, height: 800 },
//     hasTouch: false,                 // true: a touch screen (drive it with app.touch below)
//     storage: '{"className":"x","students":[]}',   // local-storage value before the first load
//     storageFull: false,              // true: every localStorage.setItem throws a quota error
//     host: {                          // desktop mode: one answer per command
//       load_state: { value: null },   // { value: v } resolves with v (defaults: null, null, true,
//       save_state: { value: null },   // and null for save_backup); { error: 'text' } rejects with it,
//       export_class_file: { hold: true },  // { hold: true } leaves the call open until
//     },                               // await app.settle(name, { value } | { error }) answers
//                                      // the oldest open call of that name; set_aside_state
//                                      // and save_backup answer null; core.idle() resolves once
//                                      // no invoke call is open
//     fullscreen: { on: false, failIsFullscreen: false, failSetFullscreen: false },
//   });
//   app.page               the Playwright page
//   await app.hostCalls()  [{ name, args }] in call order, once the saves of changes made so far
//                          have gone out; window calls are named
//                          'window.isFullscreen' / 'window.setFullscreen' (args: the wanted state)
//   await app.notices()    texts of the notices so far (browser mode: the page's alert dialogs,
//                          accepted at once; desktop mode: the host's notice script, which does
//                          not wait); app.dialogs holds every dialog's text of either mode
//   app.errors             uncaught page errors
//   await app.waitForNotices(n)  waits until n notices have come and gives their texts
//   await app.storage()    the local-storage value under bulutkusState, once changes made so far
//                          are saved
//   await app.reload()     reloads, keeping local storage and the stand-in's configuration
//   await app.chooseFile(selector, { name, mimeType, buffer })  clicks and fills the file chooser
//   await app.touch(type, points)  one touch event through the DevTools protocol: type is
//                          'touchStart' | 'touchMove' | 'touchEnd' | 'touchCancel', points
//                          [{ x, y, id }] the fingers down after it (hasTouch contexts)
//   await app.close()
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');

const PAGE_URL = pathToFileURL(path.resolve(__dirname, '../../../page/index.html')).href;
const STORAGE_KEY = 'bulutkusState';

const LAUNCH_OPTIONS = {
  executablePath: '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
};

function launchBrowser() {
  return chromium.launch(LAUNCH_OPTIONS);
}

// The host's own scripts in the page: the real bridge object over a fake transport, and the
// notice script.
const PAGE_SCRIPTS = path.resolve(__dirname, '../../../src/core/page_scripts');
const BRIDGE_SCRIPT = fs.readFileSync(path.join(PAGE_SCRIPTS, 'bridge.js'), 'utf8');
const NOTICE_SCRIPT = fs.readFileSync(path.join(PAGE_SCRIPTS, 'notice.js'), 'utf8');
// What the stand-in host gives the bridge script as this run's token for request bodies.
const BRIDGE_TOKEN = '0123456789abcdef0123456789abcdef';

// Runs in the page before its own script. Seeds local storage once per tab, and in desktop mode
// publishes the host's bridge script over a stand-in transport that records every call and
// answers by the contract, then the host's notice script.
function installFixture(config, publishBridge, routeAlertsToNotices) {
  if (config.storage !== undefined && !sessionStorage.getItem('__seeded')) {
    sessionStorage.setItem('__seeded', '1');
    if (config.storage === null) localStorage.removeItem(config.storageKey);
    else localStorage.setItem(config.storageKey, config.storage);
  }
  if (config.storageFull) {
    Storage.prototype.setItem = function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  }
  if (config.mode !== 'desktop') return;

  const calls = [];
  const open = [];
  // The answer's envelope, as the host sends it; values travel as JSON.
  const envelope = spec => ('error' in spec
    ? { ok: false, error: String(spec.error) }
    : { ok: true, value: spec.value === undefined ? null : JSON.parse(JSON.stringify(spec.value)) });
  const record = (name, args, spec) => new Promise(resolve => {
    calls.push({ name, args: JSON.parse(JSON.stringify(args === undefined ? null : args)) });
    if (spec.hold) open.push({ name, resolve });
    else resolve(envelope(spec));
  });
  const fullscreen = Object.assign({ on: false, failIsFullscreen: false, failSetFullscreen: false },
    config.fullscreen || {});
  const defaults = { load_state: { value: null }, save_state: { value: null },
    export_class_file: { value: true }, set_aside_state: { value: null }, save_backup: { value: null } };
  const commandSpec = name => (config.host && config.host[name]) || defaults[name] ||
    { error: 'unknown command ' + name };

  // The host's message handler: window operations, notices and commands.
  const message = ({ name, args }) => {
    if (name === 'window.isFullscreen') {
      return record(name, null, fullscreen.failIsFullscreen ? { error: 'isFullscreen failed' } : { value: fullscreen.on });
    }
    if (name === 'window.setFullscreen') {
      const answer = record(name, args.fullscreen,
        fullscreen.failSetFullscreen ? { error: 'setFullscreen failed' } : { value: null });
      if (!fullscreen.failSetFullscreen) fullscreen.on = args.fullscreen;
      return answer;
    }
    if (name === 'dialog.notice') {
      calls.push({ name: 'notice', args: args.message });
      return Promise.resolve({ ok: true, value: null });
    }
    return record(name, args, commandSpec(name));
  };
  // The host's body transport: only the bridge's own posts, marked with the token, are taken;
  // anything else is refused as the host refuses it, and shows among the calls.
  const body = (address, init) => {
    const respond = answer => ({ json: () => Promise.resolve(answer) });
    const name = address.startsWith('/.bridge/') ? address.slice('/.bridge/'.length) : '';
    if (!name || init.method !== 'POST' || init.headers['X-Bulutkus-Bridge'] !== config.token ||
        typeof init.body !== 'string') {
      calls.push({ name: 'refused body', args: { address, method: init.method } });
      return Promise.resolve(respond({ ok: false, error: 'a request body is taken only from the bridge' }));
    }
    return record(name, { contents: init.body }, commandSpec(name)).then(respond);
  };
  publishBridge(message, body, config.token);
  routeAlertsToNotices();

  // The test's handle on the stand-in; not part of the bridge.
  window.__hostStub = {
    calls,
    fullscreen,
    settle(name, spec) {
      const at = open.findIndex(c => c.name === name);
      if (at < 0) throw new Error('no open call of ' + name);
      const [call] = open.splice(at, 1);
      call.resolve(envelope(spec));
    },
  };
}

async function openPage(browser, options = {}) {
  const config = {
    mode: options.mode || 'browser',
    storage: options.storage,
    storageFull: !!options.storageFull,
    storageKey: STORAGE_KEY,
    host: options.host || {},
    fullscreen: options.fullscreen || {},
    token: BRIDGE_TOKEN,
  };
  const context = await browser.newContext({
    viewport: options.viewport || { width: 1280, height: 800 },
    hasTouch: !!options.hasTouch,
    acceptDownloads: true,
  });
  await context.addInitScript({
    content: `(${installFixture})(${JSON.stringify(config)},\n${BRIDGE_SCRIPT},\n${NOTICE_SCRIPT});`,
  });
  const page = await context.newPage();
  const app = { page, context, dialogs: [], errors: [] };
  page.on('pageerror', e => app.errors.push(e));
  page.on('dialog', async d => {
    app.dialogs.push(d.message());
    await d.accept();
  });

  app.hostCalls = async () => {
    await afterSaves(page);
    const calls = await page.evaluate(() => (window.__hostStub ? window.__hostStub.calls : []));
    return calls.filter(c => c.name !== 'notice');
  };
  app.notices = async () => {
    const desktop = await page.evaluate(() => (window.__hostStub
      ? window.__hostStub.calls.filter(c => c.name === 'notice').map(c => c.args) : []));
    return [...app.dialogs, ...desktop];
  };
  app.waitForNotices = async count => {
    for (let waited = 0; waited < 5000; waited += 20) {
      const texts = await app.notices();
      if (texts.length >= count) return texts;
      await page.waitForTimeout(20);
    }
    return app.notices();
  };
  app.settle = async (name, spec) => {
    await page.evaluate(([n, s]) => window.__hostStub.settle(n, s), [name, spec]);
    await settled(page);
  };
  app.storage = async () => {
    await afterSaves(page);
    return page.evaluate(key => localStorage.getItem(key), STORAGE_KEY);
  };
  app.reload = async () => {
    await page.reload();
    await settled(page);
  };
  app.chooseFile = async (selector, file) => {
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click(selector)]);
    await chooser.setFiles(file);
  };
  let cdp = null;
  app.touch = async (type, points) => {
    cdp = cdp || await context.newCDPSession(page);
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  };
  app.close = () => context.close();

  await page.goto(PAGE_URL);
  await settled(page);
  return app;
}

// The page writes a change to its stores in a task of its own right after the change, and to
// local storage at most every half second: waits until what was changed so far is written.
async function afterSaves(page) {
  await page.evaluate(() => new Promise(r => setTimeout(r, 0)));
  await page.waitForFunction(() => typeof localStore === 'undefined' || localStore.text === null);
}

// Lets pending promise callbacks (host answers) and one display frame run.
function settled(page) {
  return page.evaluate(() => new Promise(r => requestAnimationFrame(() => setTimeout(r, 0))));
}

module.exports = { launchBrowser, openPage, settled, PAGE_URL, STORAGE_KEY, LAUNCH_OPTIONS };
