// Memory: the sum of Pss (/proc/PID/smaps_rollup) over all processes of each
// program at idle with the setup panel shown: our program with its WebKit
// network and web processes, against Chromium's app window on the browser
// edition's index.html with all its processes. Pss shares each shared page
// among the processes mapping it, so the sum counts every page once; since
// other programs on the machine mapping the same libraries lower it, the sum of
// private memory (USS) is given too.
//
// Usage: node bench/desktop/memory.bench.js [--runs N] [--settle SECONDS] [--exe PATH]
//        [--variant label:PATH[:NAME=value,...]]...
'use strict';

const { Display, Home, EXE, median, launchTimed, programProcesses, processName, pss,
  uss, sleep } = require('./lib.js');
const { option, comparedPrograms, runInterleaved, printTable } = require('./report.js');

async function measure(make, settleMs) {
  const home = new Home();
  const program = await launchTimed(make(home));
  try {
    await sleep(settleMs);
    const pids = programProcesses(program.pid, home);
    const parts = pids.map((pid) => ({ name: processName(pid), kib: pss(pid) }));
    return { total: parts.reduce((sum, p) => sum + p.kib, 0), private: pids.reduce((sum, pid) => sum + uss(pid), 0),
      parts };
  } finally {
    await program.stop();
    home.remove();
  }
}

async function main() {
  const runs = Number(option('--runs', 3));
  const settleMs = Number(option('--settle', 8)) * 1000;
  const exe = option('--exe', EXE);
  const display = await Display.start();
  const programs = comparedPrograms(display, exe);
  let results;
  try {
    results = await runInterleaved(runs, programs, (make) => measure(make, settleMs),
      (result) => `${(result.total / 1024).toFixed(1)} MiB`);
  } finally {
    await display.stop();
  }
  const mib = (kib) => (kib / 1024).toFixed(1);
  const totals = Object.fromEntries(Object.entries(results).map(([name, list]) => [name, list.map((r) => r.total)]));
  printTable('Memory: Pss of all processes at idle on the setup panel (MiB)', [
    ['program', 'median', 'USS median', 'runs', 'processes (last run)'],
    ...Object.entries(results).map(([name, list]) => [name, mib(median(totals[name])),
      mib(median(list.map((r) => r.private))),
      totals[name].map(mib).join(' '), list.at(-1).parts.map((p) => `${p.name} ${mib(p.kib)}`).join(', ')]),
  ]);
  const theirs = median(totals.chromium);
  for (const name of Object.keys(totals).filter((n) => n !== 'chromium')) {
    console.log(`${name} / chromium = ${(median(totals[name]) / theirs).toFixed(2)} (goal ≤ 0.50)`);
  }
  const privates = Object.fromEntries(Object.entries(results).map(([name, list]) => [name, list.map((r) => r.private)]));
  console.log(JSON.stringify({ bench: 'memory', exe, kib: totals, privateKib: privates }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
