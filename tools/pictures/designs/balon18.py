"""Music: notes, a treble clef, a guitar and a trumpet on bright patchwork; drum basket."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.color import darker
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group, path_d

LAYOUT = TALL
BRIGHT = ["#8e44ec", "#ff8a1f", "#1fb6ff", "#ff3d8b", "#ffd21f", "#2bd17e", "#6a4cff"]


def keyboard(env, y0, y1, keys=28):
    """Piano keys round the envelope: white keys with shorter black keys between them."""
    phis = [-math.pi / 2 + math.pi * k / keys for k in range(keys + 1)]
    items = [el("path", d=env.cell(phis[k], phis[k + 1], y0, y1), fill="#fffdf6", stroke="#3a2a4a",
                stroke_width=2.5) for k in range(keys)]
    black = y0 + (y1 - y0) * 0.45
    for k in range(1, keys):
        if k % 7 in (3, 0):       # no black key between E-F and B-C
            continue
        w = math.pi / keys * 0.32
        items.append(el("path", d=env.cell(phis[k] - w, phis[k] + w, y0, black), fill="#2a2233"))
    return group(items)


def draw(doc, L):
    env = Envelope(L)
    items = patchwork(doc, env, BRIGHT, gores=8, bands=4, stitch="#fff4dc", seam="#2a1a4a")
    # a stave winding round the middle
    for k in range(5):
        pts = env.latitude(env.height_at(0.5) + k * 14, -1.5, 1.5, 80)
        items.append(el("path", d=path_d(pts, closed=False), stroke="#ffffff", stroke_width=4, fill="none",
                        opacity=0.85))
    items.append(keyboard(env, env.height_at(0.87), env.bottom + 20))
    items.append(scatter(env, [
        (-0.5, 0.25, 190, m.treble_clef(doc, "#ffffff")),
        (0.42, 0.26, 210, m.guitar(doc)), (0.95, 0.35, 154, m.note(doc, "#ffffff")),
        (0.05, 0.74, 220, m.trumpet(doc), -10),
        (-1.0, 0.55, 125, m.note(doc, "#ffd21f", double=True)), (-0.35, 0.55, 112, m.note(doc, "#ffffff")),
        (0.25, 0.52, 117, m.note(doc, "#ffd21f", double=True)), (0.75, 0.58, 112, m.note(doc, "#ffffff")),
        (-0.1, 0.09, 89, m.note(doc, "#ffd21f")), (-0.7, 0.8, 103, m.note(doc, "#ffffff", double=True)),
        (0.72, 0.82, 98, m.note(doc, "#ffd21f")),
    ]))

    b = Basket(L)
    red = "#e53935"
    texture = b.stripes([red, darker(red, 0.06)], width=60)
    # rope tensioning in a zigzag between the two hoops
    zz = []
    n = 9
    for k in range(n + 1):
        x = L.cx - b.a - 10 + (2 * b.a + 20) * k / n
        zz.append((x, b.top + 40 if k % 2 == 0 else b.bottom - 40))
    texture.append(el("path", d=path_d(zz, closed=False), stroke="#7a4a1a", stroke_width=12, fill="none",
                      stroke_linejoin="round"))
    texture.append(el("path", d=path_d(zz, closed=False), stroke="#fff1c4", stroke_width=6, fill="none",
                      stroke_linejoin="round"))
    texture += b.band(b.top - 4, 36, "#ffffff") + b.band(b.bottom - 34, 40, "#ffffff")
    for k in range(n + 1):
        x, y = zz[k]
        texture.append(el("circle", cx=x, cy=y, r=9, fill=doc.ball("#ffd21f"), stroke="#8a6a1a", stroke_width=2))
    basket = b.draw(doc, red, texture=texture, rim_colour="#f4f4f4")
    sticks = group([group([el("rect", x=-5, y=-60, width=10, height=120, rx=5, fill=doc.volume("#c98b4a"),
                                  stroke="#6b3a1a", stroke_width=3),
                           el("circle", cx=0, cy=-62, r=11, fill=doc.ball("#f4e3c1"), stroke="#6b3a1a", stroke_width=3)],
                          transform=f"translate({fmt(L.cx + s * (b.a - 10))} {fmt(b.rim_top - 20)}) rotate({s * 28})")
                    for s in (-1, 1)])
    compose(doc, L, env, items, basket, skirt="#8e44ec", skirt_trim="#ffd21f", rope="#7a5a32",
            outline_colour="#3a1a5a", behind=[sticks], edge_tint="#2a1050")
