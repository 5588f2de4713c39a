'use strict';
// Speed and memory of the play screen, in headless Chromium (software rendering, CPU only).
//
//   node bench/page/play.bench.js            both parts
//   node bench/page/play.bench.js flight     only the flight part
//   node bench/page/play.bench.js return     only the return part
//
// Flight: 64 balloons fly for 10 s at 1280 × 800 after their climb. A trace of the renderer's main
// thread gives the frames drawn, the layouts and style recalculations per frame (layouts also from
// the DevTools performance metrics) and the script per frame: the median thread CPU and wall time
// of the frame callback. Goal: 0 layouts per frame, at most 1 ms of script per frame.
//
// Return: a class of 40 students whose photos start as 2400 × 1800 phone JPEGs of about 2.4 MB
// (made with ImageMagick's convert into the temporary folder on the first run and reused), imported
// through the page's file input as a teacher would, then the play screen started. One balloon after
// another is launched and brought back by a double-click, in rounds of three kinds taken in turn in
// the same page: the return as the page makes it (the waiting area updated in place), the same
// return through the full rebuild (put in place for that round only), and the same span without a
// return. A trace of the renderer's main thread gives the work of each round: the tasks from the
// double-click until two frames later; reported as medians of thread CPU and wall time, with the JS heap and
// the renderer's memory on the play screen before and after the returns (after a garbage
// collection). It runs in a fresh browser for each of three: the same class without photos
// (reference), the page as it was while photos were stored whole (the baseline, see
// bench/baseline.js) and the page as it is. Goals: at most 16 ms per return in place at the median; the
// renderer's memory on the play screen at most half the baseline's.
const fs = require('node:fs');
const path = require('node:path');
const os = require('node:os');
// The page tests' Chromium and page address serve here too.
const { launchBrowser, PAGE_URL } = require('../../tests/page/helpers/browser');
const { phoneClassroom } = require('../desktop/big-class.js');
const { WHOLE_PHOTOS_REVISION, baselinePageUrl } = require('../baseline.js');

const VIEWPORT = { width: 1280, height: 800 };

const median = list => {
  const s = [...list].sort((a, b) => a - b);
  const m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};
const fmt = (x, digits = 2) => x.toFixed(digits);
const mib = bytes => fmt(bytes / 1048576, 1) + ' MiB';

async function openPlayPage(browser, url = PAGE_URL) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const page = await context.newPage();
  page.on('pageerror', e => console.error('page error:', e.message));
  page.on('dialog', d => d.accept());
  await page.goto(url);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  return { context, page, cdp };
}

async function metrics(cdp) {
  const { metrics: list } = await cdp.send('Performance.getMetrics');
  return Object.fromEntries(list.map(m => [m.name, m.value]));
}

// Puts a class into the page and shows the play screen as the start button would.
async function showClass(page, students) {
  await page.evaluate(list => {
    state.students = list;
    document.getElementById('setup').classList.add('hidden');
    renderWaiting();
  }, students);
}

async function benchFlight(browser) {
  const { context, page, cdp } = await openPlayPage(browser);
  const students = Array.from({ length: 64 }, (_, i) => ({
    id: 'f' + i, name: 'Öğrenci ' + (i + 1), photo: '', balloon: 'balon' + [1, 2, 10, 11, 12, 13][i % 6],
  }));
  await showClass(page, students);
  await page.evaluate(() => {
    for (const node of [...document.querySelectorAll('#waiting .balloon')]) node.click();
  });
  await page.waitForTimeout(3500); // past every climb timer
  const before = await metrics(cdp);
  const { events } = await traceMainThread(browser, page, () => page.waitForTimeout(10000));
  const after = await metrics(cdp);
  const flying = await page.evaluate(() => state.motion.size);
  await context.close();

  const frames = events.filter(e => e.ph === 'X' && e.name === 'FireAnimationFrame');
  const count = name => events.filter(e => e.ph === 'X' && e.name === name).length;
  const tasks = topLevelTasks(events);
  return {
    flying,
    frames: frames.length,
    layoutsPerFrame: count('Layout') / frames.length,
    metricLayoutsPerFrame: (after.LayoutCount - before.LayoutCount) / frames.length,
    styleRecalcsPerFrame: count('UpdateLayoutTree') / frames.length,
    scriptCpuMs: median(frames.map(e => (e.tdur || 0) / 1000)),
    scriptWallMs: median(frames.map(e => e.dur / 1000)),
    mainCpuMsPerFrame: tasks.reduce((sum, e) => sum + (e.tdur || 0), 0) / 1000 / frames.length,
  };
}

