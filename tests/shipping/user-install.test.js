// The per-user installer, run by an ordinary user made for the test: it puts the program,
// its menu entry and icons under ~/.local, the program starts from ~/.local/bin, and the
// uninstaller takes away exactly what the installer put there.
'use strict';

const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const {
  dist, run, missingPrerequisite, tempDir, startOnVirtualDisplay, waitForFile, listTree,
  pngSize, readDesktopEntry, hicolorIcons,
} = require('./support');

const user = 'bulutkus-deneme';
const skip = missingPrerequisite({
  root: true,
  commands: ['useradd', 'userdel', 'runuser', 'xvfb-run', 'gcc', 'readelf', 'desktop-file-validate'],
});

describe('the per-user installation', { skip }, () => {
  let home;
  let installer;

  const asUser = (...args) => run('runuser', ['-u', user, '--', 'env', '-i', `HOME=${home}`,
    'PATH=/usr/bin:/bin', 'LANG=C.UTF-8', ...args], { allowFailure: true });
  const giveToUser = (file) => run('chown', [`${user}:${user}`, file]);
  const removeUser = () => run('userdel', ['-r', '-f', user], { allowFailure: true });
  const tree = () => listTree(home);

  before(() => {
    run('bash', ['tools/package-user.sh']);
    removeUser(); // left over from a run that stopped half-way
    // An ordinary home under /home: a temporary folder might be mounted without exec rights.
    run('useradd', ['-m', '-s', '/bin/bash', user]);
    home = run('getent', ['passwd', user]).stdout.split(':')[5];
    installer = path.join(home, 'bulutkus-kullanici-kurulumu.sh');
    fs.copyFileSync(path.join(dist, 'bulutkus-kullanici-kurulumu.sh'), installer);
    giveToUser(installer);
  });
  after(() => {
    removeUser();
  });

  describe('refuses to install, and writes nothing,', () => {
    // An installer around a stand-in program that needs a library no computer has.
    function installerNeedingMissingLibrary() {
      const work = tempDir('eksik');
      fs.writeFileSync(path.join(work, 'yok.c'), 'int bulutkus_yok(void) { return 0; }\n');
      fs.writeFileSync(path.join(work, 'main.c'), 'int bulutkus_yok(void);\nint main(void) { return bulutkus_yok(); }\n');
      run('gcc', ['-shared', '-fPIC', '-Wl,-soname,libbulutkus-yok.so.1', '-o', path.join(work, 'libbulutkus-yok.so.1'), path.join(work, 'yok.c')]);
      const stage = path.join(work, 'root');
      fs.mkdirSync(path.join(stage, 'bin'), { recursive: true });
      fs.cpSync(path.join(dist, 'kullanici/root/share'), path.join(stage, 'share'), { recursive: true });
      run('gcc', ['-o', path.join(stage, 'bin/bulutkus'), path.join(work, 'main.c'), `-L${work}`, '-l:libbulutkus-yok.so.1']);
      fs.rmSync(path.join(work, 'libbulutkus-yok.so.1'));
      const out = path.join(home, 'eksik-kurulum.sh');
      run('bash', ['packaging/make-user-installer.sh', stage, '1.0.1', out]);
      giveToUser(out);
      fs.rmSync(work, { recursive: true, force: true });
      return out;
    }

    const cases = [
      {
        name: 'when a system library is missing, naming it',
        prepare: installerNeedingMissingLibrary,
        message: /kitaplıkları eksik:[\s\S]*libbulutkus-yok\.so\.1[\s\S]*Hiçbir dosya kurulmadı/,
      },
      {
        name: 'when another program of the same name is in ~/.local/bin, keeping it',
        prepare: () => {
          asUser('mkdir', '-p', path.join(home, '.local/bin'));
          asUser('sh', '-c', `echo başka > "${home}/.local/bin/bulutkus"`);
          return installer;
        },
        message: /\.local\/bin\/bulutkus zaten var/,
        cleanUp: () => fs.rmSync(path.join(home, '.local'), { recursive: true }),
      },
    ];
    for (const { name, prepare, message, cleanUp } of cases) {
      it(name, () => {
        const script = prepare();
        const before = tree();
        const result = asUser('bash', script);
        assert.equal(result.status, 1, result.stdout + result.stderr);
        assert.match(result.stderr, message);
        assert.deepEqual(tree(), before);
        if (script !== installer) fs.rmSync(script);
        if (cleanUp) cleanUp();
      });
    }
  });

  it('installs under ~/.local, starts from ~/.local/bin, and uninstalls all it installed', async () => {
    const beforeInstall = tree();
    const install = asUser('bash', installer);
    assert.equal(install.status, 0, install.stdout + install.stderr);
    assert.match(install.stdout, /Gereken sistem paketleri: .*libwebkit2gtk-4\.1-0/);
    assert.match(install.stdout, /Gereken sistem paketleri: .*libgtk-3-0/);

    const afterInstall = tree();
    const added = afterInstall.filter((p) => !beforeInstall.includes(p) && !p.endsWith('/'));
    assert.deepEqual(added.sort(), [
      '.local/bin/bulutkus',
      '.local/share/applications/bulutkus.desktop',
      '.local/share/bulutkus-kurulum/kaldir.sh',
      '.local/share/bulutkus-kurulum/kurulan-dosyalar.txt',
      ...hicolorIcons.map(([icon]) => `.local/share/${icon}`),
    ].sort());
    for (const [icon, size] of hicolorIcons) {
      assert.equal(pngSize(path.join(home, '.local/share', icon)).join('x'), size, icon);
    }
    const menuEntry = path.join(home, '.local/share/applications/bulutkus.desktop');
    run('desktop-file-validate', [menuEntry]);
    const entry = readDesktopEntry(menuEntry);
    assert.equal(entry.Exec, `"${home}/.local/bin/bulutkus"`);
    assert.equal(entry.Name, 'Bulutkuş');
    assert.equal(entry.Icon, 'bulutkus');

    const program = startOnVirtualDisplay(path.join(home, '.local/bin/bulutkus'), { user, env: { HOME: home } });
    try {
      const text = await waitForFile(path.join(home, '.local/share/com.bulutkus.app/sinif-durumu.json'), program);
      assert.deepEqual(JSON.parse(text), { className: '1-H', students: [] });
    } finally {
      await program.stop();
    }
    const afterRun = tree();

    const uninstall = asUser('bash', path.join(home, '.local/share/bulutkus-kurulum/kaldir.sh'));
    assert.equal(uninstall.status, 0, uninstall.stdout + uninstall.stderr);
    assert.match(uninstall.stdout, /Sınıf bilgileriniz silinmedi/);
    // What stays is what was there before plus what the program itself wrote (the class
    // list and the web view's storage), with the folders holding it.
    const programData = afterRun.filter((p) => !afterInstall.includes(p));
    const holders = programData.flatMap((p) => p.split('/').slice(0, -1).map((_, i, parts) => `${parts.slice(0, i + 1).join('/')}/`));
    assert.deepEqual(tree(), [...new Set([...beforeInstall, ...programData, ...holders])].sort());
  });

  it('installs again over itself, and --kaldir then leaves the home as it was', () => {
    const beforeInstall = tree();
    for (let round = 0; round < 2; round++) {
      const install = asUser('bash', installer);
      assert.equal(install.status, 0, install.stdout + install.stderr);
    }
    const remove = asUser('bash', installer, '--kaldir');
    assert.equal(remove.status, 0, remove.stdout + remove.stderr);
    assert.deepEqual(tree(), beforeInstall);
  });
});
