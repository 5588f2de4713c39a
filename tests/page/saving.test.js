'use strict';
// Saving without making typing wait: changes are written in a task of their own, one state-file
// save at a time, failures are told once per run of them, and nothing pending is left behind
// when the window closes or the page is hidden.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const FULL = 'Sınıf bu tarayıcıda saklanamadı; tarayıcının ayırdığı yer dolmuş olabilir.\n' +
  'Sınıf şimdilik bu sayfada duruyor. Kaybolmaması için "Sınıfı Kaydet" düğmesiyle bir dosyaya kaydedin.';
const failedSave = error => `Sınıf bilgisayara kaydedilemedi: ${error}\n` +
  'Sınıf bu pencerede duruyor. Kaybolmaması için "Sınıfı Kaydet" düğmesiyle bir dosyaya kaydedin.';

// Types one character into the class-name field as the keyboard would: one input event.
const typeKey = (page, ch) => page.evaluate(c => {
  const field = document.getElementById('className');
  field.value += c;
  field.dispatchEvent(new Event('input', { bubbles: true }));
}, ch);

const saveCalls = async app => (await app.hostCalls()).filter(c => c.name === 'save_state');
const savedName = call => JSON.parse(call.args.contents).className;

test('a keystroke is saved right after it, not while its input event runs; a burst is saved once', async () => {
  const app = await openPage(browser, { mode: 'desktop' });
  const { page } = app;
  const seen = await page.evaluate(() => {
    const field = document.getElementById('className');
    const stored = () => localStorage.getItem('bulutkusState');
    const calls = () => window.__hostStub.calls.filter(c => c.name === 'save_state').length;
    const before = { stored: stored(), calls: calls() };
    for (const ch of 'ABC') {
      field.value += ch;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    }
    return { before, during: { stored: stored(), calls: calls() } };
  });
  assert.deepEqual(seen.during, seen.before, 'the input events do no writing');
  const saves = await saveCalls(app);
  assert.equal(saves.length, 2, 'the start-up save and one for the burst');
  assert.equal(savedName(saves[1]), '1-HABC');
  assert.equal(JSON.parse(await app.storage()).className, '1-HABC');
  await app.close();
});

test('the state file takes one save at a time; changes meanwhile go out newest only', async () => {
  const app = await openPage(browser, { mode: 'desktop', host: { save_state: { hold: true } } });
  const { page } = app;
  await app.settle('save_state', { value: null }); // the start-up save
  await typeKey(page, 'x');
  await typeKey(page, 'y');
  await typeKey(page, 'z');
  let saves = await saveCalls(app);
  assert.deepEqual(saves.slice(1).map(savedName), ['1-Hx'], 'one save on its way');
  await app.settle('save_state', { value: null });
  saves = await saveCalls(app);
  assert.deepEqual(saves.slice(1).map(savedName), ['1-Hx', '1-Hxyz']);
  assert.equal(JSON.parse(await app.storage()).className, '1-Hxyz', 'local storage is never held back');
  await app.close();
});

test('closing the window hands the last change to the host inside the close event', async () => {
  const app = await openPage(browser, { mode: 'desktop', host: { save_state: { hold: true } } });
  const { page } = app;
  await app.settle('save_state', { value: null });
  await typeKey(page, '1'); // goes out and stays on its way
  await app.hostCalls();
  const sent = await page.evaluate(() => {
    const field = document.getElementById('className');
    field.value += '2';
    field.dispatchEvent(new Event('input', { bubbles: true }));
    const count = () => window.__hostStub.calls.filter(c => c.name === 'save_state').length;
    const before = count();
    window.dispatchEvent(new Event('bulutkus-close'));
    return { before, after: count() };
  });
  assert.equal(sent.after, sent.before + 1, 'sent synchronously in the handler, beside the one on its way');
  assert.equal(savedName((await saveCalls(app)).at(-1)), '1-H12');
  // The host waits for idle(): it comes once both saves are answered.
  const idle = page.evaluate(() => window.__BULUTKUS__.core.idle().then(() => 'idle'));
  await app.settle('save_state', { value: null });
  await app.settle('save_state', { value: null });
  assert.equal(await idle, 'idle');
  await app.close();
});

test('hiding the page stores the last change in local storage at once', async () => {
  for (const how of ['pagehide', 'visibilitychange']) {
    const app = await openPage(browser);
    const stored = await app.page.evaluate(how => {
      const field = document.getElementById('className');
      field.value = 'Gizli ' + how;
      field.dispatchEvent(new Event('input', { bubbles: true }));
      if (how === 'pagehide') {
        window.dispatchEvent(new Event('pagehide'));
      } else {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }
      return JSON.parse(localStorage.getItem('bulutkusState')).className;
    }, how);
    assert.equal(stored, 'Gizli ' + how);
    await app.close();
  }
});

test('a full local storage in the browser is told once per run of failures', async () => {
  const app = await openPage(browser);
  const { page } = app;
  const setFull = full => page.evaluate(f => {
    window.__realSetItem = window.__realSetItem || Storage.prototype.setItem;
    Storage.prototype.setItem = f ? function () {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    } : window.__realSetItem;
  }, full);
  const steps = [[true, 'a', 1], [true, 'b', 1], [true, 'c', 1], [false, 'd', 1], [true, 'e', 2], [true, 'f', 2]];
  for (const [full, key, notices] of steps) {
    await setFull(full);
    await typeKey(page, key);
    await app.storage();
    assert.deepEqual(app.dialogs, Array(notices).fill(FULL), `after ${key}`);
  }
  assert.equal(await page.inputValue('#className'), '1-Habcdef', 'the class stays in the page');
  await app.close();
});

test('a failed state-file save is told once per run of failures, with the host\'s error', async () => {
  const app = await openPage(browser, { mode: 'desktop', host: { save_state: { hold: true } } });
  const { page } = app;
  const disk = 'No space left on device (os error 28)';
  const folder = 'Permission denied (os error 13)';
  await app.settle('save_state', { value: null });
  const steps = [[{ error: disk }, 1], [{ error: disk }, 1], [{ value: null }, 1], [{ error: folder }, 2]];
  for (const [k, [answer, count]] of steps.entries()) {
    await typeKey(page, String(k));
    await app.hostCalls();
    await app.settle('save_state', answer);
    const notices = await app.notices();
    assert.equal(notices.length, count, JSON.stringify(answer));
  }
  assert.deepEqual(await app.notices(), [failedSave(disk), failedSave(folder)]);
  assert.equal(await page.inputValue('#className'), '1-H0123');
  await app.close();
});
