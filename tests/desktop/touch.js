// Fingers on the real program's web view (touch_shim.c, preloaded into the program): the
// virtual display has no touch screen of its own.
//
//   const fingers = await Fingers.make();            // then openDesktop({ ..., env: fingers.env })
//   await fingers.touch(100, [x, y, x, y]);          // a tap: one finger down and up in 100 ms
//   await fingers.touch(400, [x1, y1, x1b, y1b], [x2, y2, x2b, y2b]);  // two fingers moving together
//   await fingers.touch(100, { emulating: true }, [x, y, x, y]);  // the first finger marked as
//                                                    // emulating the pointer, as X11 delivers a touch
//                                                    // screen's first finger
//   await fingers.touchpadPinch(400, 3, x, y);       // a touchpad pinch growing to 3
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { run } = require('./harness');

class Fingers {
  static async make() {
    const fingers = new Fingers();
    fingers.folder = fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-touch-'));
    fingers.library = path.join(fingers.folder, 'touch_shim.so');
    fingers.fifo = path.join(fingers.folder, 'komut');
    const { stdout: flags } = await run('pkg-config', ['--cflags', '--libs', 'gtk+-3.0'], { encoding: 'utf8' });
    await run('cc', ['-shared', '-fPIC', '-O2', '-o', fingers.library, path.join(__dirname, 'touch_shim.c'),
      ...flags.trim().split(/\s+/)]);
    await run('mkfifo', [fingers.fifo, `${fingers.fifo}.done`]);
    fingers.env = { LD_PRELOAD: fingers.library, BULUTKUS_TOUCH_FIFO: fingers.fifo };
    return fingers;
  }

  // Every finger ([fromX, fromY, toX, toY]) down together, moved over `ms`, and up together.
  touch(ms, ...fingers) {
    const emulating = !Array.isArray(fingers[0]) && fingers.shift().emulating;
    return this.command(`${emulating ? 'touch-emulating' : 'touch'} ${Math.round(ms)} ${
      fingers.flat().map((v) => v.toFixed(1)).join(' ')}`);
  }

  touchpadPinch(ms, scale, x, y) {
    return this.command(`pinch-touchpad ${Math.round(ms)} ${scale} ${x} ${y}`);
  }

  async command(line) {
    if (!this.commands) {
      this.commands = fs.openSync(this.fifo, 'w');
      this.replies = fs.createReadStream(`${this.fifo}.done`, { encoding: 'utf8' });
      this.lines = [];
      this.waiting = [];
      let text = '';
      this.replies.on('data', (chunk) => {
        text += chunk;
        let newline;
        while ((newline = text.indexOf('\n')) >= 0) {
          const line = text.slice(0, newline);
          text = text.slice(newline + 1);
          const waiter = this.waiting.shift();
          if (waiter) waiter(line);
        }
      });
    }
    const done = new Promise((resolve) => this.waiting.push(resolve));
    fs.writeSync(this.commands, `${line}\n`);
    const answer = await done;
    if (answer !== 'done') throw new Error(`${line}: ${answer}`);
  }

  close() {
    if (this.commands !== undefined) fs.closeSync(this.commands);
    this.replies?.destroy();
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

module.exports = { Fingers };
