// Closing the window: the page is told first, and what it hands over then is saved before the
// program ends; a page that never answers does not keep the program open.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Display, Home, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { classroomJSON } = require('./classroom');

let display;
test.before(async () => {
  display = await Display.start();
});
test.after(() => display?.stop());

const CLASS = classroomJSON('1-H', [{ id: 'a1', name: 'Ayşe', balloon: 'balon2' }]);

// Closes the window as the user does; gives how long the program took to end.
async function closeTimed(app) {
  const started = Date.now();
  const ended = await app.close();
  assert.ok(ended, 'the program ended by itself');
  return Date.now() - started;
}

test('a change the page hands over only when the window closes reaches the state file', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  const app = await openDesktop({ display, home, stateFile: CLASS });
  await waitFor('the class', () => app.execute(() => state.students.length === 1));
  // A page that keeps its changes until the end: this one renames the class and saves it only then.
  await app.execute(() => {
    window.addEventListener('bulutkus-close', () => {
      state.className = '1-H kapanırken';
      window.__BULUTKUS__.core.invoke('save_state', { contents: classroomJSON() });
    });
  });
  await closeTimed(app);
  assert.equal(JSON.parse(home.readState()).className, '1-H kapanırken');
});

test('a page that never answers keeps the closing program at most about five seconds', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  const app = await openDesktop({ display, home, stateFile: CLASS });
  await waitFor('the class', () => app.execute(() => state.students.length === 1));
  await app.execute(() => {
    window.addEventListener('bulutkus-close', () => {
      const until = Date.now() + 60000;
      while (Date.now() < until) { /* busy for a minute */ }
    });
  });
  const took = await closeTimed(app);
  assert.ok(took < 9000, `ended after ${took} ms`);
  assert.equal(home.readState(), CLASS, 'the class as it was');
});
