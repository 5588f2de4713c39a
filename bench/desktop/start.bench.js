// Start: from the exec of each program to what the teacher sees, read straight from the X server
// about once a millisecond (tests/desktop/screen_watch.c), so the same measure applies to any
// program that shows the page:
//   first frame  the window shows the page's own colour at two points of its content area;
//   page drawn   the page itself is there: that colour at both points and the setup panel's white
//                card at the centre.
// Chromium's app window on the browser edition's index.html shows nothing of the page before it
// draws it, so its two figures coincide.
// Our program and Chromium run interleaved, each with a fresh home or profile and, as on a desktop,
// a session bus of its own; one unmeasured warm-up run each first, so both find the libraries in
// the page cache.
//
// Usage: node bench/desktop/start.bench.js [--runs N] [--exe PATH] [--variant label:PATH[:NAME=value,...]]...
'use strict';

const { Display, Home, EXE, median, launchTimed, sleep } = require('./lib.js');
const { option, comparedPrograms, runInterleaved, printTable } = require('./report.js');

async function once(display, make) {
  const home = new Home();
  try {
    await home.bus();
    const program = await launchTimed(make(home));
    await sleep(300);
    await program.stop();
    return { firstFrame: program.firstFrameMs, drawn: program.startMs };
  } finally {
    await home.remove();
  }
}

const figures = (list) => [median(list).toFixed(0), Math.min(...list).toFixed(0), Math.max(...list).toFixed(0),
  list.map((v) => v.toFixed(0)).join(' ')];

async function main() {
  const runs = Number(option('--runs', 7));
  const exe = option('--exe', EXE);
  const display = await Display.start();
  const programs = comparedPrograms(display, exe);
  let results;
  try {
    for (const make of Object.values(programs)) await once(display, make);
    results = await runInterleaved(runs, programs, (make) => once(display, make),
      (r) => `first frame ${r.firstFrame} ms, page drawn ${r.drawn} ms`);
  } finally {
    await display.stop();
  }
  const of = (name, key) => results[name].map((r) => r[key]);
  printTable('Start: exec to the first frame in the page colour, and to the drawn page (ms)', [
    ['program', 'figure', 'median', 'min', 'max', 'runs'],
    ...Object.keys(results).flatMap((name) => [
      [name, 'first frame', ...figures(of(name, 'firstFrame'))],
      [name, 'page drawn', ...figures(of(name, 'drawn'))],
    ]),
  ]);
  const theirs = median(of('chromium', 'drawn'));
  for (const name of Object.keys(results).filter((n) => n !== 'chromium')) {
    console.log(`${name} / chromium: first frame ${(median(of(name, 'firstFrame')) / theirs).toFixed(2)}, ` +
      `page drawn ${(median(of(name, 'drawn')) / theirs).toFixed(2)} (goal ≤ 0.50)`);
  }
  console.log(JSON.stringify({ bench: 'start', exe, ms: results }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
