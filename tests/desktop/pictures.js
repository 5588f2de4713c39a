// Whether the page really shows its balloon pictures. A picture can be laid out at its full size
// and still be drawn blank, so each one is drawn into a canvas and compared with the same file
// decoded on its own.
'use strict';

// Runs in the page: every design picture of the setup list, the waiting area and the balloon
// picker. Gives one line per picture that is not drawn whole: where it is, its file, its width
// and how much of it shows.
function undrawnPictures() {
  const SIDE = 96;
  // Pixels with any opacity on a SIDE-wide drawing of the picture.
  const ink = (picture, width, height) => {
    const canvas = document.createElement('canvas');
    canvas.width = SIDE;
    canvas.height = Math.max(1, Math.round((SIDE * height) / width));
    const context = canvas.getContext('2d');
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
    let count = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) count++;
    return count;
  };
  const references = new Map();
  const reference = (src) => {
    if (!references.has(src)) {
      const picture = new Image();
      picture.src = `${src}?alone`; // a load of its own, never drawn on the page
      references.set(src, picture.decode().then(() => ({
        width: picture.naturalWidth, ink: ink(picture, picture.naturalWidth, picture.naturalHeight),
      })));
    }
    return references.get(src);
  };
  const shown = [...document.querySelectorAll('#students .designBtn img, #waiting .balloonImg, #pickerGrid img')];
  return Promise.all(shown.map(async (img, index) => {
    await img.decode().catch(() => {});
    const src = img.getAttribute('src');
    const whole = await reference(src);
    const drawn = img.naturalWidth > 0 ? ink(img, img.naturalWidth, img.naturalHeight) : 0;
    if (img.naturalWidth === whole.width && drawn >= 0.95 * whole.ink) return null;
    const where = img.closest('#waiting') ? 'waiting area' : img.closest('#pickerGrid') ? 'picker' : 'setup list';
    return `${where} #${index} ${src}: width ${img.naturalWidth} of ${whole.width}, ink ${drawn} of ${whole.ink}`;
  })).then((lines) => lines.filter(Boolean));
}

module.exports = { undrawnPictures };
