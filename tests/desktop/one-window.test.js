// One program, one window: a second start for the same user never opens a second window over the
// class, and never writes the class.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { Display, Home, Program, TITLE, waitFor, sleep } = require('./harness');
const { openDesktop } = require('./desktop');
const { classroomJSON } = require('./classroom');

const CLASS = classroomJSON('2-B', [
  { id: 'a1', name: 'Ayşe', balloon: 'balon2' },
  { id: 'o2', name: 'Ömer', balloon: 'balon13' },
]);

let display;
test.before(async () => {
  display = await Display.start();
});
test.after(() => display?.stop());

const cases = [
  { what: 'over the session bus the running window comes to the front', env: {}, notice: false },
  {
    what: 'without a session bus the second start says so and writes nothing',
    env: { DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent/bus' },
    notice: true,
  },
];

for (const c of cases) {
  test(`a second start: ${c.what}`, async (t) => {
    const home = new Home();
    t.after(() => home.remove());
    const first = await openDesktop({ display, home, stateFile: CLASS, env: c.env });
    t.after(() => first.close());
    await waitFor('the class on screen', () => first.execute(() => state.students.length === 2));
    const before = home.readState();

    // Another window has the focus when the teacher starts the program again.
    const other = spawn('xmessage', ['başka bir pencere'], { env: display.env(), stdio: 'ignore' });
    t.after(() => other.kill());
    const otherWindow = await waitFor('the other window', async () =>
      (await display.x('xdotool', ['search', '--onlyvisible', '--class', '^Xmessage$'])).split('\n')[0]);
    await display.x('xdotool', ['windowactivate', '--sync', otherWindow]).catch(() => {});

    const second = await Program.launch(display, home, { env: c.env, painted: false });
    t.after(() => second.kill());
    if (c.notice) {
      const notice = await waitFor('the notice of the second start', async () => {
        const ids = (await display.x('xdotool', ['search', '--all', '--onlyvisible', '--pid', String(second.pid),
          '--name', `^${TITLE}$`]).catch(() => '')).split('\n').filter(Boolean);
        return ids[0];
      });
      const box = await second.geometry(notice);
      assert.ok(box.WIDTH < 800 && box.HEIGHT < 560, `a notice, not a class window: ${box.WIDTH} × ${box.HEIGHT}`);
      await display.x('xdotool', ['windowactivate', '--sync', notice]).catch(() => {});
      await display.x('xdotool', ['key', 'Return']);
    }
    const ended = await Promise.race([second.exited, sleep(15000).then(() => null)]);
    assert.ok(ended, 'the second start ended');
    assert.equal(ended.code, 0);

    assert.deepEqual(await display.windows(TITLE), [first.program.window], 'one window');
    if (!c.notice) {
      await waitFor('the running window in front', async () =>
        (await display.x('xdotool', ['getactivewindow'])).trim() === first.program.window);
    }
    assert.equal(home.readState(), before, 'the state file as the first program left it');
    assert.deepEqual(await first.execute(() => state.students.map((s) => s.name)), ['Ayşe', 'Ömer']);
  });
}
