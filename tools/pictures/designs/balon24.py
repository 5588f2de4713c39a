"""Library: dark red, green and blue patchwork with books and keys; basket full of books."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.color import darker, lighter
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
DARK = ["#9e2a2b", "#2f6b3f", "#2c4f8f", "#7a2f5a", "#1f5f5f", "#b5652a"]


def shelf(doc, env, y0, y1):
    """A row of book spines standing on a wooden shelf round the envelope."""
    rnd = m.rand(24)
    spines = ["#c0392b", "#2f8a4f", "#2c4f8f", "#f2c14e", "#7a2f5a", "#e67e22", "#1f7f7f", "#5b4dbb"]
    items = [el("path", d=env.band(y0, y1), fill="#3a2418")]
    phi = -math.pi / 2
    k = 0
    while phi < math.pi / 2:
        w = rnd.uniform(0.07, 0.12)
        top = y0 + rnd.uniform(0, 0.3) * (y1 - y0)
        c = spines[k % len(spines)]
        items.append(el("path", d=env.cell(phi, min(phi + w, math.pi / 2), top, y1), fill=c, stroke="#1a0f0a",
                        stroke_width=2.5))
        band_y = top + (y1 - top) * 0.25
        items.append(el("path", d=env.cell(phi + w * 0.1, min(phi + w * 0.9, math.pi / 2), band_y, band_y + 6),
                        fill="#f2c14e"))
        phi += w
        k += 1
    items.append(el("path", d=env.band(y0 + (y1 - y0) * 0.92, y1), fill="#8a5a2e", stroke="#3a2418", stroke_width=3))
    return group(items)


def draw(doc, L):
    env = Envelope(L)

    def pinstripe(i, j, colour, d):
        if (i + j) % 3:
            return None
        x0, x1 = env.cx - env.R, env.cx + env.R
        lines = "".join(f"M{x} {env.top} V{env.bottom + 20}" for x in range(int(x0), int(x1), 22))
        return el("path", d=lines, stroke="#f2c14e", stroke_width=2.5, stroke_opacity=0.5, clip_path=doc.clip(d))

    items = patchwork(doc, env, DARK, gores=8, bands=5, stitch="#f2c14e", seam="#1a0f0a", pattern=pinstripe)
    items.append(shelf(doc, env, env.height_at(0.86), env.bottom + 20))
    items.append(scatter(env, [
        (-0.8, 0.3, 143, m.book(doc, "#c0392b")), (0.05, 0.3, 156, m.open_book(doc, "#2e6da4")),
        (0.8, 0.3, 143, m.book(doc, "#2f8a4f")), (-0.45, 0.56, 143, m.open_book(doc, "#9e2a2b")),
        (0.45, 0.56, 143, m.book(doc, "#2c4f8f")), (0.0, 0.8, 130, m.book(doc, "#7a2f5a")),
        (-0.25, 0.1, 157, m.key(doc), -30), (0.5, 0.12, 140, m.key(doc), 30), (-1.0, 0.6, 140, m.key(doc), 60),
        (1.0, 0.62, 140, m.key(doc), -60), (-0.6, 0.82, 122, m.key(doc), 20), (0.6, 0.82, 122, m.key(doc), -20),
    ]))

    b = Basket(L)
    leather = "#7b4a2a"
    texture = b.planks(leather, n=6) + b.band(b.top + 26, 18, "#f2c14e") + b.band(b.bottom - 40, 18, "#f2c14e")
    basket = b.draw(doc, leather, texture=texture, rim_colour="#5a3320")
    # books standing up out of the basket, behind the rim
    books = []
    colours = ["#c0392b", "#2f8a4f", "#2c4f8f", "#f2c14e", "#7a2f5a", "#e67e22", "#1f7f7f", "#9e2a2b", "#5b4dbb"]
    x = L.cx - b.a + 10
    k = 0
    while x < L.cx + b.a - 20:
        w = 34 + (k * 7) % 16
        h = 110 + (k * 23) % 50
        c = colours[k % len(colours)]
        tilt = [-6, 0, 4, -3, 8, 0, -8][k % 7]
        books.append(group([el("rect", x=0, y=-h, width=w, height=h, rx=4, fill=doc.volume(c, 0.25, 0.2),
                                  stroke=darker(c, 0.55), stroke_width=3.5),
                           el("rect", x=0, y=-h + 14, width=w, height=7, fill="#f2c14e"),
                           el("rect", x=0, y=-22, width=w, height=7, fill="#f2c14e"),
                           el("rect", x=w * 0.25, y=-h + 30, width=w * 0.5, height=h * 0.3, rx=2,
                              fill=lighter(c, 0.3))],
                          transform=f"translate({fmt(x)} {fmt(b.rim_top + 14)}) rotate({tilt})"))
        x += w + 2
        k += 1
    compose(doc, L, env, items, basket, skirt="#2c4f8f", skirt_trim="#f2c14e", rope="#7a5a32",
            outline_colour="#2a1410", inside=[group(books)], edge_tint="#1a1020")
