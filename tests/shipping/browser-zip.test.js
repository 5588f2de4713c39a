// The browser edition: the zip made by its one command unpacks to one folder, and that
// folder's index.html, opened from file:// in Chromium, runs in browser mode with every
// picture loaded.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { repoRoot, dist, run, missingPrerequisite, tempDir } = require('./support');

const skip = missingPrerequisite({ commands: ['zip', 'unzip', 'chromium'] });
const zipFile = path.join(dist, 'bulutkus-tarayici.zip');
const pageFiles = [
  'index.html',
  'KULLANIM.txt',
  ...fs.readdirSync(path.join(repoRoot, 'page/assets')).filter((f) => f.endsWith('.webp')).map((f) => `assets/${f}`),
].sort();

describe('the browser edition zip', { skip }, () => {
  let unpacked;

  before(() => {
    run('bash', ['tools/package-zip.sh']);
    unpacked = tempDir('zip');
    run('unzip', ['-q', zipFile, '-d', unpacked]);
  });
  after(() => {
    if (unpacked) fs.rmSync(unpacked, { recursive: true, force: true });
  });

  it('unpacks to one folder holding the page, its pictures and the usage note, unchanged', () => {
    assert.deepEqual(fs.readdirSync(unpacked), ['Bulutkus']);
    const inZip = run('unzip', ['-Z1', zipFile]).stdout.split('\n').filter((p) => p && !p.endsWith('/'));
    assert.deepEqual(inZip.sort(), pageFiles.map((f) => `Bulutkus/${f}`));
    // Plain ASCII names unpack the same with every unzip tool, old Windows ones included.
    assert.deepEqual(inZip.filter((name) => !/^[\x21-\x7e]+$/.test(name)), []);
    for (const file of pageFiles) {
      assert.ok(fs.readFileSync(path.join(unpacked, 'Bulutkus', file))
        .equals(fs.readFileSync(path.join(repoRoot, 'page', file))), `${file} differs from page/${file}`);
    }
  });

  it('opens from file:// in browser mode with the sky and every balloon picture loaded', async () => {
    const { chromium } = require('playwright-core');
    const browser = await chromium.launch({
      executablePath: '/usr/bin/chromium',
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
    });
    try {
      const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
      const problems = [];
      page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
      page.on('requestfailed', (r) => problems.push(`failed: ${r.url()} ${r.failure()?.errorText}`));

      // A class with one student on each design, so that the waiting area shows every balloon.
      const designs = pageFiles.filter((f) => /^assets\/balon\d+\.webp$/.test(f)).map((f) => path.basename(f, '.webp'));
      const classroom = {
        className: '2-A',
        students: designs.map((balloon, i) => ({ id: `s${i}`, name: `Öğrenci ${i + 1}`, photo: '', balloon })),
      };
      await page.addInitScript((value) => {
        if (!localStorage.getItem('bulutkusState')) localStorage.setItem('bulutkusState', value);
      }, JSON.stringify(classroom));

      await page.goto(pathToFileURL(path.join(unpacked, 'Bulutkus', 'index.html')).href);
      assert.equal(await page.title(), 'Bulutkuş');
      assert.equal(await page.evaluate(() => typeof window.__BULUTKUS__), 'undefined');
      await page.click('#startBtn');
      await page.waitForFunction((n) => document.querySelectorAll('#waiting img').length >= n, designs.length);

      const pictures = await page.evaluate(async () => {
        const load = (src) => new Promise((resolve) => {
          const img = new Image();
          img.onload = () => resolve(img.naturalWidth);
          img.onerror = () => resolve(0);
          img.src = src;
        });
        await Promise.all([...document.images].map((img) => img.decode().catch(() => {})));
        const images = [...document.images].map((img) => ({ src: img.currentSrc || img.src, width: img.naturalWidth }));
        const backgrounds = [];
        for (const el of document.querySelectorAll('*')) {
          for (const [, url] of getComputedStyle(el).backgroundImage.matchAll(/url\("?([^")]*)"?\)/g)) {
            if (!url.startsWith('data:')) backgrounds.push({ src: url, width: await load(url) });
          }
        }
        return { images, backgrounds };
      });

      const broken = [...pictures.images, ...pictures.backgrounds].filter((p) => !(p.width > 0));
      assert.deepEqual(broken, [], 'pictures that did not load');
      const shown = new Set(pictures.images.map((p) => path.basename(new URL(p.src).pathname, '.webp')));
      for (const design of designs) assert.ok(shown.has(design), `no picture of ${design} on the page`);
      assert.ok(pictures.backgrounds.some((p) => p.src.endsWith('/Bulutkus/assets/arkaplan.webp')),
        `the sky background is not the unpacked arkaplan.webp: ${JSON.stringify(pictures.backgrounds)}`);
      assert.deepEqual(problems, []);
      // Browser mode keeps the class in the browser's own storage.
      assert.equal(JSON.parse(await page.evaluate(() => localStorage.getItem('bulutkusState'))).className, '2-A');
    } finally {
      await browser.close();
    }
  });
});
