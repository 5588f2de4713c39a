'use strict';
// Helpers of the play-screen tests: a class put into local storage, the play screen started
// through the setup panel's start button, and readings of what the waiting area looks like.
const assert = require('node:assert/strict');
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

// Names of the students numbered ks in a class made by classOf.
function numbered(...ks) {
  return ks.map(k => 'Öğrenci ' + k);
}

// Lines of the given lengths, filled in order with the students numbered `ks` (1 … n when left
// out), as assertWaitingLines expects them.
function numberedLines(lengths, ks) {
  const total = lengths.reduce((a, b) => a + b, 0);
  const names = numbered(...(ks || Array.from({ length: total }, (_, i) => i + 1)));
  assert.equal(names.length, total, 'as many students as places on the lines');
  let at = 0;
  return lengths.map(n => names.slice(at, at += n));
}

// The waiting area's lines as the teacher sees them: the names on each line, lines from top to
// bottom and each line from left to right. Read from where the balloons stand in layout, so the
// drawn scale does not matter; balloons sharing a bottom edge form a line.
function waitingLines(page) {
  return page.evaluate(() => {
    const placed = [...document.querySelectorAll('#waiting .balloon')].map(el => ({
      name: el.querySelector('.name').textContent,
      left: el.offsetLeft,
      bottom: el.offsetTop + el.offsetHeight,
    }));
    const bottoms = [...new Set(placed.map(p => p.bottom))].sort((a, b) => a - b);
    return bottoms.map(bottom => placed.filter(p => p.bottom === bottom)
      .sort((a, b) => a.left - b.left).map(p => p.name));
  });
}

// Which balloons wait on which line, in which order: `lines` top to bottom, each a list of
// names from left to right.
async function assertWaitingLines(page, lines, message) {
  assert.deepEqual(await waitingLines(page), lines, message);
}

// The waiting area as drawn: b, its height in per cent and the boxes involved.
function waitingLayout(page) {
  return page.evaluate(() => {
    const w = document.getElementById('waiting');
    const cs = getComputedStyle(w);
    const box = w.getBoundingClientRect();
    const balloons = [...w.querySelectorAll('.balloon')];
    const last = balloons[balloons.length - 1];
    return {
      bw: parseFloat(cs.getPropertyValue('--bw')),
      heightPct: Math.round(box.height / document.getElementById('sky').clientHeight * 100),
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

module.exports = {
  classOf, openPlay, numbered, numberedLines, waitingLines, assertWaitingLines, waitingLayout, reckonedLabel,
};
