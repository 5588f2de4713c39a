'use strict';
// The play screen under fingers: touches sent through the DevTools protocol to a touch-screen
// context, several fingers at once. Each scenario runs twice where the engine matters: with the
// touch pointers Chromium reports, and as an engine that reports touches only by touch events
// (WebKitGTK before its touch pointers), which the page must serve just as well.
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./helpers/browser');
const { openPlay, numbered, assertWaitingLines } = require('./helpers/play-screen');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(() => browser.close());

const W1280 = { width: 1280, height: 800 };
const SOURCES = ['touch pointers', 'touch events only'];

async function openTouchPlay(source, options) {
  const app = await openPlay(browser, { viewport: W1280, hasTouch: true, ...options });
  if (source === 'touch events only') {
    // Touch pointers never reach the page, as in an engine that does not make them.
    await app.page.evaluate(() => {
      for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
        window.addEventListener(type, e => {
          if (e.pointerType === 'touch') e.stopImmediatePropagation();
        }, true);
      }
    });
  }
  return app;
}

// Centre of the picture box of the waiting balloon of `id` (s1 … sn), or of its flying copy.
function centreOf(page, id) {
  return page.evaluate(id => {
    const m = state.motion.get(id);
    let el = m ? m.el : null;
    if (!el) {
      const k = state.students.filter(s => !state.flying.has(s.id)).findIndex(s => s.id === id);
      el = document.querySelectorAll('#waiting .balloon')[k];
    }
    const r = el.querySelector('.balloonImgWrap').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, id);
}

const flying = page => page.evaluate(() => [...state.flying].sort());
const pause = ms => new Promise(r => setTimeout(r, ms));

// One finger: down at p, then moved by each step of `path` (dx, dy from p), held `holdMs`, up.
async function press(app, p, { path = [], holdMs = 0, id = 1 } = {}) {
  await app.touch('touchStart', [{ x: p.x, y: p.y, id }]);
  for (const [dx, dy] of path) await app.touch('touchMove', [{ x: p.x + dx, y: p.y + dy, id }]);
  if (holdMs) await pause(holdMs);
  await app.touch('touchEnd', []);
}

test('every finger on a waiting balloon launches its own, whatever other fingers do', async t => {
  // Each scenario is a list of steps: the fingers down after the step (id -> where), or a pause.
  const scenarios = [
    {
      name: 'four fingers down and up together',
      steps: fingers => [[fingers.a, fingers.b, fingers.c, fingers.d], []],
      want: ['s1', 's2', 's3', 's4'],
    },
    {
      name: 'two fingers 50 ms apart, lifted one after the other',
      steps: fingers => [[fingers.a], 50, [fingers.a, fingers.c], 50, [fingers.c], 50, []],
      want: ['s1', 's3'],
    },
    {
      name: 'a finger resting on the sky while another taps',
      steps: fingers => [[fingers.sky], [fingers.sky, fingers.b], [fingers.sky], 100, []],
      want: ['s2'],
    },
    {
      name: 'one finger: the balloon that closes up into its place stays',
      steps: fingers => [[fingers.a], [], 300],
      want: ['s1'],
    },
  ];
  for (const source of SOURCES) {
    for (const sc of scenarios) {
      await t.test(`${source}: ${sc.name}`, async () => {
        const app = await openTouchPlay(source, { n: 5 });
        try {
          const at = async (id, finger) => ({ ...(await centreOf(app.page, id)), id: finger });
          const fingers = {
            a: await at('s1', 1), b: await at('s2', 2), c: await at('s3', 3), d: await at('s4', 4),
            sky: { x: 640, y: 250, id: 9 },
          };
          let down = [];
          for (const step of sc.steps(fingers)) {
            if (typeof step === 'number') {
              await pause(step);
              continue;
            }
            const adds = step.some(f => !down.includes(f.id));
            await app.touch(step.length === 0 ? 'touchEnd' : adds ? 'touchStart' : 'touchMove', step);
            down = step.map(f => f.id);
          }
          await pause(100);
          assert.deepEqual(await flying(app.page), sc.want);
          assert.deepEqual(app.errors, []);
        } finally {
          await app.close();
        }
      });
    }
  }
});

test('a tap tolerates the wobble of a finger; a slide or a long press is no tap', async t => {
  const cases = [
    { name: 'still, short', path: [], holdMs: 0, launches: true },
    { name: 'a wobble of 24 px', path: [[8, 0], [16, 6], [24, 0]], holdMs: 0, launches: true },
    { name: 'held 700 ms', path: [], holdMs: 700, launches: true },
    { name: 'out 35 px and back', path: [[20, 20], [0, 35], [4, -3]], holdMs: 300, launches: true },
    { name: 'a slide of 60 px', path: [[20, 0], [40, 0], [60, 0]], holdMs: 0, launches: false },
    { name: 'a long press of 1.5 s', path: [], holdMs: 1500, launches: false },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const app = await openTouchPlay('touch pointers', { n: 3 });
      try {
        await press(app, await centreOf(app.page, 's2'), c);
        await pause(100);
        assert.deepEqual(await flying(app.page), c.launches ? ['s2'] : []);
      } finally {
        await app.close();
      }
    });
  }
});

