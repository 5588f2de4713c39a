// A big classroom for the save benchmark: students with distinct JPEG photos
// as data URLs, about the given size as compact JSON. The photos are noise
// (they compress badly, as real photos do) made by ImageMagick once and kept
// in the temporary folder for later runs.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const NAMES = ['Ayşe', 'Mehmet', 'Zeynep', 'Emir', 'Elif', 'Yusuf', 'Defne', 'Ömer', 'Asel', 'Çınar'];

function photo(index, folder) {
  const file = path.join(folder, `photo-${index}.jpg`);
  if (!fs.existsSync(file)) {
    execFileSync('convert', ['-seed', String(index + 1), '-size', '1100x850', 'xc:gray', '+noise', 'Random',
      '-quality', '80', file]);
  }
  return `data:image/jpeg;base64,${fs.readFileSync(file).toString('base64')}`;
}

function bigClassroom(bytes = 20 * 1024 * 1024) {
  const folder = path.join(os.tmpdir(), 'bulutkus-bench-photos');
  fs.mkdirSync(folder, { recursive: true });
  const classroom = { className: '4-B', students: [] };
  let size = 40;
  for (let i = 0; size < bytes; i++) {
    const student = { id: `s${i}`, name: `${NAMES[i % NAMES.length]} ${i + 1}`, photo: photo(i, folder) };
    classroom.students.push(student);
    size += JSON.stringify(student).length + 1;
  }
  return classroom;
}

module.exports = { bigClassroom };
