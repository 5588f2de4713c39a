// Idle: CPU time (user + system, /proc/PID/stat) used by all processes of each
// program while nothing happens: second by second for the first seconds after
// the page's first frame (a burst after load shows here), then over 10 s of
// idle setup panel and 10 s of idle play screen (the start button pressed,
// no student, so nothing flies). The page's frame loop runs all the time; the
// rest should be close to nothing. Our program against Chromium's app window
// on the browser edition's index.html.
//
// Usage: node bench/desktop/idle.bench.js [--runs N] [--exe PATH] [--variant label:PATH[:NAME=value,...]]...
'use strict';

const { Display, Home, EXE, median, launchTimed, programProcesses, processName,
  cpuTicks, TICKS_PER_SECOND, findColour, clickAt, activate, sleep } = require('./lib.js');
const { option, comparedPrograms, runInterleaved, printTable } = require('./report.js');

const WINDOW_S = 10;
const AFTER_LOAD_S = 8;

function ticksOf(pids) {
  return Object.fromEntries(pids.map((pid) => [pid, cpuTicks(pid)]));
}

// CPU seconds used by the program's processes between two samples; processes
// that started in between count from zero.
function used(before, after) {
  let ticks = 0;
  for (const [pid, value] of Object.entries(after)) ticks += value - (before[pid] || 0);
  return ticks / TICKS_PER_SECOND;
}

async function window(program, home, seconds) {
  const before = ticksOf(programProcesses(program.pid, home));
  await sleep(seconds * 1000);
  const pids = programProcesses(program.pid, home);
  const after = ticksOf(pids);
  const byName = {};
  for (const pid of pids) byName[processName(pid)] = (byName[processName(pid)] || 0) + used({ [pid]: before[pid] || 0 }, { [pid]: after[pid] });
  return { cpu: used(before, after), byName };
}

async function measure(display, make) {
  const home = new Home();
  const program = await launchTimed(make(home));
  try {
    const afterLoad = [];
    for (let s = 0; s < AFTER_LOAD_S; s++) afterLoad.push((await window(program, home, 1)).cpu);
    const setup = await window(program, home, WINDOW_S);
    // The start button is the page's only green one.
    const green = (r, g, b) => g > r + 60 && g > b + 30;
    const button = await findColour(display, green);
    if (!button) throw new Error('no start button on the screen');
    await activate(display, program.pid);
    await clickAt(display, button);
    await sleep(2000);
    // The play screen has green of its own (grass), so the button counts as
    // gone when the green area is no longer the button's size and place.
    const after = await findColour(display, green);
    if (after && Math.abs(after.x - button.x) + Math.abs(after.y - button.y) < 8
      && Math.abs(after.pixels - button.pixels) < button.pixels / 5) {
      throw new Error(`the play screen did not come (${program.name})`);
    }
    const play = await window(program, home, WINDOW_S);
    return { afterLoad, setup, play };
  } finally {
    await program.stop();
    home.remove();
  }
}

async function main() {
  const runs = Number(option('--runs', 3));
  const exe = option('--exe', EXE);
  const display = await Display.start();
  const programs = comparedPrograms(display, exe);
  let results;
  try {
    results = await runInterleaved(runs, programs, (make) => measure(display, make),
      (result) => `after load ${result.afterLoad.map((v) => v.toFixed(2)).join(' ')}; `
        + `setup ${result.setup.cpu.toFixed(2)} s, play ${result.play.cpu.toFixed(2)} s`);
  } finally {
    await display.stop();
  }
  const pct = (cpuSeconds) => `${((100 * cpuSeconds) / WINDOW_S).toFixed(1)}%`;
  const split = (w) => Object.entries(w.byName).filter(([, v]) => v > 0).map(([n, v]) => `${n} ${v.toFixed(2)}`).join(', ');
  printTable(`Idle: CPU seconds over ${WINDOW_S} s (share of one core), median of runs`, [
    ['program', 'setup panel', 'play screen', 'per process, last run (setup | play)'],
    ...Object.entries(results).map(([name, list]) => {
      const setup = median(list.map((r) => r.setup.cpu));
      const play = median(list.map((r) => r.play.cpu));
      return [name, `${setup.toFixed(2)} (${pct(setup)})`, `${play.toFixed(2)} (${pct(play)})`,
        `${split(list.at(-1).setup)} | ${split(list.at(-1).play)}`];
    }),
  ]);
  printTable('After load: CPU seconds in each of the first seconds after the first frame (median of runs)', [
    ['program', ...Array.from({ length: AFTER_LOAD_S }, (_, s) => `${s + 1}s`)],
    ...Object.entries(results).map(([name, list]) => [name,
      ...Array.from({ length: AFTER_LOAD_S }, (_, s) => median(list.map((r) => r.afterLoad[s])).toFixed(2))]),
  ]);
  console.log(JSON.stringify({ bench: 'idle', exe, results }));
}

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
