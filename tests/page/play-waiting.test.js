'use strict';
// The waiting area in the real browser: the size it picks for a class on a given screen (read
// back from the layout that results), the balloon view's avatar, label and photo, drawn from the
// small stored photo through a short address and never from a multi-megabyte one.
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser } = require('./helpers/browser');
const { openPlay, numberedLines, assertWaitingLines, waitingLayout, reckonedLabel } = require('./helpers/play-screen');
const { shownPhotos } = require('./helpers/photos');

let browser;
test.before(async () => { browser = await launchBrowser(); });
test.after(() => browser.close());

// A small real PNG drawn in the page: a red left third, a green middle third, a blue right third.
async function stripedPng(page) {
  return page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 90;
    c.height = 30;
    const ctx = c.getContext('2d');
    ['#ff0000', '#00ff00', '#0000ff'].forEach((colour, k) => {
      ctx.fillStyle = colour;
      ctx.fillRect(30 * k, 0, 30, 30);
    });
    return c.toDataURL('image/png');
  });
}

test('the fit picks b, the height and the lines the screen and the class call for', async t => {
  const W1280 = { width: 1280, height: 800 };
  const cases = [
    ...[1, 2, 5, 10].map(n => ({ viewport: W1280, n, bw: 104, heightPct: 30, lines: [n] })),
    { viewport: W1280, n: 11, bw: 96, heightPct: 30, lines: [11] },
    { viewport: W1280, n: 12, bw: 88, heightPct: 30, lines: [12] },
    { viewport: W1280, n: 13, bw: 80, heightPct: 30, lines: [13] },
    { viewport: W1280, n: 14, bw: 74, heightPct: 30, lines: [14] },
    { viewport: W1280, n: 15, bw: 76, heightPct: 40, lines: [13, 2] },
    { viewport: W1280, n: 41, bw: 44, heightPct: 40, lines: [21, 20] },
    { viewport: W1280, n: 43, bw: 44, heightPct: 40, lines: [21, 21, 1] },
    { viewport: W1280, n: 64, bw: 44, heightPct: 40, lines: [21, 21, 21, 1], overflows: true },
    { viewport: { width: 800, height: 560 }, n: 1, bw: 76, heightPct: 30, lines: [1] },
    { viewport: { width: 700, height: 500 }, n: 1, bw: 80, heightPct: 35, lines: [1] },
  ];
  for (const c of cases) {
    await t.test(`${c.viewport.width}×${c.viewport.height}, ${c.n} students`, async () => {
      const app = await openPlay(browser, { viewport: c.viewport, n: c.n });
      try {
        const got = await waitingLayout(app.page);
        assert.equal(got.bw, c.bw);
        assert.equal(got.heightPct, c.heightPct);
        await assertWaitingLines(app.page, numberedLines(c.lines));
        // The stack stands on the content box's bottom edge and grows upward.
        assert.ok(Math.abs(got.lastBottom - got.contentBottom) < 1, `${got.lastBottom} vs ${got.contentBottom}`);
        assert.equal(got.firstTop < got.areaTop, !!c.overflows);
        // No drawn balloon is taller than the fit reckoned it.
        for (const h of got.balloonHeights) assert.ok(h <= 1.5 * c.bw + reckonedLabel(c.bw) + 0.5, `height ${h}`);
        assert.deepEqual(app.errors, []);
      } finally {
        await app.close();
      }
    });
  }
});

test('750 px is a narrow screen and 751 px is not', async () => {
  for (const [width, narrow] of [[750, true], [751, false]]) {
    const app = await openPlay(browser, { viewport: { width, height: 500 }, n: 2 });
    try {
      const got = await app.page.evaluate(() => {
        const [a, b] = [...document.querySelectorAll('#waiting .balloon')];
        const ra = a.getBoundingClientRect();
        const rb = b.getBoundingClientRect();
        const bw = parseFloat(getComputedStyle(document.getElementById('waiting')).getPropertyValue('--bw'));
        return { bw, drawnWidth: ra.width, centreDistance: (rb.left + rb.right - ra.left - ra.right) / 2 };
      });
      const gap = narrow ? 0 : width / 100;
      assert.ok(Math.abs(got.centreDistance - (got.bw + gap)) < 0.5, `${width}: ${JSON.stringify(got)}`);
      assert.ok(Math.abs(got.drawnWidth - got.bw * (narrow ? 0.85 : 1)) < 0.5, `${width}: ${JSON.stringify(got)}`);
    } finally {
      await app.close();
    }
  }
});

