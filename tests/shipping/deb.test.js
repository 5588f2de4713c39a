// The Debian package: built by its one command, installed with apt, started from
// /usr/bin under a virtual display, then purged without leaving its files behind.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  dist, run, missingPrerequisite, tempDir, startOnVirtualDisplay, waitForFile, pngSize,
  readDesktopEntry, hicolorIcons,
} = require('./support');

const deb = path.join(dist, 'bulutkus_1.0.1_amd64.deb');
const skip = missingPrerequisite({
  root: true,
  commands: ['apt-get', 'dpkg-deb', 'dpkg-shlibdeps', 'lintian', 'xvfb-run', 'desktop-file-validate'],
});
const apt = (...args) => run('apt-get', ['-y', '-q', '-o', 'DPkg::Lock::Timeout=600', ...args], {
  env: { ...process.env, DEBIAN_FRONTEND: 'noninteractive' },
});
const installedStatus = () =>
  run('dpkg-query', ['-W', '-f=${db:Status-Status}', 'bulutkus'], { allowFailure: true }).stdout.trim();
const purgeIfInstalled = () => {
  if (!['', 'not-installed'].includes(installedStatus())) apt('purge', 'bulutkus');
};

describe('the Debian package', { skip }, () => {
  let unpacked;
  let packagedFiles;

  before(() => {
    run('bash', ['tools/package-deb.sh']); // fails on a lintian error
    unpacked = tempDir('deb');
    run('dpkg-deb', ['-x', deb, unpacked]);
    packagedFiles = run('dpkg-deb', ['-c', deb]).stdout.split('\n')
      .map((line) => line.split(/\s+/).slice(5).join(' ').replace(/^\./, ''))
      .filter((p) => p && !p.endsWith('/'));
  });
  after(() => {
    purgeIfInstalled();
    if (unpacked) fs.rmSync(unpacked, { recursive: true, force: true });
  });

  it('names itself, its architecture and what it needs to run', () => {
    const field = (name) => run('dpkg-deb', ['-f', deb, name]).stdout.trim();
    assert.equal(field('Package'), 'bulutkus');
    assert.equal(field('Version'), '1.0.1');
    assert.equal(field('Architecture'), 'amd64');
    const depends = field('Depends').split(/,\s*/).map((d) => d.split(' ')[0]);
    for (const needed of ['libwebkit2gtk-4.1-0', 'libgtk-3-0', 'libbrotli1', 'fonts-noto-color-emoji', 'fonts-liberation2',
      'libc6']) {
      assert.ok(depends.includes(needed), `Depends lacks ${needed}: ${depends.join(', ')}`);
    }
    assert.equal(new Set(depends).size, depends.length, `a package is named twice: ${depends}`);
  });

  it('holds the program, the menu entry, every icon size and the documents', () => {
    const expected = [
      '/usr/bin/bulutkus',
      '/usr/share/applications/bulutkus.desktop',
      '/usr/share/doc/bulutkus/copyright',
      '/usr/share/doc/bulutkus/changelog.gz',
      '/usr/share/man/man1/bulutkus.1.gz',
      ...hicolorIcons.map(([icon]) => `/usr/share/${icon}`),
    ];
    assert.deepEqual([...packagedFiles].sort(), expected.sort());
    assert.ok(fs.statSync(path.join(unpacked, 'usr/bin/bulutkus')).mode & 0o111, 'the program is not executable');
    for (const [icon, size] of hicolorIcons) {
      assert.equal(pngSize(path.join(unpacked, 'usr/share', icon)).join('x'), size, icon);
    }
  });

  it('has a valid Turkish menu entry in the Education category', () => {
    const file = path.join(unpacked, 'usr/share/applications/bulutkus.desktop');
    run('desktop-file-validate', [file]);
    const entry = readDesktopEntry(file);
    assert.equal(entry.Name, 'Bulutkuş');
    assert.equal(entry.Exec, 'bulutkus');
    assert.equal(entry.Icon, 'bulutkus');
    assert.equal(entry.Categories, 'Education;');
    assert.match(entry.Comment, /[çğıöşü]/i, 'the comment should be Turkish');
  });

  it('installs with apt, starts from /usr/bin and writes its first state file, then purges cleanly', async () => {
    purgeIfInstalled(); // a run that stopped half-way may have left it installed
    apt('install', deb);
    assert.equal(installedStatus(), 'installed');
    for (const file of packagedFiles) assert.ok(fs.existsSync(file), `${file} was not installed`);

    const home = tempDir('deb-home');
    const dataHome = path.join(home, 'veri');
    try {
      const program = startOnVirtualDisplay('/usr/bin/bulutkus', {
        env: { HOME: home, XDG_DATA_HOME: dataHome, XDG_CONFIG_HOME: path.join(home, 'ayar'), XDG_CACHE_HOME: path.join(home, 'onbellek') },
      });
      try {
        const text = await waitForFile(path.join(dataHome, 'com.bulutkus.app', 'sinif-durumu.json'), program);
        assert.deepEqual(JSON.parse(text), { className: '1-H', students: [] });
      } finally {
        await program.stop();
      }
    } finally {
      fs.rmSync(home, { recursive: true, force: true });
    }

    apt('purge', 'bulutkus');
    assert.equal(['', 'not-installed'].includes(installedStatus()), true);
    const left = packagedFiles.filter((file) => fs.existsSync(file));
    assert.deepEqual(left, [], 'files left after purging');
    assert.equal(fs.existsSync('/usr/share/doc/bulutkus'), false);
  });
});
