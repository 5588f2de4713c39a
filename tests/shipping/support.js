// Helpers for the shipping tests: running the packaging commands, starting an installed
// program under a virtual display, and comparing what a folder holds before and after.
'use strict';

const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const repoRoot = path.resolve(__dirname, '..', '..');

// useradd, runuser and friends live in the sbin folders, which a plain PATH may leave out.
for (const dir of ['/usr/sbin', '/sbin']) {
  if (!process.env.PATH.split(':').includes(dir)) process.env.PATH += `:${dir}`;
}
const dist = path.join(repoRoot, 'dist');

// Runs a command to its end; a non-zero exit throws with everything it printed.
function run(cmd, args, options = {}) {
  const result = spawnSync(cmd, args, {
    cwd: repoRoot,
    encoding: 'utf8',
    maxBuffer: 64 * 1024 * 1024,
    ...options,
  });
  if (result.error) throw result.error;
  if (result.status !== 0 && !options.allowFailure) {
    throw new Error(`${cmd} ${args.join(' ')} exited with ${result.status}\n` +
      `--- stdout\n${result.stdout}\n--- stderr\n${result.stderr}`);
  }
  return result;
}

function hasCommand(name) {
  return spawnSync('sh', ['-c', `command -v ${name}`], { stdio: 'ignore' }).status === 0;
}

// Why a test cannot run here, or false when it can.
function missingPrerequisite({ root = false, commands = [] } = {}) {
  if (root && process.getuid() !== 0) return 'needs root (installs packages and creates a user)';
  const missing = commands.filter((c) => !hasCommand(c));
  return missing.length ? `missing commands: ${missing.join(', ')} (bash tools/setup.sh installs them)` : false;
}

function tempDir(label) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `bulutkus-${label}-`));
}

// Starts `program` on its own virtual display, as `user` when given, with exactly the
// environment `env` (plus PATH). Returns a handle whose stop() ends the whole process group.
function startOnVirtualDisplay(program, { env, user }) {
  const environment = { PATH: '/usr/local/bin:/usr/bin:/bin', NO_AT_BRIDGE: '1', ...env };
  const command = ['xvfb-run', '-a', '-s', '-screen 0 1600x1000x24', program];
  const argv = user
    ? ['runuser', '-u', user, '--', 'env', '-i', ...Object.entries(environment).map(([k, v]) => `${k}=${v}`), ...command]
    : command;
  const child = spawn(argv[0], argv.slice(1), {
    env: user ? { PATH: '/usr/sbin:/usr/bin:/sbin:/bin' } : environment,
    detached: true,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  child.stdout.on('data', (d) => { output += d; });
  child.stderr.on('data', (d) => { output += d; });
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return {
    output: () => output,
    exited,
    async stop() {
      if (child.exitCode !== null || child.signalCode !== null) return;
      try { process.kill(-child.pid, 'SIGTERM'); } catch { return; }
      const timer = setTimeout(() => { try { process.kill(-child.pid, 'SIGKILL'); } catch { /* gone */ } }, 5000);
      await exited;
      clearTimeout(timer);
    },
  };
}

// Waits until `file` exists and is not empty, or the program ends, or time runs out.
async function waitForFile(file, program, timeoutMs = 90000) {
  let ended = false;
  program.exited.then(() => { ended = true; });
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    try {
      if (fs.statSync(file).size > 0) return fs.readFileSync(file, 'utf8');
    } catch { /* not there yet */ }
    if (ended) throw new Error(`the program ended before writing ${file}:\n${program.output()}`);
    await new Promise((r) => setTimeout(r, 250));
  }
  throw new Error(`${file} did not appear within ${timeoutMs} ms:\n${program.output()}`);
}

// Every file and folder below `dir`, as sorted paths relative to it.
function listTree(dir) {
  const found = [];
  (function walk(sub) {
    for (const entry of fs.readdirSync(path.join(dir, sub), { withFileTypes: true })) {
      const rel = path.join(sub, entry.name);
      found.push(entry.isDirectory() ? `${rel}/` : rel);
      if (entry.isDirectory()) walk(rel);
    }
  })('');
  return found.sort();
}

// Width and height from a PNG file's header.
function pngSize(file) {
  const head = fs.readFileSync(file).subarray(0, 24);
  if (head.toString('latin1', 1, 4) !== 'PNG') throw new Error(`${file} is not a PNG`);
  return [head.readUInt32BE(16), head.readUInt32BE(20)];
}

// The keys and values of a desktop entry's [Desktop Entry] group.
function readDesktopEntry(file) {
  const entry = {};
  let inGroup = false;
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line.startsWith('[')) inGroup = line === '[Desktop Entry]';
    else if (inGroup && line.includes('=')) {
      const at = line.indexOf('=');
      entry[line.slice(0, at)] = line.slice(at + 1);
    }
  }
  return entry;
}

const iconSizes = ['16x16', '24x24', '32x32', '48x48', '64x64', '128x128', '256x256'];

// Where each icon goes in a hicolor theme, with the pixel size the file must have.
const hicolorIcons = [
  ...iconSizes.map((size) => [`icons/hicolor/${size}/apps/bulutkus.png`, size]),
  ['icons/hicolor/128x128@2/apps/bulutkus.png', '256x256'],
];

module.exports = {
  repoRoot, dist, run, hasCommand, missingPrerequisite, tempDir, startOnVirtualDisplay,
  waitForFile, listTree, pngSize, readDesktopEntry, hicolorIcons,
};