test('a resize fits the waiting area again, starting from 30 per cent', async () => {
  const app = await openPlay(browser, { viewport: { width: 1280, height: 800 }, n: 15 });
  try {
    assert.deepEqual(await waitingLayout(app.page).then(l => [l.bw, l.heightPct]), [76, 40]);
    await app.page.setViewportSize({ width: 1920, height: 1080 });
    await app.page.waitForFunction(() => document.getElementById('waiting').style.height === '30%');
    assert.deepEqual(await waitingLayout(app.page).then(l => [l.bw, l.heightPct]), [102, 30]);
    await assertWaitingLines(app.page, numberedLines([15]));
    // A sky too low for the padding has no room at all: b stays, the height is the 30 % tried.
    await app.page.setViewportSize({ width: 1280, height: 80 });
    await app.page.waitForFunction(() => document.getElementById('sky').clientHeight === 80);
    const low = await app.page.evaluate(() => [getComputedStyle(document.getElementById('waiting')).getPropertyValue('--bw'),
      document.getElementById('waiting').style.height]);
    assert.deepEqual(low, ['102px', '30%']);
  } finally {
    await app.close();
  }
});

test('an empty class keeps b and the height the area had', async () => {
  const app = await openPlay(browser, { viewport: { width: 1280, height: 800 }, n: 15 });
  try {
    await app.page.click('#editBtn');
    await app.page.click('#clearBtn');
    await app.page.click('#startBtn');
    const got = await waitingLayout(app.page);
    assert.deepEqual([got.bw, got.heightPct], [76, 40]);
    await assertWaitingLines(app.page, []);
  } finally {
    await app.close();
  }
});

test('avatars alternate by list position, waiting and flying alike', async () => {
  const app = await openPlay(browser, { n: 4 });
  try {
    const glyphs = () => app.page.evaluate(() => ({
      waiting: [...document.querySelectorAll('#waiting .avatar')].map(a => a.textContent),
      flying: [...document.querySelectorAll('.flying .avatar')].map(a => a.textContent),
    }));
    assert.deepEqual((await glyphs()).waiting, ['👧', '👦', '👧', '👦']);
    await app.page.click('#waiting .balloon:nth-child(2)');
    await app.page.click('#waiting .balloon:nth-child(2)'); // now the third student
    assert.deepEqual(await glyphs(), { waiting: ['👧', '👦'], flying: ['👦', '👧'] });
    const size = await app.page.$eval('.flying .avatar', a => getComputedStyle(a).fontSize);
    assert.equal(size, '25.6px');
  } finally {
    await app.close();
  }
});

test('names with markup characters are shown as typed, waiting and flying', async () => {
  const name = `<b>Ali</b> & "Veli" 'x' <img src=x onerror=alert(1)>`;
  const app = await openPlay(browser, { students: [{ id: 'a', name, photo: '', balloon: 'balon1' }] });
  try {
    const waiting = await app.page.$eval('#waiting .name', el => [el.textContent, el.children.length]);
    await app.page.click('#waiting .balloon');
    const flying = await app.page.$eval('.flying .name', el => [el.textContent, el.children.length]);
    assert.deepEqual(waiting, [name, 0]);
    assert.deepEqual(flying, [name, 0]);
    assert.deepEqual(app.dialogs, []);
  } finally {
    await app.close();
  }
});

