// Every balloon picture is drawn whole in the real web view: while names are typed quickly, and
// over restarts of a saved class with photos, when the list is drawn first from local storage and
// again from the state file while its pictures are still arriving.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const { Display, Home, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { NAMES, photos } = require('./classroom');
const { undrawnPictures } = require('./pictures');

const STUDENTS = 25;
const WITH_PHOTOS = 7;
const RESTARTS = 3;

let display;
test.before(async () => {
  display = await Display.start();
});
test.after(() => display?.stop());

test('a class of 25 with photos shows every balloon picture, typed and after restarts', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  const pictures = photos(WITH_PHOTOS);
  const app = await openDesktop({ display, home });
  t.after(() => app.close());

  // The teacher types the class in one go, Enter after each name.
  await app.type('#studentName', NAMES.slice(0, STUDENTS).map((name) => `${name}\n`).join(''));
  await waitFor('every typed name', () => app.execute((n) => state.students.length === n, STUDENTS));
  assert.deepEqual(await app.execute(undrawnPictures), [], 'while the names were typed');
  await app.close();

  // Photos for seven children: the state file holds them all, while local storage, which they
  // do not fit, keeps the class without them. So every start draws the list from local storage
  // and draws it again when the state file has been read.
  const classroom = JSON.parse(home.readState());
  const added = await pictures;
  classroom.students.slice(0, WITH_PHOTOS).forEach((student, i) => { student.photo = added[i]; });
  home.writeState(JSON.stringify(classroom));

  for (let start = 1; start <= RESTARTS; start++) {
    await app.start();
    await waitFor('the class from the state file', () => app.execute(
      (n) => state.students.filter((s) => s.photo).length === n, WITH_PHOTOS));
    const inList = await app.execute(undrawnPictures);
    await app.click('#startBtn');
    await waitFor('the waiting area', () => app.execute(
      (n) => document.querySelectorAll('#waiting .balloon').length === n, STUDENTS));
    const waiting = await app.execute(undrawnPictures);
    assert.deepEqual([...inList, ...waiting], [], `start ${start}`);
    await app.close();
  }
});
