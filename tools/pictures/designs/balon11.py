"""Pastel flowers and bows; flower-covered basket with a heart."""

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.motifs import rand
from picturelib.svg import group

LAYOUT = TALL
BUTTER, CREAM = "#ffe3a3", "#fff7e0"
PETALS = ["#ff9ec7", "#c7a6f5", "#ffd166", "#8fd3f4", "#ffffff", "#ffb38a", "#a9e5bb"]


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [BUTTER, CREAM], gores=12, seam="#c48a7a")
    rnd = rand(11)
    places = []
    rows = [(0.09, 3, 80), (0.25, 5, 112), (0.45, 6, 118), (0.65, 5, 110), (0.84, 4, 86)]
    for r, (frac, n, size) in enumerate(rows):
        for k in range(n):
            phi = -1.25 + 2.5 * (k + 0.5 * (r % 2)) / (n - 0.5 + 0.5 * (r % 2))
            if (k + r) % 3 == 2:
                motif = m.bow(doc, ["#ff6fae", "#a57ff0", "#ff8fbf"][(k + r) % 3])
                places.append((phi, frac + rnd.uniform(-0.02, 0.02), size * 1.05, motif, rnd.uniform(-15, 15)))
            else:
                c = PETALS[(k * 3 + r) % len(PETALS)]
                motif = m.flower(doc, c, "#ffd23f" if c != "#ffd166" else "#ff8fbf", petals=5 + (k + r) % 2)
                places.append((phi, frac + rnd.uniform(-0.02, 0.02), size, motif, rnd.uniform(-20, 20)))
    items.append(scatter(env, places))

    b = Basket(L)
    green = "#bfe3a8"
    flowers = []
    fr = rand(5)
    y = b.top + 12
    row = 0
    while y < b.bottom + 30:
        x = L.cx - b.a - 10 + (35 if row % 2 else 0)
        while x < L.cx + b.a + 30:
            c = fr.choice(PETALS)
            s = fr.uniform(66, 82)
            flowers.append(group([m.flower(doc, c, "#ffd23f" if c != "#ffd166" else "#ff8fbf")],
                                 transform=m.at(x + fr.uniform(-6, 6), y + fr.uniform(-6, 6), s, fr.uniform(0, 70))))
            x += 70
        y += 62
        row += 1
    leaves = [group([m.leaf(doc, "#7cc98a")], transform=m.at(L.cx - b.a + 40 * i, b.top + 30 + (i % 3) * 120, 44, 60 * i))
              for i in range(10)]
    basket = b.draw(doc, green, texture=leaves + flowers, rim_colour="#f7b6cf")
    heart = group([m.heart(doc, "#ff4f8b")], transform=m.at(L.cx, b.bottom + 40, 120))
    compose(doc, L, env, items, basket, skirt="#ffb3c8", skirt_trim="#ffffff", rope="#b98a7a",
            outline_colour="#a0703a", front=[heart], edge_tint="#8a5a2a",
            skirt_panels=[BUTTER, CREAM])