test('a long name is cut with an ellipsis at b + 1vw − 2 px, centred under the balloon', async () => {
  const long = 'Abdurrahman Muhammed Ali Karadenizlioğlu Yıldırımtürk';
  const app = await openPlay(browser, {
    viewport: { width: 1280, height: 800 },
    students: [{ id: 'a', name: 'Ada', photo: '', balloon: 'balon1' }, { id: 'b', name: long, photo: '', balloon: 'balon1' }],
  });
  try {
    const labels = await app.page.$$eval('#waiting .balloon', els => els.map(el => {
      const label = el.querySelector('.name');
      const r = label.getBoundingClientRect();
      const box = el.getBoundingClientRect();
      return {
        width: r.width, centre: (r.left + r.right) / 2, balloonCentre: (box.left + box.right) / 2,
        cut: label.scrollWidth > label.clientWidth, overflow: getComputedStyle(label).textOverflow,
      };
    }));
    const [short, cut] = labels;
    assert.equal(short.cut, false);
    assert.ok(short.width < 104);
    assert.equal(cut.cut, true);
    assert.equal(cut.overflow, 'ellipsis');
    assert.ok(Math.abs(cut.width - (104 + 12.8 - 2)) < 0.5, `label width ${cut.width}`);
    assert.ok(Math.abs(cut.centre - cut.balloonCentre) < 0.5);
  } finally {
    await app.close();
  }
});

test('safePhoto takes exactly a base64 image data address, in any letter case', async () => {
  const app = await openPlay(browser, {});
  try {
    const png = 'data:image/png;base64,iVBORw0KGgo=';
    const cases = [
      [png, true],
      ['DATA:IMAGE/PNG;BASE64,iVBORw0KGgo=', true],
      ['data:image/svg+xml;base64,PHN2Zz4=', true],
      ['data:image/x-icon.v2;base64,AA/+==', true],
      ['data:image/png;base64,iVBOR\nw0KGgo=', false],
      ['data:image/png;base64,iVBORw0KGgo=\n', false],
      [' data:image/png;base64,iVBORw0KGgo=', false],
      ['data:image/png,iVBORw0KGgo=', false],
      ['data:image/png;base64,', false],
      ['data:image/;base64,iVBORw0KGgo=', false],
      ['data:text/html;base64,PGI+', false],
      ['data:image/png;charset=utf-8;base64,iVBORw0KGgo=', false],
      ['data:image/png;base64,iVBOR"w0KGgo=', false],
      ['data:image/png;base64,iVBOR%3Cw0KGgo=', false],
      ['https://example.com/a.png', false],
      ['javascript:alert(1)', false],
      // Letters that some case rules fold onto ASCII must not pass for it.
      ['data:\u0130mage/png;base64,iVBORw0KGgo=', false],
      ['data:image/png;ba\u017Fe64,iVBORw0KGgo=', false],
      ['data:image/png;base64,iVBORw0\u212AGgo=', false],
      ['', false],
    ];
    const got = await app.page.evaluate(list => list.map(([p]) => safePhoto(p)), cases);
    cases.forEach(([p, ok], k) => assert.equal(got[k], ok ? p : '', JSON.stringify(p)));
    const others = await app.page.evaluate(() => [null, undefined, 42, {}, ['data:image/png;base64,AA=='], true]
      .map(v => safePhoto(v)));
    assert.deepEqual(others, ['', '', '', '', '', '']);
  } finally {
    await app.close();
  }
});

