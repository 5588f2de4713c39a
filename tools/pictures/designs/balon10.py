"""Red and yellow circus stripes with gold trim; circus-wagon basket on wheels."""

import math

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.color import darker, lighter, outline
from picturelib.decor import dots_on, scallops, scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
RED, YELLOW, GOLD = "#e8312c", "#ffcf2e", "#f0b429"


def wheel(doc, size):
    spokes = "".join(f"M0 0 L{fmt(40 * math.cos(a))} {fmt(40 * math.sin(a))}"
                     for a in [math.pi * k / 5 for k in range(10)])
    return group([
        el("circle", r=46, fill=doc.volume(RED), stroke=outline(RED), stroke_width=5),
        el("circle", r=38, fill=doc.volume("#ffe27a"), stroke=darker(GOLD, 0.4), stroke_width=3),
        el("path", d=spokes, stroke=RED, stroke_width=6, stroke_linecap="round"),
        el("circle", r=11, fill=doc.ball(GOLD), stroke=outline(GOLD), stroke_width=3),
    ], transform=f"scale({size / 100})")


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [RED, YELLOW], gores=14, seam="#7a2a10")
    items.append(scallops(doc, env, env.height_at(0.74), RED, count=14, depth=46))
    items.append(el("path", d=env.band(env.height_at(0.72), env.height_at(0.755)), fill=doc.volume(GOLD, 0.45, 0.2),
                    stroke=outline(GOLD), stroke_width=4))
    items.append(dots_on(env, env.height_at(0.737), 17, "#fff3b0", r=7, phi0=-1.45, phi1=1.45))
    items.append(el("path", d=env.band(env.height_at(0.925), env.bottom + 10), fill=doc.volume(GOLD, 0.4, 0.2),
                    stroke=outline(GOLD), stroke_width=4))
    items.append(scatter(env, [(p, 0.35, 66, m.star(doc, "#fff1a8" if i % 2 else GOLD))
                               for i, p in enumerate([-1.15, -0.6, 0.0, 0.6, 1.15])]))
    items.append(scatter(env, [(p, 0.56, 44, m.star(doc, GOLD)) for p in (-0.9, -0.3, 0.3, 0.9)]))
    # gold cap on the crown
    cap_y = env.height_at(0.045)
    crown_cap = el("ellipse", cx=env.cx, cy=cap_y, rx=60, ry=22, fill=doc.volume(GOLD, 0.5, 0.2),
                   stroke=outline(GOLD), stroke_width=4)
    flag = group([el("path", d=f"M{fmt(env.cx)} {fmt(env.top + 4)} V{fmt(env.top - 0)}", stroke="#6b3a1a", stroke_width=5)])

    b = Basket(L)
    frame = GOLD
    texture = b.stripes([RED, darker(RED, 0.08)], width=36)
    texture += b.band(b.top + 4, 22, frame) + b.band(b.bottom - 26, 26, frame)
    for s in (-1, 1):
        x = L.cx + s * (b.a - 16)
        texture.append(el("rect", x=x - 13, y=b.top, width=26, height=b.height + 10, fill=doc.volume(frame),
                          stroke=outline(frame), stroke_width=3))
    basket = b.draw(doc, RED, texture=texture, rim_colour=GOLD)
    extras = []
    for s in (-1, 1):
        extras.append(group([wheel(doc, 150)], transform=f"translate({fmt(L.cx + s * (b.b - 6))} {fmt(b.bottom + 28)})"))
        extras.append(group([m.star(doc, "#fff1a8")], transform=m.at(L.cx + s * (b.a - 16), b.top + 70, 40)))
    compose(doc, L, env, items, basket, skirt=RED, skirt_trim=GOLD, rope="#a8662e", outline_colour="#7a1f12",
            front=[crown_cap] + extras)
