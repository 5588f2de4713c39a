'use strict';
// Design bag and balloon picker.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('./helpers/browser');
const { DESIGNS } = require('./helpers/designs');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });


const THREE = '{"className":"X","students":[' +
  '{"id":"a","name":"A","photo":"","balloon":"balon1"},' +
  '{"id":"b","name":"B","photo":"","balloon":"balon13"},' +
  '{"id":"c","name":"C","photo":"","balloon":"balon24"}]}';

const designsOf = async app => JSON.parse(await app.storage()).students.map(s => s.balloon);
const pickerOpen = page => page.isVisible('#balloonPicker');

test('sixteen students added one after another get the sixteen designs; the seventeenth repeats one', async () => {
  const app = await openPage(browser);
  for (let i = 1; i <= 17; i++) {
    await app.page.fill('#studentName', 'Ö' + i);
    await app.page.press('#studentName', 'Enter');
  }
  const designs = await designsOf(app);
  assert.deepEqual([...designs.slice(0, 16)].sort(), [...DESIGNS].sort());
  assert.ok(DESIGNS.includes(designs[16]));
  await app.close();
});

test('the picker shows the 16 designs in order with one selected card carrying the check badge', async () => {
  const app = await openPage(browser, { storage: THREE });
  const { page } = app;
  assert.equal(await pickerOpen(page), false, 'hidden at start');
  await page.click('.studentRow:nth-child(2) .designBtn');
  assert.equal(await pickerOpen(page), true);
  assert.equal(await page.textContent('#balloonPicker .pickerTitle'), '🎈 Balon Seç');
  assert.equal(await page.textContent('#pickerCloseBtn'), '✕');
  const cards = await page.$$eval('#pickerGrid > *', els => els.map(e => ({
    tag: e.tagName,
    src: e.querySelector('img').getAttribute('src'),
    alt: e.querySelector('img').getAttribute('alt'),
    selected: e.classList.contains('selected'),
    badge: e.querySelector('.checkBadge') ? e.querySelector('.checkBadge').textContent : null,
  })));
  assert.deepEqual(cards.map(c => c.src), DESIGNS.map(d => `assets/${d}.webp`));
  assert.ok(cards.every(c => c.tag === 'BUTTON' && c.alt === null));
  const selected = cards.filter(c => c.selected);
  assert.deepEqual(selected.map(c => c.src), ['assets/balon13.webp']);
  assert.deepEqual(cards.filter(c => c.badge !== null).map(c => c.badge), ['✓']);
  assert.equal(await page.$eval('#pickerGrid .selected .checkBadge', b => getComputedStyle(b).backgroundColor),
    'rgb(39, 173, 109)');
  await app.close();
});

test('choosing a card saves the design, redraws the row and closes; the selected card does the same', async () => {
  const app = await openPage(browser, { storage: THREE });
  const { page } = app;
  await page.click('.studentRow:nth-child(2) .designBtn');
  await page.click('#pickerGrid > :nth-child(16)');
  assert.equal(await pickerOpen(page), false);
  assert.deepEqual(await designsOf(app), ['balon1', 'balon24', 'balon24']);
  assert.equal(await page.getAttribute('.studentRow:nth-child(2) .designBtn img', 'src'), 'assets/balon24.webp');

  // Choosing the design the student already has still saves (here: the edited class name goes along).
  await page.evaluate(() => { document.getElementById('className').value = 'Y'; state.className = 'Y'; });
  await page.click('.studentRow:nth-child(1) .designBtn');
  await page.click('#pickerGrid .selected');
  assert.equal(await pickerOpen(page), false);
  assert.equal(JSON.parse(await app.storage()).className, 'Y');
  await app.close();
});

test('only a card, the close button or the dimmed backdrop closes the picker', async () => {
  const app = await openPage(browser, { storage: THREE, viewport: { width: 1280, height: 800 } });
  const { page } = app;
  const before = await app.storage();
  await page.click('.studentRow:nth-child(1) .designBtn');
  // Clicks that must leave it open: the panel's header, the gap between two cards, a key.
  await page.click('.pickerTitle');
  const gap = await page.evaluate(() => {
    const [a, b] = document.querySelectorAll('#pickerGrid > *');
    const ra = a.getBoundingClientRect(), rb = b.getBoundingClientRect();
    return { x: (ra.right + rb.left) / 2, y: ra.top + ra.height / 2 };
  });
  await page.mouse.click(gap.x, gap.y);
  await page.keyboard.press('Escape');
  assert.equal(await pickerOpen(page), true);

  await page.mouse.click(5, 5);
  assert.equal(await pickerOpen(page), false, 'the backdrop closes');
  await page.click('.studentRow:nth-child(1) .designBtn');
  await page.click('#pickerCloseBtn');
  assert.equal(await pickerOpen(page), false, 'the close button closes');
  assert.equal(await app.storage(), before, 'closing changes nothing');
  await app.close();
});

test('rows draw a design for students without a valid one', async () => {
  const app = await openPage(browser, { storage:
    '{"className":"X","students":[{"id":"a","name":"A","photo":"","balloon":"BALON2"}]}' });
  const src = await app.page.getAttribute('.designBtn img', 'src');
  assert.ok(DESIGNS.map(d => `assets/${d}.webp`).includes(src), src);
  await app.close();
});
