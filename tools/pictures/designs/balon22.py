"""Safari: giraffe and zebra patterns, paw prints and a sunset; basket with binoculars."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group, path_d

LAYOUT = TALL


def acacia(colour="#3b2a2a"):
    return group([
        el("path", d="M-2 40 L-2 0 L-16 -14 M-2 0 L12 -16", stroke=colour, stroke_width=7, fill="none",
           stroke_linecap="round"),
        el("path", d="M-44 -18 Q-30 -36 0 -34 Q30 -38 46 -20 Q20 -12 0 -14 Q-24 -10 -44 -18 Z", fill=colour),
    ])


def draw(doc, L):
    env = Envelope(L)
    phis = env.gores(8)
    x0, x1 = env.cx - env.R - 20, env.cx + env.R + 20
    y0, y1 = env.top - 10, env.bottom + 30
    giraffe = m.giraffe_pattern(x0, y0, x1, y1, cell=78, seed=3)
    zebra = m.zebra_pattern(x0, y0, x1, y1, gap=58, seed=5)
    items = []
    for i in range(8):
        d = env.gore(phis[i], phis[i + 1])
        clip = doc.clip(d)
        items.append(group(giraffe if i % 2 == 0 else zebra, clip_path=clip))
    items.append(env.seams(phis, "#3b2314", 4, 0.5))
    # sunset band around the lower envelope: sky fading from gold to red, sun, acacia trees
    ys, ye = env.height_at(0.64), env.bottom + 20
    sky = doc.linear([(0, "#ffd45c"), (0.45, "#ff9a3c"), (1, "#e8553a")], 0, 0, 0, 1)
    band = env.band(ys, ye)
    items.append(el("path", d=band, fill=sky, stroke="#8a3a1a", stroke_width=5))
    sx, sy = env.point(0.0, env.height_at(0.8))
    items.append(group([el("circle", cx=sx, cy=sy, r=62, fill=doc.ball("#fff0a0", 0.3, 0.05), opacity=0.95)],
                       clip_path=doc.clip(band)))
    ground = []
    for k in range(61):
        phi = -math.pi / 2 + math.pi * k / 60
        ground.append(env.point(phi, env.height_at(0.875) + 10 * math.sin(k / 5)))
    items.append(group([el("path", d=path_d(ground + [(x1, y1), (x0, y1)]), fill="#5e3a26")],
                       clip_path=doc.clip(band)))
    items.append(scatter(env, [(-0.7, 0.82, 90, acacia()), (0.55, 0.81, 110, acacia()), (1.2, 0.8, 70, acacia())]))
    items.append(scatter(env, [(-0.98, 0.24, 78, m.paw(doc, "#5a3424"), -20), (-0.58, 0.13, 72, m.paw(doc, "#5a3424"), 10),
                               (0.38, 0.42, 78, m.paw(doc, "#5a3424"), 20), (0.8, 0.3, 72, m.paw(doc, "#5a3424"), -10),
                               (-0.2, 0.5, 74, m.paw(doc, "#5a3424")), (0.1, 0.2, 70, m.paw(doc, "#5a3424"), 15)]))

    b = Basket(L)
    khaki = "#c8a76a"
    texture = b.wicker(doc, "#d4b27a")
    texture.append(group(m.giraffe_pattern(L.cx - b.a - 30, b.bottom - 62, L.cx + b.a + 30, b.bottom + 20, cell=44,
                                           seed=9),
                         clip_path=doc.clip(f"M{fmt(L.cx - b.a - 30)} {fmt(b.bottom - 62)} h{fmt(2 * b.a + 60)} v90 "
                                            f"h{fmt(-2 * b.a - 60)} Z")))
    texture.append(el("path", d=f"M{fmt(L.cx - b.a - 30)} {fmt(b.bottom - 62)} h{fmt(2 * b.a + 60)}",
                      stroke="#4a2a22", stroke_width=6))
    basket = b.draw(doc, khaki, texture=texture, rim_colour="#8a5a2e", rim_texture=b.rim_wicker(doc, "#8a5a2e"))
    # a zebra band under the rim: wavy upright stripes
    band_top, band_h = b.top + 24, 50
    stripes = [el("rect", x=L.cx - b.a - 30, y=band_top, width=2 * b.a + 60, height=band_h, fill="#fbf6ec")]
    rnd = m.rand(8)
    x = L.cx - b.a - 40
    while x < L.cx + b.a + 40:
        w = rnd.uniform(11, 17)
        lean = rnd.uniform(-10, 10)
        top, bottom = band_top - 2, band_top + band_h + 2
        stripes.append(el("path", d=(f"M{fmt(x)} {fmt(top)} L{fmt(x + w)} {fmt(top)} "
                                     f"C{fmt(x + w + 8)} {fmt(top + band_h * 0.4)} {fmt(x + w + lean - 8)} "
                                     f"{fmt(top + band_h * 0.6)} {fmt(x + w * 0.8 + lean)} {fmt(bottom)} "
                                     f"L{fmt(x + lean)} {fmt(bottom)} "
                                     f"C{fmt(x + lean - 8)} {fmt(top + band_h * 0.6)} {fmt(x + 8)} "
                                     f"{fmt(top + band_h * 0.4)} {fmt(x)} {fmt(top)} Z"), fill="#2b2b33"))
        x += w + rnd.uniform(12, 20)
    stripes.append(el("path", d=f"M{fmt(L.cx - b.a - 30)} {fmt(band_top)} h{fmt(2 * b.a + 60)} "
                                f"M{fmt(L.cx - b.a - 30)} {fmt(band_top + band_h)} h{fmt(2 * b.a + 60)}",
                      stroke="#4a2a22", stroke_width=6))
    deco = [group(stripes, clip_path=doc.clip(b.front()))]
    x = L.cx + b.a + 20
    strap = el("path", d=(f"M{fmt(L.cx + b.a - 70)} {fmt(b.rim_top + 14)} Q{fmt(x)} {fmt(b.top + 60)} "
                          f"{fmt(x)} {fmt(b.top + 96)}"), stroke="#6b3a1a", stroke_width=7, fill="none")
    bino = group([m.binoculars(doc, "#4a3a2a", "#8fd3f7")], transform=m.at(x, b.top + 140, 130, rot=-6))
    paw_b = group([m.paw(doc, "#6b3a1a")], transform=m.at(L.cx - b.a + 46, b.top + 120, 64, rot=-15))
    compose(doc, L, env, items, basket, skirt="#8a5a2e", skirt_trim="#ffb13d", rope="#6b4a2a",
            outline_colour="#3b2314", front=deco + [strap, bino, paw_b], edge_tint="#4a2010")
