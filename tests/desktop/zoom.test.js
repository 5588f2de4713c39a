// Nothing zooms the desktop edition: the page's own layout is the only size. Fingers on the sky
// (GDK touch events handed to the real web view, see touch.js), a touchpad pinch, Ctrl with the
// wheel and the zoom keys all leave the page's scale at 1 and its width at the window's.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Display, Home, sleep, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { Fingers } = require('./touch');

test('no gesture, wheel or key zooms the page', async (t) => {
  const display = await Display.start();
  t.after(() => display.stop());
  const home = new Home();
  t.after(() => home.remove());
  const fingers = await Fingers.make();
  t.after(() => fingers.close());
  const app = await openDesktop({ display, home, env: fingers.env });
  t.after(() => app.close());
  await app.click('#startBtn');
  await waitFor('the play screen', () => app.execute(() => document.getElementById('setup').classList.contains('hidden')));
  const program = app.program;
  const size = () => app.execute(() => ({ scale: visualViewport.scale, width: innerWidth }));
  const unzoomed = await size();
  assert.deepEqual(unzoomed, { scale: 1, width: 1280 });

  // Points on the sky, clear of the toolbar and of the waiting area.
  const spread = [[560, 300, 360, 300], [720, 300, 920, 300]];
  const attempts = [
    ['two fingers spreading', () => fingers.touch(400, ...spread)],
    ['two fingers spreading, the first emulating the pointer', () => fingers.touch(400, { emulating: true }, ...spread)],
    ['two fingers squeezing after a spread', async () => {
      await fingers.touch(400, ...spread);
      await fingers.touch(400, [360, 300, 560, 300], [920, 300, 720, 300]);
    }],
    ['a touchpad pinch', () => fingers.touchpadPinch(400, 3, 640, 300)],
    ['a double tap', async () => {
      await fingers.touch(60, [640, 300, 640, 300]);
      await sleep(80);
      await fingers.touch(60, [640, 300, 640, 300]);
    }],
    ['Ctrl with the wheel', async () => {
      await program.focus();
      await display.x('xdotool', ['mousemove', '--window', program.window, '640', '300']);
      await display.x('xdotool', ['keydown', 'ctrl', 'click', '4', 'click', '4', 'click', '4', 'keyup', 'ctrl']);
    }],
    ['the zoom keys', async () => {
      await program.focus();
      await program.key('ctrl+plus', 'ctrl+equal', 'ctrl+KP_Add', 'ctrl+minus');
    }],
  ];
  const zoomed = [];
  for (const [what, attempt] of attempts) {
    await attempt();
    await sleep(700);
    const now = await size();
    if (now.scale !== unzoomed.scale || now.width !== unzoomed.width) zoomed.push(`${what}: ${JSON.stringify(now)}`);
  }
  assert.deepEqual(zoomed, []);
});
