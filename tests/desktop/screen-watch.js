// What the screen shows at some points from a program's exec on (screen_watch.c, compiled once
// per process): the desktop tests check that a starting window is never white, and the start
// benchmark times the first frame with it.
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

let tool = null;

function watchTool() {
  if (!tool) {
    tool = path.join(os.tmpdir(), `bulutkus-screen-watch-${process.pid}`);
    execFileSync('cc', ['-O2', '-o', tool, path.join(__dirname, 'screen_watch.c'), '-lX11']);
    process.on('exit', () => fs.rmSync(tool, { force: true }));
  }
  return tool;
}

// The page's own background and sky colours are blue above red; white and grey are not.
const isPageColour = ([r, , b]) => b > r + 8 && b > 96;
const isWhite = ([r, g, b]) => r > 200 && g > 200 && b > 200 && b <= r + 8;

// Starts `command` ({ argv, env }) under the watcher, looking at `points` ([[x, y], ...]) for at
// most `duration` ms. `samples` fills as colours change: { ms, colours: [[r, g, b], ...] }.
// `when(test)` resolves with the first sample for which test(colours) holds (null if none came).
// `enough()` stops the watching (the program runs on); `stop()` sends SIGTERM to the program and
// waits for the watcher to end.
function watchScreen(command, points, { duration = 30000, onStderr = null } = {}) {
  const child = spawn(watchTool(), [String(duration), ...points.flat().map(String), '--', ...command.argv], {
    env: command.env, stdio: ['ignore', 'pipe', onStderr ? 'pipe' : 'ignore'],
  });
  if (onStderr) child.stderr.on('data', onStderr);
  const watch = { samples: [], pid: null };
  const waiting = [];
  const settle = () => {
    for (const w of waiting.splice(0)) {
      const hit = watch.samples.find((s) => w.test(s.colours));
      if (hit || watch.ended) w.resolve(hit || null);
      else waiting.push(w);
    }
  };
  let text = '';
  child.stdout.on('data', (chunk) => {
    text += chunk;
    let newline;
    while ((newline = text.indexOf('\n')) >= 0) {
      const line = text.slice(0, newline).trim();
      text = text.slice(newline + 1);
      if (line.startsWith('pid ')) watch.pid = Number(line.slice(4));
      else if (line === 'end') watch.ended = true;
      else if (line) {
        const numbers = line.split(' ').map(Number);
        const colours = [];
        for (let i = 1; i + 2 < numbers.length; i += 3) colours.push(numbers.slice(i, i + 3));
        watch.samples.push({ ms: numbers[0], colours });
      }
    }
    settle();
  });
  watch.exited = new Promise((resolve) => child.on('exit', () => {
    watch.ended = true;
    settle();
    resolve();
  }));
  watch.when = (test) => new Promise((resolve) => {
    waiting.push({ test, resolve });
    settle();
  });
  watch.enough = () => child.kill('SIGUSR1');
  watch.stop = async () => {
    child.kill('SIGTERM');
    await watch.exited;
  };
  return watch;
}

module.exports = { watchScreen, watchTool, isPageColour, isWhite };
