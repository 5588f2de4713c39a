"""Princess: pink and lilac with a crown on top and bows; pink basket with a crest."""

import dataclasses

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.color import darker
from picturelib.decor import dots_on, garland, scallops, scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, group

LAYOUT = dataclasses.replace(TALL, env_top=118, env_half_width=380)
PINK, LILAC, GOLD = "#ff8cc6", "#c6a0f2", "#f5c542"


def crest(doc):
    shield = "M-40 -44 L40 -44 L40 0 C40 26 20 40 0 50 C-20 40 -40 26 -40 0 Z"
    return group([
        m.shape(doc, shield, GOLD, 5),
        m.shape(doc, "M-32 -36 L32 -36 L32 0 C32 20 16 32 0 40 C-16 32 -32 20 -32 0 Z", "#e84393", 3),
        group([m.heart(doc, "#ffffff")], transform="translate(0 2) scale(0.42)"),
        group([m.crown(doc, GOLD)], transform="translate(0 -50) scale(0.42)"),
    ])


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [PINK, LILAC], gores=12, seam="#7a2a6a")
    items.append(scallops(doc, env, env.height_at(0.8), "#ffd1ea", count=12, depth=40))
    items.append(dots_on(env, env.height_at(0.8), 25, "#fffaf0", r=7, phi0=-1.5, phi1=1.5))
    items.append(garland(env, env.height_at(0.33), lambda i: m.bow(doc, "#ff4fa3" if i % 2 else "#9b6be6"),
                         count=7, size=112, phi0=-1.2, phi1=1.2))
    items.append(dots_on(env, env.height_at(0.36), 30, "#fffaf0", r=6, phi0=-1.5, phi1=1.5))
    items.append(scatter(env, [(-0.6, 0.58, 84, m.heart(doc, "#ff4fa3")), (0.0, 0.6, 96, m.star(doc, GOLD)),
                               (0.6, 0.58, 84, m.heart(doc, "#ff4fa3")), (-0.3, 0.14, 64, m.star(doc, "#ffffff")),
                               (0.35, 0.15, 64, m.star(doc, "#ffffff")), (-1.05, 0.6, 70, m.star(doc, GOLD)),
                               (1.05, 0.6, 70, m.star(doc, GOLD))]))
    crown = group([m.crown(doc, GOLD)], transform=m.at(env.cx, env.top - 20, 220))

    b = Basket(L)
    texture = b.quilted(doc, PINK, step=72) + b.band(b.bottom - 40, 18, GOLD)
    texture += [el("circle", cx=L.cx - b.a + 20 + k * (2 * b.a - 40) / 16, cy=b.top + 18, r=8,
                   fill=doc.ball("#fff8f0", 0.6, 0.2), stroke="#c9a0b0", stroke_width=2) for k in range(17)]
    basket = b.draw(doc, PINK, texture=texture, rim_colour=GOLD)
    front = [group([crest(doc)], transform=m.at(L.cx, b.rim_top - 30, 170))]
    for s in (-1, 1):
        front.append(group([m.bow(doc, "#9b6be6")], transform=m.at(L.cx + s * (b.a - 4), b.rim_top + 12, 100)))
        front.append(group([m.heart(doc, "#ff4fa3")], transform=m.at(L.cx + s * (b.b - 34), b.bottom - 70, 56)))
    compose(doc, L, env, items, basket, skirt="#c6a0f2", skirt_trim=GOLD, rope="#b07aa0", outline_colour="#7a2a6a",
            front=[crown] + front, edge_tint="#6a2a6a",
            skirt_panels=[PINK, LILAC])
