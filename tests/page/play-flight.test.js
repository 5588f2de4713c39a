'use strict';
// Flights in the real browser: launch, the steps of the motion driven with chosen frame times,
// the climb timer, returns by double-click, bring-back and edit.
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./helpers/browser');
const { openPlay, numbered, numberedLines, assertWaitingLines } = require('./helpers/play-screen');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(() => browser.close());

// Installs window.__held(fn, arg): runs fn(timers, arg) in the page with the display loop and the
// timers held, so that the test alone decides when tick runs and when a timer fires. `timers`
// collects { cb, ms } of every setTimeout made meanwhile.
async function holdClock(page) {
  await page.evaluate(() => {
    window.__held = (fn, arg) => {
      const raf = window.requestAnimationFrame;
      const timeout = window.setTimeout;
      const timers = [];
      window.requestAnimationFrame = () => 0;
      window.setTimeout = (cb, ms) => timers.push({ cb, ms });
      try {
        return fn(timers, arg);
      } finally {
        window.requestAnimationFrame = raf;
        window.setTimeout = timeout;
      }
    };
  });
}

const W1280 = { width: 1280, height: 800 };

test('a tap launches the balloon from where it stands, without a rebuild or a new fit', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 41 });
  try {
    await holdClock(app.page);
    const got = await app.page.evaluate(() => __held(timers => {
      const w = document.getElementById('waiting');
      w.style.height = '33%'; // a refit would put it back to 40 %
      const others = [...w.children].filter((_, k) => k !== 4);
      const node = w.children[4];
      const from = node.getBoundingClientRect();
      node.click();
      const m = state.motion.get('s5');
      const fly = document.querySelector('.flying');
      const r = fly.getBoundingClientRect();
      return {
        flying: [...state.flying], from: [from.left, from.top], at: [r.left, r.top], size: [r.width, r.height],
        label: getComputedStyle(fly.querySelector('.name')).fontSize,
        nodeGone: !node.isConnected, othersKept: others.every(el => el.parentNode === w),
        height: w.style.height, bw: getComputedStyle(w).getPropertyValue('--bw').trim(),
        m: { x: m.x, y: m.y, vx: m.vx, vy: m.vy, phase: m.phase, maxX: m.maxX, maxY: m.maxY },
        timers: timers.map(t => t.ms),
        layers: [fly, w, document.getElementById('toolbar')].map(el => getComputedStyle(el).zIndex),
      };
    }));
    assert.deepEqual(got.flying, ['s5']);
    assert.ok(got.nodeGone && got.othersKept);
    assert.deepEqual([got.height, got.bw], ['33%', '44px']);
    // A 44 px waiting balloon becomes a 104 px flying one with the same top-left corner.
    assert.deepEqual(got.size, [104, 156]);
    assert.equal(got.label, '13px');
    assert.ok(Math.abs(got.at[0] - got.from[0]) < 0.01 && Math.abs(got.at[1] - got.from[1]) < 0.01);
    assert.deepEqual([got.m.x, got.m.y], got.from);
    assert.ok(Math.abs(got.m.vx) >= 0.06 && Math.abs(got.m.vx) < 0.12, `vx ${got.m.vx}`);
    assert.ok(got.m.vy <= -0.16 && got.m.vy > -0.22, `vy ${got.m.vy}`);
    assert.ok(got.m.phase >= 0 && got.m.phase < 10);
    assert.deepEqual([got.m.maxX, got.m.maxY], [1164, 480]);
    assert.deepEqual(got.timers, [3000]);
    assert.deepEqual(got.layers, ['18', '20', '50']);

    // The display loop has been running since start-up: the balloon moves by itself. The 40
    // that wait close up into new lines at the same size.
    await app.page.waitForFunction(y => state.motion.get('s5').y !== y, got.m.y);
    const rest = Array.from({ length: 41 }, (_, i) => i + 1).filter(k => k !== 5);
    await assertWaitingLines(app.page, numberedLines([21, 19], rest));
  } finally {
    await app.close();
  }
});

