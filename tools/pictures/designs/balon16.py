"""Cream and green camping patchwork with pine trees; basket with a rolled map."""

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
CREAM, GREEN = "#fbf0d2", "#2e8b57"


def tent(doc, colour="#ff8a3d"):
    return group([
        m.shape(doc, "M0 -44 L48 40 L-48 40 Z", colour),
        m.shape(doc, "M0 -14 L18 40 L-18 40 Z", "#5a3a2a", 3),
        el("path", d="M0 -44 L0 -56 L14 -50 L0 -46", stroke="#5a3a2a", stroke_width=3, fill="#ffd23f"),
    ])


def campfire(doc):
    return group([
        el("path", d="M-34 36 L34 22 M-34 22 L34 36", stroke="#7a4a22", stroke_width=12, stroke_linecap="round"),
        m.shape(doc, "M0 -40 C20 -16 30 0 20 22 L-20 22 C-30 0 -16 -12 -6 -20 C-4 -8 2 -4 6 -10 C8 -20 4 -30 0 -40 Z",
                "#ff7a1a"),
        m.shape(doc, "M0 -6 C10 4 12 12 8 22 L-8 22 C-12 12 -8 4 0 -6 Z", "#ffd23f", 2),
    ])


def draw(doc, L):
    env = Envelope(L)
    def checker(i, j):
        return CREAM if (i + j) % 2 == 0 else (GREEN if (i + j) % 4 == 1 else "#5aa469")

    items = patchwork(doc, env, checker, gores=8, bands=5, stitch="#fff8e6", seam="#2f4a22")
    phis = env.gores(8)
    trees = []
    for j in range(5):
        for i in range(8):
            if (i + j) % 2 == 0:
                phi = (phis[i] + phis[i + 1]) / 2
                frac = (j + 0.55) / 5
                if j == 2 and i in (3, 5):
                    continue
                trees.append((phi, frac, 70 if j else 44, m.pine(doc, "#2e8b57")))
    items.append(scatter(env, trees))
    items.append(scatter(env, [(-0.2, 0.5, 150, tent(doc)), (0.39, 0.5, 120, campfire(doc))]))

    b = Basket(L)
    wood = "#b7834a"
    texture = b.planks(wood, n=8) + b.band(b.top + 30, 20, GREEN) + b.band(b.bottom - 54, 20, GREEN)
    basket = b.draw(doc, wood, texture=texture, rim_colour="#8a5a2e")
    # a rolled map standing in the basket's corner, strapped to the rim
    mp = group([m.rolled_map(doc)], transform=m.at(L.cx + b.a - 60, b.rim_top - 60, 250, rot=-62))
    strap = el("rect", x=L.cx + b.a - 70, y=b.rim_top - 6, width=30, height=b.top - b.rim_top + 16, rx=5,
               fill="#6b3a1a", stroke="#3b2314", stroke_width=3)
    badges = [group([el("circle", r=40, fill=doc.ball(CREAM, 0.3, 0.1), stroke="#2f4a22", stroke_width=5),
                     group([m.pine(doc, GREEN)], transform="scale(0.62)")],
                    transform=f"translate({fmt(L.cx + s * (b.b - 42))} {fmt(b.bottom - 78)})") for s in (-1, 1)]
    compose(doc, L, env, items, basket, skirt="#2e8b57", skirt_trim=CREAM, rope="#7a5a32",
            outline_colour="#2f4a22", inside=[mp], front=[strap] + badges, edge_tint="#1f4a1a")
