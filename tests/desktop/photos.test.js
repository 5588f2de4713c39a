// The photo table in the real web view: each kind of photo a teacher brings, picked for a student
// and arriving in a class file, is stored small and upright, kept as it is, or refused with a
// notice; and what was stored is there again after a restart.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { Display, Home, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { launchBrowser } = require('../page/helpers/browser');
const { TINY_PNG, PHOTO_CASES, drawPictures, dataUrl, checkPhoto } = require('../page/helpers/photos');

let display;
let files;
test.before(async () => {
  // The pictures are drawn once in Chromium's canvas; the program only ever sees their bytes.
  const browser = await launchBrowser();
  try {
    files = await drawPictures(await browser.newPage());
  } finally {
    await browser.close();
  }
  display = await Display.start();
});
test.after(() => display?.stop());

// The shared photo checks read the page through `evaluate`; here it runs in the program's web view.
const inProgram = (app) => ({ evaluate: (fn, arg) => app.execute(fn, arg) });
const storedPhotos = (app) => app.execute(() => state.students.map((s) => s.photo));
const photosReady = (app) => waitFor('the photos made small',
  () => app.execute(() => photosInPreparation.size === 0), { timeout: 60000 });
const saved = (home) => JSON.parse(home.readState()).students.map((s) => s.photo);

test('each photo picked or imported is stored small, kept or refused, and is there after a restart', async (t) => {
  const home = new Home();
  t.after(() => home.remove());
  const stateFile = JSON.stringify({ className: 'Fotoğraflar', students: PHOTO_CASES.map((c, i) => ({
    id: 'p' + i, name: c.what, photo: TINY_PNG, balloon: 'balon1' })) });
  const app = await openDesktop({ display, home, stateFile });
  t.after(() => app.close());

  // Picked: the file the chooser gives goes to the page's own handler of a picked photo.
  for (const [i, c] of PHOTO_CASES.entries()) {
    await app.execute((id, name, type, b64) => {
      const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
      takePickedPhoto(id, new File([bytes], name, { type }));
    }, 'p' + i, c.name, c.mimeType, files[c.file].toString('base64'));
    await photosReady(app);
    if (c.kind === 'refused') await app.closeNotice();
    const photo = (await storedPhotos(app))[i];
    await checkPhoto(inProgram(app), c, photo, { original: dataUrl(c.mimeType, files[c.file]), before: TINY_PNG });
    await waitFor('the photo in the state file', () => saved(home)[i] === photo);
  }
  const picked = await storedPhotos(app);

  // Imported: one class file mixing them; a photo that does not open leaves the avatar.
  const classFile = path.join(home.root, 'karisik.sinif');
  fs.writeFileSync(classFile, JSON.stringify({ app: 'Bulutkuş', version: 1, className: 'Karışık',
    students: PHOTO_CASES.map((c, i) => ({ id: 'k' + i, name: c.what, photo: dataUrl(c.mimeType, files[c.file]),
      balloon: 'balon2' })) }));
  await app.session.type('#importFile', classFile);
  await waitFor('the imported class', () => app.execute(() => state.className === 'Karışık'), { timeout: 60000 });
  await app.closeNotice();
  const imported = await storedPhotos(app);
  for (const [i, c] of PHOTO_CASES.entries()) {
    await checkPhoto(inProgram(app), c, imported[i], { original: dataUrl(c.mimeType, files[c.file]), before: '' });
  }
  await waitFor('the imported class in the state file', () => JSON.stringify(saved(home)) === JSON.stringify(imported));
  assert.notDeepEqual(imported, picked);

  await app.restart();
  await waitFor('the class after the restart', () => app.execute(() => state.className === 'Karışık'));
  assert.deepEqual(await storedPhotos(app), imported);
  assert.deepEqual(await app.program.dialogs(), [], 'nothing to tell');
});
