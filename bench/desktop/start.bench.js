// Start: time from the exec of each program to the first frame of the page on
// the screen (the page's sky at two points of the content area, read straight
// from the X server about once a millisecond by first_paint.c). The page draws
// its first frame right after its first animation-frame callback, so this is
// the first animation frame as the teacher sees it.
// Our program and Chromium's app window on the browser edition's index.html run
// interleaved, each with a fresh home or profile; one unmeasured warm-up run
// each first, so both find the libraries in the page cache.
//
// Usage: node bench/desktop/start.bench.js [--runs N] [--exe PATH] [--variant label:PATH[:NAME=value,...]]...
'use strict';

const { Display, Home, EXE, median, launchTimed, sleep } = require('./lib.js');
const { option, comparedPrograms, runInterleaved, printTable } = require('./report.js');

async function once(display, make) {
  const home = new Home();
  try {
    const program = await launchTimed(make(home));
    await sleep(300);
    await program.stop();
    return program.startMs;
  } finally {
    home.remove();
  }
}

async function main() {
  const runs = Number(option('--runs', 7));
  const exe = option('--exe', EXE);
  const display = await Display.start();
  const programs = comparedPrograms(display, exe);
  let times;
  try {
    for (const make of Object.values(programs)) await once(display, make);
    times = await runInterleaved(runs, programs, (make) => once(display, make), (ms) => `${ms} ms`);
  } finally {
    await display.stop();
  }
  const ours = median(times.bulutkus);
  const theirs = median(times.chromium);
  printTable('Start: exec to the first frame of the page (ms)', [
    ['program', 'median', 'min', 'max', 'runs'],
    ...Object.entries(times).map(([name, list]) => [name, median(list).toFixed(0), Math.min(...list).toFixed(0),
      Math.max(...list).toFixed(0), list.map((v) => v.toFixed(0)).join(' ')]),
  ]);
  for (const name of Object.keys(times).filter((n) => n !== 'chromium')) {
    console.log(`${name} / chromium = ${(median(times[name]) / theirs).toFixed(2)} (goal ≤ 0.50)`);
  }
  console.log(JSON.stringify({ bench: 'start', exe, ms: times, ratio: ours / theirs }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
