"""Bakery: icing drips, cupcakes and hearts; biscuit basket with a bow."""

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.color import darker
from picturelib.decor import FlatEdge, drips, scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, group

LAYOUT = TALL
CARAMEL, CHOC = "#d9935a", "#c57f45"


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [CARAMEL, CHOC], gores=10, seam="#6b3a1a")
    items.append(drips(doc, env, env.height_at(0.3), "#ff9ccf", count=13, length=110, seed=2))
    items.append(el("g", m.sprinkles(env.cx - 260, env.top + 10, env.cx + 260, env.height_at(0.26),
                                      ["#ffffff", "#ffd23f", "#6ad1ff", "#7ed957", "#ff5252"], count=40, seed=4)))
    items.append(drips(doc, env, env.height_at(0.9), "#ffffff", count=16, length=40, seed=6,
                       top=env.height_at(0.85)))
    items.append(scatter(env, [
        (-0.8, 0.52, 156, m.cupcake(doc, "#ff9ecb", "#7ec8e3")), (0.0, 0.54, 169, m.cupcake(doc, "#fff3d6", "#ff8a8a")),
        (0.8, 0.52, 156, m.cupcake(doc, "#c9a0f0", "#ffd166")),
        (-0.42, 0.72, 91, m.heart(doc, "#ff4f8b")), (0.42, 0.72, 91, m.heart(doc, "#ff4f8b")),
        (-0.3, 0.4, 65, m.heart(doc, "#ffffff")), (0.35, 0.4, 65, m.heart(doc, "#ffffff")),
        (0.0, 0.78, 72, m.heart(doc, "#ffffff")),
    ]))

    b = Basket(L)
    biscuit = "#e0a95e"
    texture = []
    for yy in range(int(b.top + 30), int(b.bottom + 10), 56):
        for xx in range(int(L.cx - b.a), int(L.cx + b.a + 20), 56):
            texture.append(el("circle", cx=xx + (28 if (yy // 56) % 2 else 0), cy=yy, r=6, fill=darker(biscuit, 0.35)))
    # scalloped biscuit edge inset
    r = b.rim()
    basket = b.draw(doc, biscuit, texture=texture, rim_colour="#f5c98a")
    icing = drips(doc, FlatEdge(b.cx, b.rim_half, b.rim_top), b.top + 12, "#ffffff", count=9, length=36, seed=3,
                  top=r["y"] - 2, flare=0)
    bow = group([m.bow(doc, "#ff4f8b")], transform=m.at(L.cx, r["y"] + 14, 170))
    sweets = []
    for s in (-1, 1):
        sweets.append(group([m.heart(doc, "#ff7eb6")], transform=m.at(L.cx + s * (b.b - 40), b.bottom - 56, 62, s * 12)))
        sweets.append(group([m.heart(doc, "#ffffff")], transform=m.at(L.cx + s * (b.a - 36), b.top + 96, 50, -s * 10)))
    for k in range(13):
        x = L.cx - b.b + 30 + k * (2 * b.b - 60) / 12
        sweets.append(el("circle", cx=x, cy=b.bottom - 6, r=9, fill=doc.ball("#ffd1e6", 0.5, 0.15),
                         stroke="#c0608a", stroke_width=2.5))
    compose(doc, L, env, items, basket, skirt="#ff9ccf", skirt_trim="#ffffff", rope="#8a5a32",
            outline_colour="#5a2e14", front=[icing, bow] + sweets, edge_tint="#4a2010")