test('the first frame puts a balloon below maxY or right of maxX on the bound, heading back', async () => {
  // 41 students at 1280 × 800: the 21st stands at the right end of the top line, right of maxX.
  const cases = [
    { n: 1, index: 0, clampX: false },
    { n: 41, index: 20, clampX: true },
  ];
  for (const c of cases) {
    const app = await openPlay(browser, { viewport: W1280, n: c.n });
    try {
      await holdClock(app.page);
      const got = await app.page.evaluate(index => __held(() => {
        const node = document.getElementById('waiting').children[index];
        node.click();
        const [id] = state.flying;
        const m = state.motion.get(id);
        const before = { x: m.x, y: m.y, vx: m.vx, vy: m.vy };
        tick(lastFrameTime + 16);
        const first = { x: m.x, y: m.y, vx: m.vx, vy: m.vy };
        tick(lastFrameTime + 16);
        return { before, first, next: { x: m.x, y: m.y } };
      }), c.index);
      assert.ok(got.before.y > 480, `starts at ${got.before.y}`);
      assert.equal(got.first.y, 480);
      assert.ok(Math.abs(got.first.vy + (0.45 * Math.abs(got.before.vy) + 0.015)) < 1e-12);
      assert.ok(got.first.vy >= -0.114 && got.first.vy <= -0.087);
      assert.ok(got.next.y < 480);
      if (c.clampX) {
        assert.ok(got.before.x > 1164, `starts at x ${got.before.x}`);
        assert.equal(got.first.x, 1164);
        assert.equal(got.first.vx, -Math.abs(got.before.vx));
        assert.ok(got.next.x < 1164);
      }
    } finally {
      await app.close();
    }
  }
});

test('each step moves, bounces and sways by the rules', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 1 });
  try {
    await holdClock(app.page);
    await app.page.evaluate(() => document.querySelector('#waiting .balloon').click());
    // phase is set one step short of the value given, so that during the step sin(phase) is
    // 0 (no wave, no turn) or 1 (the full wave and a 1.2° turn).
    const cases = [
      { name: 'free drift', set: { x: 500, y: 200, vx: 0.1, vy: -0.05, phase: 0 }, dt: 16,
        want: { x: 501.6, y: 199.2, vx: 0.1, vy: -0.05, turn: 0 } },
      { name: 'left edge', set: { x: 6, y: 200, vx: -0.1, vy: 0, phase: 0 }, dt: 16,
        want: { x: 5, y: 200, vx: 0.1, vy: 0, turn: 0 } },
      { name: 'right edge', set: { x: 1163, y: 200, vx: 0.1, vy: 0, phase: 0 }, dt: 16,
        want: { x: 1164, y: 200, vx: -0.1, vy: 0, turn: 0 } },
      { name: 'top', set: { x: 500, y: 30, vx: 0, vy: -0.2, phase: 0 }, dt: 16,
        want: { x: 500, y: 28, vx: 0, vy: 0.105, turn: 0 } },
      { name: 'bottom', set: { x: 500, y: 479, vx: 0, vy: 0.1, phase: 0 }, dt: 16,
        want: { x: 500, y: 480, vx: 0, vy: -0.06, turn: 0 } },
      { name: 'wave crest', set: { x: 500, y: 200, vx: 0, vy: 0, phase: Math.PI / 2 }, dt: 16,
        want: { x: 500, y: 200.288, vx: 0, vy: 0, turn: 1.2 } },
      { name: 'long frame counts 32 ms', set: { x: 500, y: 200, vx: 0.1, vy: 0.01, phase: 0 }, dt: 250,
        want: { x: 503.2, y: 200.32, vx: 0.1, vy: 0.01, turn: 0 } },
    ];
    for (const c of cases) {
      const got = await app.page.evaluate(c => __held(() => {
        const [m] = state.motion.values();
        Object.assign(m, c.set, { phase: c.set.phase - 0.001 * Math.min(32, c.dt) });
        tick(lastFrameTime + c.dt);
        const wrap = m.el.querySelector('.balloonImgWrap').getBoundingClientRect();
        return {
          x: m.x, y: m.y, vx: m.vx, vy: m.vy, transform: m.el.style.transform,
          centre: [(wrap.left + wrap.right) / 2, (wrap.top + wrap.bottom) / 2],
        };
      }), c);
      for (const key of ['x', 'y', 'vx', 'vy']) {
        assert.ok(Math.abs(got[key] - c.want[key]) < 1e-9, `${c.name}: ${key} ${got[key]} ≠ ${c.want[key]}`);
      }
      const turn = Number(/rotate\(([-\d.e]+)deg\)/.exec(got.transform)[1]);
      assert.ok(Math.abs(turn - c.want.turn) < 0.01, `${c.name}: turn ${turn}`);
      // The turn is about the picture box's centre, which stays at (x + 52, y + 78).
      assert.ok(Math.abs(got.centre[0] - (got.x + 52)) < 0.01 && Math.abs(got.centre[1] - (got.y + 78)) < 0.01,
        `${c.name}: centre ${got.centre}`);
    }
  } finally {
    await app.close();
  }
});

