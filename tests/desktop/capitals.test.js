// Turkish capitals show whole in the real web view, at 100 % and at 200 %: the dots and accents
// of İ, Ö, Ü, Ğ and the cedillas of Ş, Ç are not cut off by the boxes that clip their lines (the
// setup list's names, the two fields, the balloons' name labels). Each box's text is compared,
// on the window as the X server shows it, with the same text in the same font drawn with room
// to spare.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { Display, Home, run, sleep, waitFor } = require('./harness');
const { openDesktop } = require('./desktop');
const { classroomJSON } = require('./classroom');

const CAPITALS = 'İÖÜĞŞÇ';
const CLASS = classroomJSON(CAPITALS, [{ id: 'c1', name: CAPITALS, balloon: 'balon2' }]);

// Runs in the page: the padding box of each element, and of a copy of its text in its own font,
// with room above and below, placed at the top left corner. In device pixels of the view.
async function boxes(selectors) {
  const scale = window.devicePixelRatio;
  const device = (r) => ({ x: Math.round(r.x * scale), y: Math.round(r.y * scale),
    width: Math.round(r.width * scale), height: Math.round(r.height * scale) });
  const measured = selectors.map((selector, i) => {
    const element = document.querySelector(selector);
    const style = getComputedStyle(element);
    const reference = document.createElement('div');
    reference.textContent = element.tagName === 'INPUT' ? element.value : element.textContent;
    reference.style.cssText = `position:fixed; left:${10 + i * 200}px; top:10px; z-index:1000; padding:0 8px;
      font:${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}; line-height:3;
      overflow:visible; white-space:nowrap; background:#fff; color:${style.color}`;
    document.body.appendChild(reference);
    const r = element.getBoundingClientRect();
    const padding = { x: r.x + element.clientLeft, y: r.y + element.clientTop, width: element.clientWidth,
      height: element.clientHeight };
    return { selector, text: reference.textContent, box: device(padding), reference: device(reference.getBoundingClientRect()) };
  });
  // Drawn and on the screen: two frames later.
  await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  return measured;
}

// Height in pixels of the text's ink inside `box` of the PNG `file`: the page's text colour is a
// dark blue, which no background or border of these boxes is.
async function inkHeight(file, box) {
  const { stdout } = await run('convert', [file, '-crop', `${box.width}x${box.height}+${box.x}+${box.y}`, '+repage',
    '-fx', 'b - r > 0.12 && (r + g + b) / 3 < 0.55 ? 1 : 0', '-format', '%@', 'info:'], { encoding: 'utf8' });
  const match = /^(\d+)x(\d+)/.exec(stdout.trim());
  return match ? Number(match[2]) : 0;
}

for (const scale of [1, 2]) {
  test(`Turkish capitals show whole at ${scale * 100} %`, async (t) => {
    const display = await Display.start({ width: 1920 * scale, height: 1080 * scale });
    t.after(() => display.stop());
    const home = new Home();
    t.after(() => home.remove());
    const app = await openDesktop({ display, home, stateFile: CLASS, env: { GDK_SCALE: String(scale) } });
    t.after(() => app.close());
    await waitFor('the class', () => app.execute((name) => state.className === name, CAPITALS));
    assert.equal(await app.execute(() => window.devicePixelRatio), scale);
    const shot = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-capitals-')), 'pencere.png');
    t.after(() => fs.rmSync(path.dirname(shot), { recursive: true, force: true }));

    const cut = [];
    const check = async (selectors) => {
      const measured = await app.execute(boxes, selectors);
      await sleep(300);
      await app.screenshot(shot);
      if (process.env.KEEP_SHOT) fs.copyFileSync(shot, `${process.env.KEEP_SHOT}${scale}-${selectors.length}.png`);
      for (const m of measured) {
        const shown = await inkHeight(shot, m.box);
        const whole = await inkHeight(shot, m.reference);
        assert.ok(whole > 0, `${m.selector}: the copy of "${m.text}" is drawn`);
        if (Math.abs(shown - whole) > 1) cut.push(`${m.selector} "${m.text}": ${shown} px of ink of ${whole}`);
      }
    };
    await app.execute((text) => { document.getElementById('studentName').value = text; }, CAPITALS);
    await check(['#students .studentName', '#className', '#studentName']);
    await app.execute(() => document.querySelectorAll('body > div[style*="z-index"]').forEach((d) => d.remove()));
    await app.click('#startBtn');
    await waitFor('the balloon', () => app.execute(() => document.querySelectorAll('#waiting .name').length === 1));
    await check(['#waiting .name']);
    assert.deepEqual(cut, []);
  });
}
