"""Pastel pink, mint and lilac stripes with a flower garland; white basket with a pink bow."""

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import garland, scatter
from picturelib.envelope import Envelope
from picturelib.layout import WIDE
from picturelib.svg import el, group

LAYOUT = WIDE
PINK, MINT, LILAC = "#f7a8c8", "#a6e6cf", "#c9b3f2"


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [PINK, MINT, LILAC], gores=12, seam="#8a5a8a")
    petals = ["#ff7eb6", "#ffffff", "#ffd166", "#b18cf0", "#ff9a8b"]
    items.append(garland(env, env.height_at(0.47), lambda i: m.flower(doc, petals[i % 5], "#ffcf3f" if i % 5 else "#ff7eb6"),
                         count=11, size=84, wave=10, vine="#6fbf73", vine_width=8))
    items.append(garland(env, env.height_at(0.51), lambda i: m.leaf(doc, "#7cc98a"), count=10, size=40,
                         phi0=-1.2, phi1=1.2))
    items.append(scatter(env, [(-0.7, 0.17, 74, m.flower(doc, "#ffffff", "#ff9ec7")),
                               (0.2, 0.09, 62, m.flower(doc, "#ff7eb6")),
                               (0.75, 0.22, 74, m.flower(doc, "#b18cf0", "#ffe066")),
                               (-0.15, 0.27, 80, m.flower(doc, "#ffd166", "#ff7eb6")),
                               (-0.55, 0.7, 72, m.flower(doc, "#ff9ec7", "#ffffff")),
                               (0.45, 0.7, 72, m.flower(doc, "#ffffff", "#b18cf0")),
                               (0.0, 0.66, 64, m.flower(doc, "#b18cf0", "#ffd166"))]))
    items.append(garland(env, env.height_at(0.86), lambda i: m.flower(doc, petals[(i + 2) % 5], "#ffcf3f"),
                         count=9, size=52, wave=6, vine="#6fbf73", vine_width=6, phi0=-1.3, phi1=1.3))
    b = Basket(L)
    white = "#f7f1ec"
    texture = b.wicker(doc, "#fbf7f3", row=24, cell=54) + b.band(b.bottom - 46, 20, "#f9b8d3")
    basket = b.draw(doc, white, texture=texture, rim_colour="#ffffff", outline_colour="#a58f9c",
                    rim_texture=b.rim_wicker(doc, "#efe6ee"))
    r = b.rim()
    lace = []
    for k in range(15):
        x = r["x"] + 14 + k * (r["width"] - 28) / 14
        lace.append(el("circle", cx=x, cy=r["y"] + r["height"] + 2, r=13, fill="#ffffff", stroke="#d9a9c0",
                       stroke_width=3))
        lace.append(el("circle", cx=x, cy=r["y"] + r["height"] + 4, r=4, fill="#f4c6da"))
    bow = group([m.bow(doc, "#ff6fa8")], transform=m.at(L.cx, b.rim_top + 18, 210))
    small = [group([m.flower(doc, c, "#ffcf3f")], transform=m.at(L.cx + s * (b.b - 30), b.bottom - 36, 64))
             for s, c in ((-1, "#ff9ec7"), (1, "#b18cf0"))]
    small += [group([m.flower(doc, c, "#ffcf3f")], transform=m.at(L.cx + s * (b.a + 4), r["y"] + 16, 58))
              for s, c in ((-1, "#a6e6cf"), (1, "#ffd166"))]
    small = [group(lace)] + small
    compose(doc, L, env, items, basket, skirt="#f3a0c4", skirt_trim="#ffffff", rope="#c48a9c",
            outline_colour="#8a5a7a", front=[bow] + small, edge_tint="#7a3a6a", skirt_panels=[PINK, MINT, LILAC])