test('the climb timer of an earlier flight leaves a later flight of the same balloon climbing', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 2 });
  try {
    await holdClock(app.page);
    const got = await app.page.evaluate(() => __held(timers => {
      document.querySelector('#waiting .balloon').click();
      returnBalloon('s1');
      document.querySelector('#waiting .balloon').click();
      const m = state.motion.get('s1');
      const climb = m.vy;
      timers[0].cb(); // the first flight's three seconds are over
      const afterEarlier = m.vy;
      timers[1].cb();
      return { timers: timers.length, climb, afterEarlier, afterOwn: m.vy };
    }));
    assert.equal(got.timers, 2);
    assert.equal(got.afterEarlier, got.climb);
    assert.ok(got.afterOwn >= -0.03 && got.afterOwn < 0.03 && got.afterOwn !== got.climb, `drift ${got.afterOwn}`);
  } finally {
    await app.close();
  }
});

// Puts the flying balloon of `id` at (x, y) and stops its own motion, so the mouse can find it.
function park(page, id, x, y) {
  return page.evaluate(([id, x, y]) => __held(() => {
    const m = state.motion.get(id);
    Object.assign(m, { x, y, vx: 0, vy: 0, phase: 0 });
    tick(lastFrameTime);
  }), [id, x, y]);
}

test('a double-click brings a balloon back to its place in list order; a single click does not', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 5 });
  try {
    await holdClock(app.page);
    await app.page.click('#waiting .balloon:nth-child(2)');
    await app.page.click('#waiting .balloon:nth-child(3)'); // the fourth student
    await assertWaitingLines(app.page, [numbered(1, 3, 5)]);
    await park(app.page, 's2', 200, 200);
    await park(app.page, 's4', 700, 200);

    await app.page.mouse.click(752, 278);
    assert.deepEqual(await app.page.evaluate(() => [...state.flying]), ['s2', 's4']);

    await app.page.mouse.dblclick(752, 278);
    await assertWaitingLines(app.page, [numbered(1, 3, 4, 5)]);
    await app.page.mouse.dblclick(252, 278);
    await assertWaitingLines(app.page, [numbered(1, 2, 3, 4, 5)]);
    assert.equal(await app.page.locator('.flying').count(), 0);
    assert.deepEqual(await app.page.evaluate(() => [state.flying.size, state.motion.size]), [0, 0]);
  } finally {
    await app.close();
  }
});

test('the waiting area covers flying balloons; the toolbar covers them only with its groups', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 2 });
  try {
    await holdClock(app.page);
    await app.page.click('#waiting .balloon:nth-child(1)');
    await app.page.click('#waiting .balloon:nth-child(1)');
    await park(app.page, 's1', 600, 480); // its lower part lies behind the waiting area (top 544)
    await park(app.page, 's2', 600, 28); // its top lies behind the empty middle of the toolbar

    await app.page.mouse.dblclick(652, 600);
    assert.deepEqual(await app.page.evaluate(() => [...state.flying]), ['s1', 's2']);
    await app.page.mouse.dblclick(652, 40);
    assert.deepEqual(await app.page.evaluate(() => [...state.flying]), ['s1']);
  } finally {
    await app.close();
  }
});

test('bring-back with nothing in flight leaves the waiting area untouched', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 3 });
  try {
    await app.page.evaluate(() => {
      const w = document.getElementById('waiting');
      w.style.height = '33%';
      w.firstElementChild.dataset.mark = 'kept';
    });
    await app.page.click('#resetBtn');
    const got = await app.page.evaluate(() => {
      const w = document.getElementById('waiting');
      return [w.style.height, w.firstElementChild.dataset.mark, w.children.length];
    });
    assert.deepEqual(got, ['33%', 'kept', 3]);
  } finally {
    await app.close();
  }
});