test('the basket shows an accepted photo, the glyph for a refused one', async () => {
  const app = await openPlay(browser, { viewport: { width: 1280, height: 800 } });
  try {
    const png = await stripedPng(app.page);
    const upper = png.replace('data:image/png;base64,', 'DATA:IMAGE/PNG;BASE64,');
    const variants = [
      ['png', png, 'photo'],
      ['capital scheme and type', upper, 'photo'],
      ['line break inside', png.slice(0, 40) + '\n' + png.slice(40), 'glyph'],
      ['no ;base64,', png.replace(';base64,', ','), 'glyph'],
      ['another scheme', 'https://example.com/photo.png', 'glyph'],
      ['not a text', 12345, 'glyph'],
      ['svg', 'data:image/svg+xml;base64,' + Buffer.from(
        '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="#0f0"/></svg>',
      ).toString('base64'), 'photo'],
    ];
    await app.page.evaluate(list => {
      state.students = list.map(([name, photo], i) => ({ id: 'p' + i, name, photo, balloon: 'balon10' }));
      renderWaiting();
    }, variants);
    await app.page.waitForFunction(() => [...document.querySelectorAll('#waiting .avatarPhoto')]
      .every(img => img.complete));
    const seen = await app.page.$$eval('#waiting .avatar', avatars => avatars.map(a => {
      const img = a.querySelector('img');
      if (!img) return { kind: 'glyph', text: a.textContent };
      return { kind: img.getAttribute('src') ? 'photo' : 'empty', text: a.textContent };
    }));
    variants.forEach(([label, , kind], i) => assert.equal(seen[i].kind, kind, label));
    assert.deepEqual(seen.map(s => s.text), ['', '', '👧', '👦', '👧', '👦', '']);

    // The photo covers the disc, centred: the middle of the striped picture is green, and the
    // disc's edge inside the rim stays inside the middle third.
    const avatar = await app.page.$('#waiting .balloon:first-child .avatar');
    const box = await avatar.boundingBox();
    const shot = await app.page.screenshot({ clip: box, type: 'png' });
    const colours = await app.page.evaluate(async ([b64, w, h]) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      const at = (x, y) => [...ctx.getImageData(Math.round(x / w * c.width), Math.round(y / h * c.height), 1, 1).data.slice(0, 3)];
      return { centre: at(w / 2, h / 2), left: at(4, h / 2), right: at(w - 4, h / 2) };
    }, [shot.toString('base64'), box.width, box.height]);
    for (const [where, [r, g, b]] of Object.entries(colours)) {
      assert.ok(g > 150 && r < 100 && b < 100, `${where} is ${[r, g, b]}`);
    }
  } finally {
    await app.close();
  }
});

test('balloons point at a small stored photo through one short address; a big one from an older version waits for its small copy', async () => {
  const app = await openPlay(browser, {});
  try {
    const png = await stripedPng(app.page);
    // An accepted photo of more than 32 KiB, as an older version stored whole (it need not open here).
    const big = 'data:image/jpeg;base64,' + 'A'.repeat(60 * 1024);
    await app.page.evaluate(([p, q]) => {
      state.students = [
        { id: 'a', name: 'A', photo: p, balloon: 'balon1' },
        { id: 'b', name: 'B', photo: q, balloon: 'balon2' },
        { id: 'c', name: 'C', photo: p, balloon: 'balon2' },
      ];
      renderWaiting();
    }, [png, big]);
    await app.page.click('#waiting .balloon:first-child');
    const got = await app.page.evaluate(() => ({
      srcs: [...document.querySelectorAll('.avatarPhoto')].map(img => img.getAttribute('src')),
      glyphs: [...document.querySelectorAll('#waiting .avatar')].map(a => a.textContent),
      markupLength: document.getElementById('sky').innerHTML.length,
    }));
    assert.equal(got.srcs.length, 2, 'the flying balloon and the waiting one');
    assert.equal(new Set(got.srcs).size, 1);
    assert.match(got.srcs[0], /^blob:/);
    assert.deepEqual(got.glyphs, ['👦', '']);
    assert.ok(got.markupLength < 10000, `${got.markupLength} characters of markup`);
    assert.deepEqual(await shownPhotos(app.page, '.avatarPhoto'), [png, png]);
  } finally {
    await app.close();
  }
});

test('a pressed balloon is drawn at 0.97, easing over 0.2 s; no selection, no touch panning', async () => {
  for (const [width, rest] of [[1280, 1], [700, 0.85]]) {
    const app = await openPlay(browser, { viewport: { width, height: 800 }, n: 3 });
    try {
      const scale = () => app.page.$eval('#waiting .balloon', el => new DOMMatrix(getComputedStyle(el).transform).a);
      const box = await app.page.locator('#waiting .balloon').first().boundingBox();
      assert.equal(await scale(), rest, `${width} at rest`);
      await app.page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await app.page.mouse.down();
      await app.page.waitForTimeout(350);
      assert.equal(Number((await scale()).toFixed(4)), 0.97, `${width} pressed`);
      await app.page.mouse.up();
      const look = await app.page.$eval('#waiting .balloon', el => {
        const cs = getComputedStyle(el);
        return [cs.transitionProperty, cs.transitionDuration, cs.transitionTimingFunction, cs.userSelect, cs.touchAction];
      });
      assert.deepEqual(look, ['transform', '0.2s', 'ease', 'none', 'none']);
    } finally {
      await app.close();
    }
  }
});