// The phone-photo class as a class file, and the same class without photos, in a temporary folder.
function classFiles() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-play-'));
  const classroom = phoneClassroom(40);
  const photos = path.join(folder, 'fotografli.sinif');
  const plain = path.join(folder, 'fotografsiz.sinif');
  fs.writeFileSync(photos, JSON.stringify(classroom));
  fs.writeFileSync(plain, JSON.stringify({ ...classroom, students: classroom.students.map(s => ({ ...s, photo: '' })) }));
  const sizes = classroom.students.map(s => Math.round((s.photo.length - 23) * 3 / 4));
  return { folder, photos, plain, sizes };
}

// Memory of the renderer process that holds the page (the largest one) and of the GPU process.
async function processMemory(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  const read = pid => {
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      const rss = Number(/VmRSS:\s+(\d+)/.exec(status)[1]) * 1024;
      let pss = NaN;
      try {
        pss = Number(/Pss:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8'))[1]) * 1024;
      } catch (e) { /* no smaps_rollup */ }
      return { rss, pss };
    } catch (e) {
      return { rss: 0, pss: NaN };
    }
  };
  const of = type => processInfo.filter(p => p.type === type).map(p => read(p.id))
    .sort((a, b) => b.rss - a.rss)[0] || { rss: 0, pss: NaN };
  return { renderer: of('renderer'), gpu: of('GPU') };
}

// Trace of the page while fn runs; gives the events of the renderer's main thread.
const TRACE_CATEGORIES = ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline',
  'blink.user_timing'];
async function traceMainThread(browser, page, fn) {
  await browser.startTracing(page, { categories: TRACE_CATEGORIES });
  await fn();
  const { traceEvents } = JSON.parse((await browser.stopTracing()).toString());
  const mains = traceEvents.filter(e => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain');
  const busiest = mains.map(t => traceEvents.filter(e => e.pid === t.pid && e.tid === t.tid))
    .sort((a, b) => b.length - a.length)[0];
  const marks = traceEvents.filter(e => e.cat === 'blink.user_timing');
  return { events: busiest, marks };
}

const isTask = e => e.ph === 'X' && (e.name === 'ThreadControllerImpl::RunTask' || e.name === 'RunTask');

// The tasks of the main thread, each once: a task event that lies inside another (the trace
// nests one name of a task inside the other) is part of that one, not work of its own.
function topLevelTasks(events) {
  const tasks = events.filter(isTask).sort((a, b) => a.ts - b.ts || b.dur - a.dur);
  const top = [];
  for (const e of tasks) {
    const last = top[top.length - 1];
    if (!last || e.ts >= last.ts + last.dur) top.push(e);
  }
  return top;
}

// Main-thread work of the tasks that overlap the span between two marks (the first of them holds
// the mark itself): wall time and thread CPU time.
function workBetween(events, marks, from, to) {
  const at = name => marks.find(m => m.name === name).ts;
  const [t0, t1] = [at(from), at(to)];
  const tasks = topLevelTasks(events).filter(e => e.ts + e.dur >= t0 && e.ts <= t1);
  return {
    wallMs: tasks.reduce((sum, e) => sum + (e.dur || 0), 0) / 1000,
    cpuMs: tasks.reduce((sum, e) => sum + (e.tdur || 0), 0) / 1000,
  };
}

// The three kinds of round, interleaved in one page: a return as the page makes it (in place),
// the same return with the full rebuild put in place for that round only, and the same span
// without a return. A page that always rebuilds makes the first two alike.
const ROUND_KINDS = ['inPlace', 'rebuild', 'idle'];

async function benchReturn(browser, url, classFile, rounds) {
  const { context, page, cdp } = await openPlayPage(browser, url);
  await page.setInputFiles('#importFile', classFile);
  await page.waitForFunction(() => document.getElementById('counter').textContent === '40 öğrenci', null,
    { timeout: 600000, polling: 200 });
  await page.click('#startBtn');
  // Every photo shown and decoded before anything is measured.
  await page.waitForFunction(() => {
    const imgs = [...document.querySelectorAll('#waiting .avatarPhoto')];
    return imgs.every(img => img.getAttribute('src') && img.complete);
  }, null, { timeout: 600000, polling: 100 });
  // Past the page's own idle work (the photo worker ends two seconds after its last photo).
  await page.waitForTimeout(5000);
  await cdp.send('HeapProfiler.collectGarbage');
  await page.waitForTimeout(500);
  const memoryBefore = await processMemory(browser);

  // One round: launch the first waiting balloon, then, between two marks, bring it back by a
  // double-click (or not, for the idle round) and let two frames pass.
  const round = (mark, kind) => page.evaluate(async ([mark, kind]) => {
    document.querySelector('#waiting .balloon').click();
    await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
    const asDrawn = window.classAsDrawn;
    if (kind === 'rebuild') window.classAsDrawn = () => false;
    performance.mark('start' + mark);
    const t0 = performance.now();
    if (kind !== 'idle') document.querySelector('.flying').dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    void document.getElementById('waiting').offsetHeight; // style and layout of the return
    const ms = performance.now() - t0;
    await new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)));
    performance.mark('end' + mark);
    window.classAsDrawn = asDrawn;
    return ms;
  }, [mark, kind]).then(async ms => {
    // Outside the span, in a task of its own: bring the balloon of the idle round back.
    if (kind === 'idle') await page.evaluate(() => resetFlights());
    return ms;
  });

  const syncMs = Object.fromEntries(ROUND_KINDS.map(kind => [kind, []]));
  const { events, marks } = await traceMainThread(browser, page, async () => {
    for (let k = 0; k < rounds; k++) {
      for (const kind of ROUND_KINDS) syncMs[kind].push(await round(kind + k, kind));
    }
  });
  const work = Object.fromEntries(ROUND_KINDS.map(kind => [kind,
    Array.from({ length: rounds }, (_, k) => workBetween(events, marks, 'start' + kind + k, 'end' + kind + k))]));

  await cdp.send('HeapProfiler.collectGarbage');
  await page.waitForTimeout(500);
  const heap = await cdp.send('Runtime.getHeapUsage');
  const memory = await processMemory(browser);
  await context.close();
  const med = (list, key) => median(list.map(r => r[key]));
  const figures = kind => ({
    cpuMs: med(work[kind], 'cpuMs'), wallMs: med(work[kind], 'wallMs'), syncMs: median(syncMs[kind]),
  });
  return {
    rounds,
    inPlace: figures('inPlace'),
    rebuild: figures('rebuild'),
    idle: figures('idle'),
    jsHeapUsed: heap.usedSize,
    jsHeapTotal: heap.totalSize,
    renderer: memory.renderer,
    rendererBefore: memoryBefore.renderer,
    gpu: memory.gpu,
  };
}

