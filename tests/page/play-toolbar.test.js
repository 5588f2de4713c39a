'use strict';
// The toolbar and the page-wide input rules in the real browser: full screen in desktop mode
// through a stand-in bridge and in browser mode through the document, Escape, the buttons'
// look, and the context menu.
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./helpers/browser');
const { openPlay } = require('./helpers/play-screen');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(() => browser.close());

const ENTER_PATH = 'M4 9V4h5M20 9V4h-5M4 15v5h5M20 15v5h-5';
const EXIT_PATH = 'M9 4v5H4M15 4v5h5M9 20v-5H4M15 20v-5h5';

// Which icon the full-screen button shows, by its path data.
async function icon(page) {
  const d = await page.$eval('#fullBtn path', p => p.getAttribute('d'));
  return { [ENTER_PATH]: 'enter', [EXIT_PATH]: 'exit' }[d] || d;
}

// Window calls of the stand-in bridge since the last look.
function windowCalls(app) {
  return app.hostCalls().then(calls => calls.filter(c => c.name.startsWith('window.'))
    .map(c => (c.name === 'window.setFullscreen' ? `set(${c.args})` : 'is')));
}

async function settle(page) {
  await page.evaluate(() => new Promise(r => setTimeout(r, 20)));
}

test('the toolbar: two groups of round buttons with their tooltips and contents', async () => {
  const app = await openPlay(browser, { viewport: { width: 1280, height: 800 }, n: 1 });
  try {
    const got = await app.page.evaluate(() => {
      const button = id => {
        const el = document.getElementById(id);
        const cs = getComputedStyle(el);
        const r = el.getBoundingClientRect();
        return {
          title: el.title, text: el.textContent, box: [r.left, r.top, r.width, r.height],
          look: [cs.borderRadius, cs.backgroundColor, cs.color, cs.fontSize, cs.borderStyle, cs.cursor].join(' '),
        };
      };
      const svg = document.querySelector('#fullBtn svg');
      const path = svg.querySelector('path');
      const ps = getComputedStyle(path);
      const sr = svg.getBoundingClientRect();
      return {
        groups: [...document.querySelectorAll('#toolbar .group')].map(g => [...g.children].map(b => b.id)),
        edit: button('editBtn'), reset: button('resetBtn'), full: button('fullBtn'),
        svg: {
          size: [sr.width, sr.height], hidden: svg.getAttribute('aria-hidden'), viewBox: svg.getAttribute('viewBox'),
          stroke: [ps.fill, ps.stroke, ps.strokeWidth, ps.strokeLinecap, ps.strokeLinejoin].join(' '),
          align: getComputedStyle(svg).verticalAlign,
        },
        // The empty middle of the strip lets input through to what lies below.
        middle: document.elementFromPoint(640, 40).id,
      };
    });
    assert.deepEqual(got.groups, [['editBtn'], ['resetBtn', 'fullBtn']]);
    assert.deepEqual([got.edit.title, got.edit.text], ['Sınıfı düzenle', '\u2699\uFE0F']);
    assert.deepEqual([got.reset.title, got.reset.text], ['Tüm balonları geri getir', '\u21A9\uFE0F']);
    assert.deepEqual([got.full.title, got.full.text], ['Tam ekran', '']);
    const look = '16px rgba(255, 255, 255, 0.867) rgb(22, 67, 115) 24px none pointer';
    for (const b of [got.edit, got.reset, got.full]) assert.equal(b.look, look);
    assert.deepEqual(got.edit.box, [14, 14, 52, 52]);
    assert.deepEqual(got.full.box, [1280 - 14 - 52, 14, 52, 52]);
    assert.deepEqual(got.reset.box, [1280 - 14 - 52 - 10 - 52, 14, 52, 52]);
    assert.deepEqual(got.svg, {
      size: [24, 24], hidden: 'true', viewBox: '0 0 24 24',
      stroke: 'none rgb(22, 67, 115) 2.6px round round', align: '-3.36px',
    });
    assert.equal(got.middle, 'sky');
  } finally {
    await app.close();
  }
});

test('desktop mode: the button switches the window and the icon follows', async () => {
  const app = await openPlay(browser, { mode: 'desktop', n: 1 });
  try {
    assert.equal(await icon(app.page), 'enter');
    await app.page.click('#fullBtn');
    await settle(app.page);
    assert.deepEqual(await windowCalls(app), ['is', 'set(true)']);
    assert.equal(await icon(app.page), 'exit');
    await app.page.click('#fullBtn');
    await settle(app.page);
    assert.deepEqual(await windowCalls(app), ['is', 'set(true)', 'is', 'set(false)']);
    assert.equal(await icon(app.page), 'enter');
    assert.equal(await app.page.evaluate(() => document.fullscreenElement), null);
  } finally {
    await app.close();
  }
});

