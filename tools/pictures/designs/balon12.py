"""Green and cream with leafy vines and small flowers; vine-wrapped basket."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import meridian_vine
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, group, path_d

LAYOUT = TALL
GREEN, CREAM = "#5cb85c", "#fff4d6"


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [GREEN, CREAM], gores=10, seam="#3d6b2e")
    phis = env.gores(10)
    small = ["#ffffff", "#ffd23f", "#ff9ec7", "#c7a6f5"]
    for i in range(1, 10, 2):
        mid = (phis[i] + phis[i + 1]) / 2
        items.append(meridian_vine(doc, env, mid, leaves=10, leaf_size=62, wave=0.07,
                                   flower=lambda k, i=i: m.flower(doc, small[(k + i) % 4], "#ffb02e")))
    for i in range(0, 10, 2):
        mid = (phis[i] + phis[i + 1]) / 2
        for k, frac in enumerate((0.2, 0.42, 0.64, 0.84)):
            items.append(group([m.daisy(doc)], transform=env.place(mid + 0.03 * (-1) ** k, env.height_at(frac), 54)))

    b = Basket(L)
    texture = b.wicker(doc, "#d9b07a")
    vine = []
    for s in (0, 1):
        pts = []
        for k in range(81):
            t = k / 80
            x = L.cx - b.a - 20 + (2 * b.a + 40) * t
            y = b.top + 40 + 140 * s + 40 * math.sin(t * math.pi * 3 + s * 1.7) + 60 * t
            pts.append((x, y))
        vine.append(el("path", d=path_d(pts, closed=False), stroke="#2f6b2a", stroke_width=14, fill="none"))
        vine.append(el("path", d=path_d(pts, closed=False), stroke="#4e9a3a", stroke_width=8, fill="none"))
        for j in range(2, 80, 7):
            x, y = pts[j]
            vine.append(group([m.leaf(doc, "#7cc456")], transform=m.at(x, y - 14, 46, 40 * (-1) ** j)))
            if j % 3 == 0:
                vine.append(group([m.flower(doc, small[j % 4], "#ffb02e")], transform=m.at(x + 6, y + 10, 34)))
    basket = b.draw(doc, "#c9995f", texture=texture + vine, rim_colour="#6fbf56",
                    rim_texture=b.rim_wicker(doc, "#6fbf56"))
    compose(doc, L, env, items, basket, skirt="#4d9d4a", skirt_trim="#fff4d6", rope="#7a5a32",
            outline_colour="#2f5a26", edge_tint="#1f4a1a",
            skirt_panels=[GREEN, CREAM])
