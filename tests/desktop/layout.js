// Where the page's controls stand in a 1280 × 800 view, measured in Chromium on
// the same page file with the same classroom in its local storage: the desktop
// window shows that page at that size, so a control's centre is where the
// teacher would tap it. The setup panel is centred, so its controls move with
// the length of the class list.
'use strict';

const path = require('node:path');
const { chromium } = require('playwright-core');
const { ROOT } = require('./harness');

const SETUP = ['className', 'studentName', 'startBtn', 'exportBtn', 'importBtn'];
const PLAY = ['editBtn', 'resetBtn', 'fullBtn'];

class Layout {
  static async open() {
    const layout = new Layout();
    layout.browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    return layout;
  }

  // Centres of the setup panel's controls and, after start, of the toolbar's
  // buttons and the first waiting balloon, for a page holding `classroom`.
  async measure(classroom = { className: '1-H', students: [] }) {
    const context = await this.browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const page = await context.newPage();
      await page.addInitScript((text) => localStorage.setItem('bulutkusState', text), JSON.stringify(classroom));
      await page.goto('file://' + path.join(ROOT, 'page/index.html'));
      const centres = (ids) => page.evaluate((list) => Object.fromEntries(list.map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [id, { x: box.left + box.width / 2, y: box.top + box.height / 2 }];
      })), ids);
      const setup = await centres(SETUP);
      await page.click('#startBtn');
      const play = await centres(PLAY);
      return { ...setup, ...play };
    } finally {
      await context.close();
    }
  }

  close() { return this.browser.close(); }
}

module.exports = { Layout };