async function main() {
  const which = process.argv[2] || 'all';
  if (which === 'all' || which === 'flight') {
    const browser = await launchBrowser();
    const f = await benchFlight(browser);
    await browser.close();
    console.log(`flight: ${f.flying} balloons, ${f.frames} frames traced in 10 s`);
    console.log(`  layouts per frame ${fmt(f.layoutsPerFrame, 3)} (performance metrics: ` +
      `${fmt(f.metricLayoutsPerFrame, 3)}); style recalculations per frame ${fmt(f.styleRecalcsPerFrame, 3)}`);
    console.log(`  script per frame (the frame callback, median): ${fmt(f.scriptCpuMs, 3)} ms CPU, ` +
      `${fmt(f.scriptWallMs, 3)} ms wall; all main-thread work ${fmt(f.mainCpuMsPerFrame, 3)} ms CPU per frame`);
  }
  if (which === 'all' || which === 'return') {
    const files = classFiles();
    const { sizes } = files;
    console.log(`return: 40 phone photos of 2400 × 1800, ${mib(median(sizes))} each at the median ` +
      `(${mib(sizes.reduce((a, b) => a + b))} in all), imported from a class file`);
    const variants = [['no photos (reference)', PAGE_URL, files.plain, 15],
      [`whole photos (${WHOLE_PHOTOS_REVISION})`, baselinePageUrl(), files.photos, 15],
      ['small photos (bulutkus)', PAGE_URL, files.photos, 15]];
    const memory = {};
    try {
      for (const [label, url, file, rounds] of variants) {
        const browser = await launchBrowser();
        const r = await benchReturn(browser, url, file, rounds);
        await browser.close();
        memory[label] = r.rendererBefore;
        console.log(`  ${label}, ${r.rounds} rounds of each kind, medians of main-thread work per return and its two frames:`);
        const line = (name, f, sync) => console.log(`    ${name.padEnd(20)} ${fmt(f.cpuMs, 1)} ms CPU (${fmt(f.wallMs, 1)} ms wall)` +
          (sync ? `; return + style + layout ${fmt(f.syncMs, 1)} ms wall` : ''));
        line('return in place', r.inPlace, true);
        line('return + rebuild', r.rebuild, true);
        line('no return (idle)', r.idle, false);
        console.log(`    renderer on the play screen: RSS ${mib(r.rendererBefore.rss)} (PSS ${mib(r.rendererBefore.pss)}); ` +
          `after the returns RSS ${mib(r.renderer.rss)} (PSS ${mib(r.renderer.pss)}); JS heap ${mib(r.jsHeapUsed)} ` +
          `used of ${mib(r.jsHeapTotal)}; GPU process RSS ${mib(r.gpu.rss)}`);
      }
    } finally {
      fs.rmSync(files.folder, { recursive: true, force: true });
    }
    const [, whole, small] = Object.values(memory);
    console.log(`  renderer memory on the play screen, small photos / whole photos: RSS ${fmt(small.rss / whole.rss)}, ` +
      `PSS ${fmt(small.pss / whole.pss)} (goal ≤ 0.5)`);
  }
}

main().catch(e => {
  console.error(e);
  process.exit(1);
});