test('a long press opens nothing and selects nothing, on the play screen and in the setup panel', async () => {
  const app = await openTouchPlay('touch pointers', { n: 2 });
  try {
    await app.page.evaluate(() => {
      window.__menus = [];
      document.addEventListener('contextmenu', e => __menus.push(e.defaultPrevented));
    });
    await press(app, await centreOf(app.page, 's1'), { holdMs: 1500 });
    await press(app, { x: 640, y: 300 }, { holdMs: 1500 });
    await app.page.click('#editBtn');
    const title = await app.page.locator('.setupSubtitle').boundingBox();
    await press(app, { x: title.x + 40, y: title.y + title.height / 2 }, { holdMs: 1500 });
    await pause(100);
    const got = await app.page.evaluate(() => ({
      flying: state.flying.size, selection: getSelection().toString(),
      menus: __menus.filter(prevented => !prevented).length,
      selectable: getComputedStyle(document.querySelector('.setupSubtitle')).userSelect,
    }));
    assert.deepEqual(got, { flying: 0, selection: '', menus: 0, selectable: 'none' });
    assert.deepEqual(app.dialogs, []);
  } finally {
    await app.close();
  }
});

// Launches s1 and holds it still at (300, 150), where a finger can find it.
async function launchAndHold(app) {
  await press(app, await centreOf(app.page, 's1'));
  await app.page.waitForFunction(() => state.motion.has('s1'));
  await app.page.evaluate(() => Object.assign(state.motion.get('s1'), { x: 300, y: 150, vx: 0, vy: 0 }));
  await pause(50);
}

