"""Sweets: pink and white swirl stripes with sprinkles; waffle-cone basket."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.color import darker, lighter
from picturelib.decor import FlatEdge, drips, scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
PINK, WHITE = "#ff77b0", "#fff7fb"
SPRINKLES = ["#ffd23f", "#4fc3f7", "#7ed957", "#ff5252", "#b388ff", "#ffffff"]


def draw(doc, L):
    env = Envelope(L)
    h = env.bottom - env.top
    twist = lambda y: 1.9 * (y - env.top) / h
    items = gore_stripes(doc, env, [PINK, WHITE], gores=8, twist=twist)
    items.append(el("g", m.sprinkles(env.cx - env.R, env.top, env.cx + env.R, env.bottom,
                                      SPRINKLES, count=190, seed=3, length=20, width=7)))
    items.append(scatter(env, [(-0.85, 0.5, 154, m.candy(doc, "#6ad1ff")), (0.8, 0.3, 154, m.candy(doc, "#b388ff")),
                               (0.2, 0.58, 168, m.lollipop(doc, "#ffd23f", "#ff5fa2")),
                               (-0.4, 0.22, 154, m.lollipop(doc, "#7ed957", "#ffffff")),
                               (0.6, 0.8, 125, m.candy(doc, "#ffd23f")), (-0.3, 0.84, 117, m.candy(doc, "#ff5252"))]))
    cherry = group([el("path", d="M4 -46 Q14 -70 30 -76", stroke="#4e7d2b", stroke_width=6, fill="none"),
                    el("circle", cx=0, cy=-30, r=26, fill=doc.ball("#e8283c"), stroke="#7a1020", stroke_width=4),
                    m.shine(-8, -40, 7, 4)],
                   transform=f"translate({fmt(env.cx)} {fmt(env.top + 64)})")

    b = Basket(L)
    cone = "#e3a857"
    grid = []
    for k in range(-12, 14):
        x = b.cx + k * 44
        grid.append(el("path", d=f"M{fmt(x)} {fmt(b.top - 20)} l{fmt(420)} {fmt(420)}", stroke=darker(cone, 0.3),
                       stroke_width=7))
        grid.append(el("path", d=f"M{fmt(x)} {fmt(b.top - 20)} l{fmt(-420)} {fmt(420)}", stroke=darker(cone, 0.3),
                       stroke_width=7))
        grid.append(el("path", d=f"M{fmt(x + 3)} {fmt(b.top - 20)} l{fmt(420)} {fmt(420)}", stroke=lighter(cone, 0.35),
                       stroke_width=2))
    basket = b.draw(doc, cone, texture=grid, rim_colour="#ffb3d1")
    # the rim is a scoop of strawberry ice cream melting over the cone
    r = b.rim()
    x0, x1 = r["x"] - 8, r["x"] + r["width"] + 8
    dome = (f"M{fmt(x0)} {fmt(r['y'] + 20)} C{fmt(x0)} {fmt(r['y'] - 50)} {fmt(b.cx - 90)} {fmt(r['y'] - 62)} "
            f"{fmt(b.cx)} {fmt(r['y'] - 62)} C{fmt(b.cx + 90)} {fmt(r['y'] - 62)} {fmt(x1)} {fmt(r['y'] - 50)} "
            f"{fmt(x1)} {fmt(r['y'] + 20)} Z")
    melt = drips(doc, FlatEdge(b.cx, (x1 - x0) / 2, r["y"]), r["y"] + r["height"] + 4, "#ff9cc6", count=9,
                 length=46, seed=5, top=r["y"], flare=0)
    scoop = group([melt, el("path", d=dome, fill=doc.ball("#ff9cc6", 0.4, 0.12), stroke="#b0456f", stroke_width=5),
                   el("path", d=f"M{fmt(x0 + 30)} {fmt(r['y'] + 4)} Q{fmt(b.cx)} {fmt(r['y'] + 22)} {fmt(x1 - 30)} "
                                f"{fmt(r['y'] + 4)}", stroke="#e0709e", stroke_width=4, fill="none"),
                   m.shine(b.cx - 100, r["y"] - 30, 40, 12, rot=-8, opacity=0.45)] +
                  m.sprinkles(x0 + 40, r["y"] - 50, x1 - 40, r["y"] + 10, SPRINKLES, count=26, seed=12,
                              length=14, width=5))
    compose(doc, L, env, items, basket, skirt="#ff77b0", skirt_trim="#fff7fb", rope="#c07a9a",
            outline_colour="#9a2f62", front=[scoop, cherry], edge_tint="#8a2a5a", skirt_panels=[PINK, WHITE])
