// Starting the program never shows a white window: from its first frame the window shows the
// page's own colour, and the page then appears in it without a flash.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Display, Home, EXE } = require('./harness');
const { watchScreen, isPageColour, isWhite } = require('./screen-watch');

let display;
test.before(async () => {
  display = await Display.start();
});
test.after(() => display?.stop());

// The window is centred on the 1920 × 1080 screen with an inner area of 1280 × 800: two points
// near the top corners of that area, beside the setup panel, and its centre, inside the panel.
const CORNERS = [[380, 200], [1540, 200]];
const CENTRE = [960, 540];

test('the starting window shows the page colour from its first frame until the page is drawn', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  await home.bus();
  const watch = watchScreen({ argv: [EXE], env: display.env(home.env()) }, [...CORNERS, CENTRE]);
  t.after(() => watch.stop());
  // The page is drawn: the sky-blue ground at the corners and the setup panel's white card.
  const drawn = await watch.when(([left, right, centre]) => isPageColour(left) && isPageColour(right) && isWhite(centre));
  assert.ok(drawn, 'the page was drawn');
  // Before the window is mapped the points show the bare screen (black).
  const before = watch.samples.filter((s) => s.ms < drawn.ms);
  const white = before.filter((s) => s.colours.some(isWhite));
  assert.deepEqual(white.map((s) => `${s.ms} ms: ${JSON.stringify(s.colours)}`), [], 'no white frame before the page');
  const first = watch.samples.find((s) => s.colours.every((c) => c.some((v) => v > 0)));
  assert.ok(first.colours.every(isPageColour), `first frame ${JSON.stringify(first.colours)} shows the page colour`);
});