test('bring-back and edit return every flight in launch order', async () => {
  for (const button of ['#resetBtn', '#editBtn']) {
    const app = await openPlay(browser, { viewport: W1280, n: 4 });
    try {
      for (const k of [3, 1, 2]) await app.page.click(`#waiting .balloon:nth-child(${k})`);
      await app.page.evaluate(() => {
        window.__returns = [];
        const original = returnBalloon;
        window.returnBalloon = id => { __returns.push(id); original(id); };
      });
      await app.page.click(button);
      const got = await app.page.evaluate(() => ({
        returns: __returns, flying: state.flying.size, motion: state.motion.size,
        drawn: document.querySelectorAll('.flying').length,
        setupShown: !document.getElementById('setup').classList.contains('hidden'),
      }));
      assert.deepEqual(got.returns, ['s3', 's1', 's4'], button);
      assert.deepEqual([got.flying, got.motion, got.drawn], [0, 0, 0], button);
      assert.equal(got.setupShown, button === '#editBtn');
      await assertWaitingLines(app.page, [numbered(1, 2, 3, 4)], button);
    } finally {
      await app.close();
    }
  }
});

test('a waiting balloon of a student no longer in the class does not fly', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 2 });
  try {
    const got = await app.page.evaluate(() => {
      const node = document.querySelector('#waiting .balloon');
      state.students = state.students.slice(1);
      node.click();
      return [state.flying.size, document.querySelectorAll('.flying').length, node.isConnected];
    });
    assert.deepEqual(got, [0, 0, true]);
  } finally {
    await app.close();
  }
});

test('a return updates the waiting area in place to exactly what a rebuild draws', async t => {
  // 41 students at 1280 × 800 (two lines at b = 44, area at 40 %), some with photos; balloons
  // launched from both lines and brought back in another order, the last one by a double-click.
  const png = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAFElEQVR4nGP4z8DwH4QZGBgYGAAAbt4F+5fIyMYAAAAASUVORK5CYII=';
  const overrides = { 0: { photo: png }, 7: { photo: png }, 22: { photo: png } };
  const cases = [
    { name: 'one balloon', launch: [7], back: ['s8'] },
    { name: 'first, last and one of each line, back out of order', launch: [40, 25, 7, 0], back: ['s8', 's41', 's1'] },
    { name: 'every balloon of the class', launch: Array.from({ length: 41 }, () => 0), back: ['s41', 's1', 's20', 's21'] },
  ];
  for (const c of cases) {
    await t.test(c.name, async () => {
      const app = await openPlay(browser, { viewport: W1280, n: 41, overrides });
      try {
        await app.page.waitForFunction(() => document.querySelectorAll('#waiting .avatarPhoto[src]').length === 3);
        const got = await app.page.evaluate(([launchAt, back]) => {
          const w = document.getElementById('waiting');
          for (const k of launchAt) w.children[k].click();
          for (const el of w.children) el.__kept = true;
          for (const id of back.slice(0, -1)) returnBalloon(id);
          state.motion.get(back[back.length - 1]).el.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
          const drawn = () => ({
            markup: w.outerHTML,
            boxes: [...w.children].map(el => { const r = el.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }),
          });
          const inPlace = drawn();
          const made = [...w.children].filter(el => !el.__kept).length;
          renderWaiting();
          return { inPlace, rebuilt: drawn(), made };
        }, [c.launch, c.back]);
        assert.equal(got.inPlace.markup, got.rebuilt.markup);
        assert.deepEqual(got.inPlace.boxes, got.rebuilt.boxes);
        assert.equal(got.made, c.back.length, 'only the returned balloons are made anew');
        assert.match(got.rebuilt.markup, /style="height: 40%; --bw: 44px;"/);
      } finally {
        await app.close();
      }
    });
  }
});

test('a return after the class changed during the flight rebuilds the waiting area', async () => {
  const app = await openPlay(browser, { viewport: W1280, n: 3 });
  try {
    await app.page.evaluate(() => {
      document.querySelector('#waiting .balloon').click();
      state.students[1].name = 'Yeni Ad';
      state.students.push({ id: 's4', name: 'Dördüncü', photo: '', balloon: 'balon1' });
      returnBalloon('s1');
    });
    await assertWaitingLines(app.page, [['Öğrenci 1', 'Yeni Ad', 'Öğrenci 3', 'Dördüncü']]);
  } finally {
    await app.close();
  }
});
