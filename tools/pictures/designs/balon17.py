"""Sea: turquoise with shells, fish, coral and starfish; shell-studded basket."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, group, path_d

LAYOUT = TALL
TURQ, TURQ2, DEEP = "#27c1c9", "#5fdbd8", "#168fa6"


def waves(env, frac, colour, width=9, amp=14, count=9):
    pts = []
    for k in range(121):
        phi = -math.pi / 2 + math.pi * k / 120
        x, y = env.point(phi, env.height_at(frac))
        pts.append((x, y + amp * math.sin(k / 120 * math.pi * 2 * count) * max(0.3, math.cos(phi))))
    return el("path", d=path_d(pts, closed=False), stroke=colour, stroke_width=width, fill="none",
              stroke_linecap="round")


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [TURQ, TURQ2], gores=12, seam="#0d5a6e")
    # deeper water under a wavy line, a sandy floor at the bottom
    items.append(el("path", d=env.band(env.height_at(0.6), env.bottom + 20), fill=DEEP, opacity=0.5))
    items.append(waves(env, 0.6, "#ffffff", 10, 12, 11))
    sand = []
    for k in range(61):
        phi = -math.pi / 2 + math.pi * k / 60
        sand.append(env.point(phi, env.height_at(0.9) + 8 * math.sin(k / 3)))
    items.append(el("path", d=path_d(sand + [(env.cx + env.R, env.bottom + 40), (env.cx - env.R, env.bottom + 40)]),
                    fill="#f3d9a4", stroke="#b98f52", stroke_width=4))
    items.append(scatter(env, [
        (-0.85, 0.3, 174, m.fish(doc, "#ff8a3d", "#ffd23f")), (0.6, 0.22, 159, m.fish(doc, "#ffd23f", "#ff6f91")),
        (0.05, 0.42, 150, m.fish(doc, "#ff6f91", "#ffd23f")), (-0.3, 0.12, 110, m.fish(doc, "#8f7bff", "#ffd23f")),
        (0.95, 0.48, 110, m.fish(doc, "#7ed957", "#ffd23f")),
        (-0.85, 0.76, 160, m.coral(doc, "#ff6f91")), (0.85, 0.78, 150, m.coral(doc, "#ff9a3d")),
        (-0.3, 0.8, 140, m.coral(doc, "#c55fd6")),
        (0.35, 0.72, 135, m.starfish(doc, "#ff7b54")), (-0.6, 0.66, 100, m.starfish(doc, "#ffb13d")),
        (0.05, 0.91, 100, m.shell(doc, "#ffb3a7")), (0.55, 0.92, 90, m.shell(doc, "#ffe0b3")),
        (-0.55, 0.92, 86, m.shell(doc, "#ffd1e0")), (1.1, 0.9, 70, m.shell(doc, "#ffffff")),
    ]))
    bubbles = []
    for k, (phi, frac, r) in enumerate([(-0.62, 0.24, 11), (-0.56, 0.19, 8), (-0.6, 0.14, 6), (0.28, 0.3, 12),
                                        (0.32, 0.24, 8), (0.3, 0.19, 6), (-0.05, 0.3, 9), (0.85, 0.16, 8)]):
        x, y = env.point(phi, env.height_at(frac))
        bubbles.append(el("circle", cx=x, cy=y, r=r, fill="#ffffff", fill_opacity=0.35, stroke="#ffffff",
                          stroke_width=2.5))
    items += bubbles

    b = Basket(L)
    sand = "#9fe3e6"
    texture = b.wicker(doc, "#8fd8dc")
    basket = b.draw(doc, sand, texture=texture, rim_colour="#f5deb3", rim_texture=b.rim_wicker(doc, "#f5deb3"),
                    outline_colour="#1f6f80")
    studs = []
    colours = ["#ffb3a7", "#ffe0b3", "#ffd1e0", "#ffffff"]
    spots = [(-1, 0.12), (1, 0.12), (-1, 0.5), (1, 0.5), (-1, 0.86), (1, 0.86)]
    for k, (s, t) in enumerate(spots):
        y = b.top + b.height * t
        x = L.cx + s * (b.half_at(y) - 30)
        studs.append(group([m.shell(doc, colours[k % 4])], transform=m.at(x, y, 70, rot=s * 10)))
    for k in range(9):
        x = L.cx - b.b + 40 + k * (2 * b.b - 80) / 8
        studs.append(group([m.shell(doc, colours[k % 4])], transform=m.at(x, b.bottom - 14, 48)))
    for k in range(7):
        x = L.cx - b.a + 60 + k * (2 * b.a - 120) / 6
        studs.append(el("circle", cx=x, cy=b.top + 12, r=7, fill=m_pearl(doc), stroke="#b9a98a", stroke_width=2))
    compose(doc, L, env, items, basket, skirt=DEEP, skirt_trim="#ffffff", rope="#8a6a42", outline_colour="#0d5a6e",
            front=studs, edge_tint="#0a4a5a",
            skirt_panels=[TURQ, TURQ2])


def m_pearl(doc):
    return doc.ball("#fff8f0", 0.6, 0.2)
