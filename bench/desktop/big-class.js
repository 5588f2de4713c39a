// Big classrooms for the benchmarks: students with distinct JPEG photos as data
// URLs, about the given size as compact JSON, or 40 phone photos. The photos are noise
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

// A class of phone photos as a teacher brings them: `count` students, each with its own
// 2400 × 1800 JPEG (a fractal with some grain at quality 90, about 2.4 MB), stored whole as an
// older version of the page stored it. Made once into the temporary folder.
function phonePhoto(index, folder) {
  const file = path.join(folder, `phone-${index}.jpg`);
  if (!fs.existsSync(file)) {
    execFileSync('convert', ['-size', '2400x1800', '-seed', String(index + 1), 'plasma:fractal',
      '-attenuate', '0.4', '+noise', 'Gaussian', '-quality', '90', file]);
  }
  return `data:image/jpeg;base64,${fs.readFileSync(file).toString('base64')}`;
}

function phoneClassroom(count = 40) {
  const folder = path.join(os.tmpdir(), 'bulutkus-bench-phone');
  fs.mkdirSync(folder, { recursive: true });
  const students = Array.from({ length: count }, (_, i) => ({
    id: `s${i}`, name: `${NAMES[i % NAMES.length]} ${i + 1}`, photo: phonePhoto(i, folder),
    balloon: ['balon1', 'balon2', 'balon10', 'balon11', 'balon12', 'balon13'][i % 6],
  }));
  return { className: '4-B', students };
}

module.exports = { bigClassroom, phoneClassroom };
