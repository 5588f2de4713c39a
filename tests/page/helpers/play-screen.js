'use strict';
// Helpers of the play-screen tests: a class put into local storage, the play screen started
// through the setup panel's start button, and readings of what the waiting area looks like.
const { openPage } = require('./browser');

const DESIGNS = ['balon1', 'balon2', 'balon10', 'balon11'];

// n students "Öğrenci 1" .. "Öğrenci n" with ids s1 .. sn; `overrides[i]` patches student i.
function classOf(n, overrides = {}) {
  const students = Array.from({ length: n }, (_, i) => ({
    id: 's' + (i + 1), name: 'Öğrenci ' + (i + 1), photo: '', balloon: DESIGNS[i % DESIGNS.length],
    ...overrides[i],
  }));
  return JSON.stringify({ className: '1-H', students });
}

// Opens the page with the given class stored and presses start.
async function openPlay(browser, { n = 0, overrides, students, viewport, ...rest } = {}) {
  const storage = students !== undefined
    ? JSON.stringify({ className: '1-H', students }) : classOf(n, overrides);
  const app = await openPage(browser, { viewport, storage, ...rest });
  await app.page.click('#startBtn');
  return app;
}

// The waiting area as drawn: b, its height in per cent, the lines formed (balloons sharing a
// bottom edge in layout, so the drawn scale does not matter) and the boxes involved.
function waitingLayout(page) {
  return page.evaluate(() => {
    const w = document.getElementById('waiting');
    const cs = getComputedStyle(w);
    const box = w.getBoundingClientRect();
    const balloons = [...w.querySelectorAll('.balloon')];
    const lines = [];
    let lastBottom = null;
    for (const el of balloons) {
      const bottom = el.offsetTop + el.offsetHeight;
      if (bottom !== lastBottom) lines.push([]);
      lastBottom = bottom;
      lines[lines.length - 1].push(el.querySelector('.name').textContent);
    }
    const last = balloons[balloons.length - 1];
    return {
      bw: parseFloat(cs.getPropertyValue('--bw')),
      heightPct: Math.round(box.height / document.getElementById('sky').clientHeight * 100),
      lines: lines.map(l => l.length),
      names: lines.flat(),
      areaTop: box.top,
      contentBottom: box.bottom - parseFloat(cs.paddingBottom),
      firstTop: balloons.length ? w.offsetTop + balloons[0].offsetTop : null,
      lastBottom: last ? w.offsetTop + last.offsetTop + last.offsetHeight : null,
      balloonHeights: balloons.map(el => el.offsetHeight),
    };
  });
}

// Label height reckoned by the fit for size b (text line, padding, border and the gap above).
function reckonedLabel(b) {
  return (9 + b / 26) * 1.2 + 14;
}

module.exports = { classOf, openPlay, waitingLayout, reckonedLabel };
