'use strict';
// Look rules of the setup panel and the picker that a teacher would notice when they break.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');
const { TINY_PNG: PNG, shownPhotos } = require('./helpers/photos');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

const ONE = '{"className":"X","students":[{"id":"a","name":"A","photo":"","balloon":"balon1"}]}';

test('narrow windows (750px and less) stack the hint boxes under the form and shrink the title', async () => {
  const cases = [
    { width: 751, columns: 2, title: '40px' },
    { width: 750, columns: 1, title: '32px' },
    { width: 700, columns: 1, title: '32px' },
  ];
  for (const c of cases) {
    const app = await openPage(browser, { viewport: { width: c.width, height: 600 } });
    const got = await app.page.evaluate(() => {
      const form = document.querySelector('.setupForm').getBoundingClientRect();
      const hints = document.querySelector('.setupHints').getBoundingClientRect();
      const panel = document.querySelector('.setupPanel').getBoundingClientRect();
      return {
        columns: hints.top >= form.bottom ? 1 : 2,
        title: getComputedStyle(document.querySelector('.setupTitle')).fontSize,
        inside: panel.left >= 0 && panel.right <= innerWidth,
        sideways: document.getElementById('setup').scrollLeft,
      };
    });
    assert.deepEqual(got, { columns: c.columns, title: c.title, inside: true, sideways: 0 }, `width ${c.width}`);
    await app.close();
  }
});

test('the picker lies over the setup panel, and the hidden mark beats every other display rule', async () => {
  const app = await openPage(browser, { storage: ONE });
  const { page } = app;
  assert.equal(await page.$eval('#balloonPicker', e => getComputedStyle(e).display), 'none');
  await page.click('.designBtn');
  const top = await page.evaluate(() => document.elementFromPoint(innerWidth / 2, 3).id);
  assert.equal(top, 'balloonPicker');
  await app.close();
});

test('the photo button shows the photo itself, small and round; 🖼️ for a photo it cannot show; 📷 without', async () => {
  const photos = [['', '📷'], [PNG, 'photo'], ['https://example.com/a.png', '🖼️']];
  const students = photos.map(([photo], i) => ({ id: 'p' + i, name: 'N' + i, photo, balloon: 'balon1' }));
  const app = await openPage(browser, { storage: JSON.stringify({ className: 'X', students }) });
  const faces = await app.page.$$eval('.photoBtn', els => els.map(e => {
    const img = e.querySelector('img');
    if (!img) return { text: e.textContent };
    const cs = getComputedStyle(img);
    const box = img.getBoundingClientRect();
    const button = e.getBoundingClientRect();
    return { radius: cs.borderRadius, fit: cs.objectFit,
      width: box.width, height: box.height, inside: box.left >= button.left && box.right <= button.right };
  }));
  assert.deepEqual(faces[0], { text: '📷' });
  assert.deepEqual(faces[2], { text: '🖼️' });
  assert.deepEqual(await shownPhotos(app.page, '.photoBtn img'), [PNG]);
  assert.equal(faces[1].radius, '50%');
  assert.equal(faces[1].fit, 'cover');
  assert.equal(faces[1].width, faces[1].height);
  assert.ok(faces[1].width >= 20 && faces[1].width <= 32, `the photo is ${faces[1].width} px across`);
  assert.ok(faces[1].inside);
  await app.close();
});

test('a photo read for a student deleted meanwhile is dropped', async () => {
  const app = await openPage(browser, { storage: ONE });
  const { page } = app;
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.click('.photoBtn')]);
  await page.click('.deleteBtn');
  await chooser.setFiles({ name: 'a.png', mimeType: 'image/png', buffer: Buffer.from(PNG.split(',')[1], 'base64') });
  await page.waitForFunction(() => photosInPreparation.size === 0);
  assert.equal(await app.storage(), '{"className":"X","students":[]}');
  assert.deepEqual(app.errors, []);
  await app.close();
});
