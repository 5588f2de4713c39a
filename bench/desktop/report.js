// Command-line options and plain-text tables for the desktop benchmarks.
'use strict';

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

// Every value of an option that may be given more than once.
function options(name) {
  const values = [];
  process.argv.forEach((arg, i) => {
    if (arg === name && i + 1 < process.argv.length) values.push(process.argv[i + 1]);
  });
  return values;
}

// "label:program[:NAME=value,...]": another build of ours, or ours with WebKit's
// own environment switches, measured beside the others in the same run.
function variants() {
  return options('--variant').map((text) => {
    const [label, exe, env = ''] = text.split(':');
    return { label, exe, env: Object.fromEntries(env.split(',').filter(Boolean).map((kv) => kv.split('='))) };
  });
}

// The programs one run compares, by name: ours, Chromium showing the browser edition, and each
// --variant; each makes the command that starts it in a fresh home.
function comparedPrograms(display, exe) {
  const { ourCommand, chromiumCommand } = require('./lib.js');
  const programs = {
    bulutkus: (home) => ourCommand(display, home, exe),
    chromium: (home) => chromiumCommand(display, home),
  };
  for (const variant of variants()) {
    programs[variant.label] = (home) => ourCommand(display, home, variant.exe, variant.env, variant.label);
  }
  return programs;
}

// Measures every program `runs` times, interleaved so the machine's load falls on all alike;
// `tell` turns one result into the progress line. Returns the results by program name.
async function runInterleaved(runs, programs, measure, tell) {
  const results = Object.fromEntries(Object.keys(programs).map((name) => [name, []]));
  for (let i = 0; i < runs; i++) {
    for (const [name, make] of Object.entries(programs)) {
      const result = await measure(make);
      results[name].push(result);
      process.stderr.write(`run ${i + 1} ${name}: ${tell(result)}\n`);
    }
  }
  return results;
}

function printTable(title, rows) {
  const widths = rows[0].map((_, c) => Math.max(...rows.map((row) => String(row[c]).length)));
  console.log(`\n${title}`);
  for (const row of rows) console.log(row.map((cell, c) => String(cell).padEnd(widths[c])).join('  '));
}

module.exports = { option, options, variants, comparedPrograms, runInterleaved, printTable };
