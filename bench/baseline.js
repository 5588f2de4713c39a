// The baseline the photo benchmarks compare against: the page and the desktop program as they
// were while every photo was stored whole (the last revision before photos were made small).
// Both are made from that revision with git into a temporary folder once and reused by later runs.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const ROOT = path.resolve(__dirname, '..');
const WHOLE_PHOTOS_REVISION = '801c21a';

function folderOf(revision) {
  return path.join(os.tmpdir(), `bulutkus-baseline-${revision}`);
}

// The sources of the revision, unpacked once.
function sources(revision) {
  const folder = path.join(folderOf(revision), 'src');
  if (!fs.existsSync(path.join(folder, 'page', 'index.html'))) {
    fs.mkdirSync(folder, { recursive: true });
    const archive = execFileSync('git', ['-C', ROOT, 'archive', '--format=tar', revision], { maxBuffer: 1 << 30 });
    execFileSync('tar', ['-x', '-C', folder], { input: archive, maxBuffer: 1 << 30 });
  }
  return folder;
}

// file:// address of the revision's page, beside the pictures it shows.
function baselinePageUrl(revision = WHOLE_PHOTOS_REVISION) {
  return `file://${path.join(sources(revision), 'page', 'index.html')}`;
}

// The revision's desktop program, built once in release mode (a few minutes the first time).
function baselineExe(revision = WHOLE_PHOTOS_REVISION) {
  const src = sources(revision);
  const build = path.join(folderOf(revision), 'build');
  const exe = path.join(build, 'bulutkus');
  if (!fs.existsSync(exe)) {
    process.stderr.write(`building the baseline program of ${revision} in ${build}\n`);
    execFileSync('cmake', ['-S', src, '-B', build, '-DCMAKE_BUILD_TYPE=Release', '-DBULUTKUS_TESTS=OFF',
      '-DBULUTKUS_BENCH=OFF'], { stdio: ['ignore', 'ignore', 'inherit'] });
    execFileSync('cmake', ['--build', build, '--target', 'bulutkus', '-j', String(os.cpus().length)],
      { stdio: ['ignore', 'ignore', 'inherit'] });
  }
  return exe;
}

module.exports = { WHOLE_PHOTOS_REVISION, baselinePageUrl, baselineExe };
