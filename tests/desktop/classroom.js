// Classes for the desktop tests: Turkish names, and photos the size a phone takes (2400 × 1800
// JPEGs of about 1.6 MB), made with ImageMagick once per process.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { run } = require('./harness');

const NAMES = ['Ayşe', 'Mehmet', 'İrem', 'Ömer', 'Çağrı', 'Şule', 'Ümit', 'Gökçe', 'Oğuz', 'Zeynep', 'Ilgın',
  'Doğan', 'Eylül', 'Barış', 'Cem', 'Defne', 'Emir', 'Fatma', 'Hülya', 'Kerem', 'Melis', 'Nur', 'Selin', 'Tuğba',
  'Yağmur', 'Aslı', 'Berk', 'Ece', 'Furkan', 'Gül'];

let basePhoto = null;

// One photo's JPEG bytes; made the first time it is asked for.
async function photoBytes() {
  if (!basePhoto) {
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bulutkus-photo-')), 'foto.jpg');
    // A small plasma blown up with grain: as large and as busy as a phone's photo, made in seconds.
    await run('convert', ['-size', '480x360', 'plasma:', '-resize', '2400x1800!', '-attenuate', '0.4', '+noise',
      'Gaussian', '-quality', '86', file]);
    basePhoto = fs.readFileSync(file);
    fs.rmSync(path.dirname(file), { recursive: true, force: true });
  }
  return basePhoto;
}

// `count` different photos as the page stores them (data URLs): the same picture, each with its
// own comment segment, so every one is a photo of its own to the page.
async function photos(count) {
  const base = await photoBytes();
  return Array.from({ length: count }, (_, i) => {
    const note = Buffer.from(`foto ${i + 1}`);
    const segment = Buffer.concat([Buffer.from([0xff, 0xfe, 0, note.length + 2]), note]);
    const jpeg = Buffer.concat([base.subarray(0, 2), segment, base.subarray(2)]);
    return `data:image/jpeg;base64,${jpeg.toString('base64')}`;
  });
}

// Classroom JSON as the page stores it.
function classroomJSON(className, students) {
  return JSON.stringify({ className, students: students.map(({ id, name, photo = '', balloon }) => ({ id, name, photo, balloon })) });
}

module.exports = { NAMES, photos, classroomJSON };