test('desktop mode: Escape leaves full screen, also while typing in the class name', async () => {
  const app = await openPlay(browser, { mode: 'desktop', n: 1 });
  try {
    await app.page.click('#fullBtn');
    await settle(app.page);
    await app.page.click('#editBtn');
    await app.page.click('#className');
    await app.page.keyboard.type('B');
    await app.page.keyboard.press('Escape');
    await settle(app.page);
    assert.deepEqual(await windowCalls(app), ['is', 'set(true)', 'is', 'set(false)']);
    assert.equal(await icon(app.page), 'enter');
    // Not in full screen: Escape only asks.
    await app.page.keyboard.press('Escape');
    await settle(app.page);
    assert.deepEqual((await windowCalls(app)).slice(4), ['is']);
    assert.equal(await icon(app.page), 'enter');
    // The key still reaches the field.
    assert.match(await app.page.inputValue('#className'), /B$/);
  } finally {
    await app.close();
  }
});

test('desktop mode: failing window requests are silent and keep the icon', async () => {
  const cases = [
    { name: 'state question fails', fullscreen: { failIsFullscreen: true }, calls: ['is'] },
    { name: 'change fails', fullscreen: { failSetFullscreen: true }, calls: ['is', 'set(true)'] },
  ];
  for (const c of cases) {
    const app = await openPlay(browser, { mode: 'desktop', n: 1, fullscreen: c.fullscreen });
    try {
      await app.page.click('#fullBtn');
      await settle(app.page);
      assert.deepEqual(await windowCalls(app), c.calls, c.name);
      assert.equal(await icon(app.page), 'enter', c.name);
      // Escape in full screen with a failing change.
      await app.page.evaluate(() => { window.__hostStub.fullscreen.on = true; });
      await app.page.keyboard.press('Escape');
      await settle(app.page);
      assert.equal(await icon(app.page), 'enter', c.name);
      assert.deepEqual(app.errors, [], c.name);
      assert.deepEqual(await app.notices(), [], c.name);
    } finally {
      await app.close();
    }
  }
});

test('browser mode: the icon follows the document, whoever changes it', async () => {
  const app = await openPlay(browser, { n: 1 });
  try {
    await app.page.click('#fullBtn');
    await app.page.waitForFunction(() => document.fullscreenElement === document.documentElement);
    await settle(app.page);
    assert.equal(await icon(app.page), 'exit');
    // The browser's own way out (its Escape) changes only the document.
    await app.page.evaluate(() => document.exitFullscreen());
    await app.page.waitForFunction(() => document.fullscreenElement === null);
    await settle(app.page);
    assert.equal(await icon(app.page), 'enter');
    // Escape is the browser's business here: the page asks nothing of its own.
    assert.deepEqual(await app.hostCalls(), []);
  } finally {
    await app.close();
  }
});

test('browser mode: a refused full-screen request leaves page and icon as they were', async () => {
  const app = await openPlay(browser, { n: 1 });
  try {
    await app.page.evaluate(() => {
      Element.prototype.requestFullscreen = () => Promise.reject(new TypeError('Permissions check failed'));
    });
    await app.page.click('#fullBtn');
    await settle(app.page);
    assert.equal(await icon(app.page), 'enter');
    assert.equal(await app.page.evaluate(() => document.fullscreenElement), null);
    assert.deepEqual(app.errors, []);
  } finally {
    await app.close();
  }
});

test('a right-click opens no menu: on a balloon, on the sky, in the setup panel', async () => {
  for (const mode of ['browser', 'desktop']) {
    const app = await openPlay(browser, { mode, n: 2 });
    try {
      await app.page.evaluate(() => {
        window.__menus = [];
        document.addEventListener('contextmenu', e => __menus.push(e.defaultPrevented));
      });
      await app.page.click('#waiting .balloon', { button: 'right' });
      await app.page.mouse.click(640, 300, { button: 'right' });
      await app.page.click('#waiting .balloon');
      await app.page.click('.flying', { button: 'right', force: true });
      await app.page.click('#editBtn');
      await app.page.click('#className', { button: 'right' });
      assert.deepEqual(await app.page.evaluate(() => __menus), [true, true, true, true], mode);
    } finally {
      await app.close();
    }
  }
});