// Moves the flying balloon s1 by 200 px to the right, as its drift would between two taps, and
// gives the centre of its picture box there.
function drift(page) {
  return page.evaluate(() => {
    state.motion.get('s1').x += 200;
    tick(lastFrameTime);
    const r = state.motion.get('s1').el.querySelector('.balloonImgWrap').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
}

test('two taps on a drifting balloon bring it back wherever it went; one tap does not', async t => {
  const cases = [
    { name: 'double tap', taps: 2, gapMs: 0, back: true },
    { name: 'single tap', taps: 1, gapMs: 0, back: false },
    { name: 'taps 900 ms apart', taps: 2, gapMs: 900, back: false },
  ];
  for (const source of SOURCES) {
    for (const c of cases) {
      await t.test(`${source}: ${c.name}`, async () => {
        const app = await openTouchPlay(source, { n: 3 });
        try {
          await launchAndHold(app);
          await press(app, await centreOf(app.page, 's1'));
          if (c.taps === 2) {
            await pause(c.gapMs);
            await press(app, await drift(app.page));
          }
          await pause(100);
          assert.deepEqual(await flying(app.page), c.back ? [] : ['s1']);
          if (c.back) {
            await assertWaitingLines(app.page, [numbered(1, 2, 3)]);
            assert.equal(await app.page.locator('.flying').count(), 0);
          }
        } finally {
          await app.close();
        }
      });
    }
  }
});

test('nothing zooms: a pinch on the sky or the setup panel, Ctrl with the wheel or + − 0', async () => {
  const app = await openTouchPlay('touch pointers', { n: 3 });
  try {
    const pinch = async (x, y) => {
      await app.touch('touchStart', [{ x: x - 40, y, id: 1 }, { x: x + 40, y, id: 2 }]);
      for (let k = 1; k <= 10; k++) {
        await app.touch('touchMove', [{ x: x - 40 - 20 * k, y, id: 1 }, { x: x + 40 + 20 * k, y, id: 2 }]);
      }
      await app.touch('touchEnd', []);
      await pause(200);
    };
    const view = () => app.page.evaluate(() => {
      const r = document.getElementById('fullBtn').getBoundingClientRect();
      const v = visualViewport;
      return {
        scale: v.scale,
        toolbarShown: r.left >= v.offsetLeft && r.right <= v.offsetLeft + v.width && r.top >= v.offsetTop,
      };
    });
    await pinch(640, 300);
    assert.deepEqual(await view(), { scale: 1, toolbarShown: true }, 'sky');
    await app.page.click('#editBtn');
    // The page itself cancels a touch of two fingers there, for engines that do not take
    // touch-action from the styles; one finger still scrolls.
    await app.page.evaluate(() => {
      window.__twoFingers = [];
      document.addEventListener('touchmove', e => __twoFingers.push([e.touches.length, e.defaultPrevented]));
    });
    await pinch(400, 200);
    assert.deepEqual((await view()).scale, 1, 'setup panel');
    const moves = await app.page.evaluate(() => __twoFingers);
    assert.ok(moves.length > 0 && moves.every(([n, prevented]) => n === 2 && prevented), JSON.stringify(moves));

    await app.page.evaluate(() => {
      window.__refused = [];
      for (const type of ['wheel', 'keydown']) {
        window.addEventListener(type, e => __refused.push(`${type} ${e.key || ''} ${e.defaultPrevented}`), { passive: false });
      }
    });
    await app.page.mouse.move(640, 300);
    await app.page.keyboard.down('Control');
    await app.page.mouse.wheel(0, -200);
    for (const key of ['Equal', 'Minus', 'Digit0', 'NumpadAdd']) await app.page.keyboard.press(key);
    await app.page.keyboard.up('Control');
    await app.page.keyboard.press('Digit0'); // a plain key stays the field's or nobody's
    await pause(100);
    assert.deepEqual(await app.page.evaluate(() => __refused), [
      'keydown Control false', 'wheel  true', 'keydown = true', 'keydown - true', 'keydown 0 true',
      'keydown + true', 'keydown 0 false',
    ]);
  } finally {
    await app.close();
  }
});

test('the toolbar\'s buttons keep their own touch behaviour', async () => {
  const app = await openTouchPlay('touch pointers', { n: 3 });
  try {
    await press(app, await centreOf(app.page, 's2'));
    await app.page.waitForFunction(() => state.flying.size === 1);
    const button = await app.page.locator('#resetBtn').boundingBox();
    await press(app, { x: button.x + 26, y: button.y + 26 });
    await app.page.waitForFunction(() => state.flying.size === 0, null, { timeout: 5000 });
    const edit = await app.page.locator('#editBtn').boundingBox();
    await press(app, { x: edit.x + 26, y: edit.y + 26 });
    await app.page.waitForFunction(() => !document.getElementById('setup').classList.contains('hidden'), null, { timeout: 5000 });
  } finally {
    await app.close();
  }
});
