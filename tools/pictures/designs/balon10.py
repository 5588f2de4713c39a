"""Red and yellow circus stripes with gold trim; circus-wagon basket on wheels."""

import dataclasses
import math

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.color import darker, outline
from picturelib.decor import dots_on, scatter
from picturelib.envelope import HALF_PI, Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group, path_d

LAYOUT = dataclasses.replace(TALL, env_top=96, env_half_width=404)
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


def valance(doc, env, y, count=14, depth=62):
    """Circus-tent flaps round the envelope, red and yellow in turn, each with a gold tassel."""
    items = []
    for k in range(count):
        p0 = -HALF_PI + math.pi * k / count
        p1 = -HALF_PI + math.pi * (k + 1) / count
        top = [env.point(p0 + (p1 - p0) * t / 8, y) for t in range(9)]
        tip_phi = (p0 + p1) / 2
        tx, ty = env.point(tip_phi, y)
        dip = depth * max(0.3, math.cos(tip_phi))
        d = (path_d(top, closed=False) + f" Q{fmt(top[-1][0])} {fmt(ty + dip * 0.7)} {fmt(tx)} {fmt(ty + dip)}"
             f" Q{fmt(top[0][0])} {fmt(ty + dip * 0.7)} {fmt(top[0][0])} {fmt(top[0][1])} Z")
        c = RED if k % 2 else YELLOW
        items.append(el("path", d=d, fill=doc.volume(c, 0.3, 0.2), stroke=outline(c), stroke_width=4,
                        stroke_linejoin="round"))
        items.append(el("circle", cx=tx, cy=ty + dip + 4, r=9 * max(0.5, math.cos(tip_phi)),
                        fill=doc.ball(GOLD), stroke=outline(GOLD), stroke_width=2.5))
    return group(items)


def pennant(doc, x, y):
    return group([
        el("path", d=f"M{fmt(x)} {fmt(y + 20)} V{fmt(y - 80)}", stroke="#7a4a1a", stroke_width=7,
           stroke_linecap="round"),
        el("path", d=f"M{fmt(x + 3)} {fmt(y - 78)} Q{fmt(x + 50)} {fmt(y - 74)} {fmt(x + 92)} {fmt(y - 56)} "
                     f"Q{fmt(x + 50)} {fmt(y - 46)} {fmt(x + 3)} {fmt(y - 40)} Z",
           fill=doc.volume(RED, 0.3, 0.2), stroke=outline(RED), stroke_width=4, stroke_linejoin="round"),
        group([m.star(doc, YELLOW)], transform=m.at(x + 34, y - 60, 26)),
        el("circle", cx=x, cy=y - 84, r=10, fill=doc.ball(GOLD), stroke=outline(GOLD), stroke_width=3),
    ])


def draw(doc, L):
    env = Envelope(L)
    phis = env.gores(14)
    items = gore_stripes(doc, env, [RED, YELLOW], gores=14, seam="#7a2a10")
    items.append(el("path", d=" ".join(path_d(env.meridian(p, env.height_at(0.06), env.height_at(0.72)), closed=False)
                                       for p in phis[1:-1]),
                    stroke=GOLD, stroke_width=5, fill="none", stroke_opacity=0.9))
    items.append(el("path", d=env.band(env.height_at(0.7), env.height_at(0.745)), fill=doc.volume(GOLD, 0.45, 0.2),
                    stroke=outline(GOLD), stroke_width=4))
    items.append(dots_on(env, env.height_at(0.722), 17, "#fff3b0", r=7, phi0=-1.45, phi1=1.45))
    items.append(valance(doc, env, env.height_at(0.745)))
    items.append(scatter(env, [(p, 0.33, 80, m.star(doc, "#fff1a8" if i % 2 else GOLD))
                               for i, p in enumerate([-1.15, -0.58, 0.0, 0.58, 1.15])]))
    items.append(scatter(env, [(p, 0.53, 54, m.star(doc, GOLD)) for p in (-0.87, -0.29, 0.29, 0.87)]))
    cap_y = env.top + 10
    cap = el("path", d=(f"M{fmt(env.cx - 56)} {fmt(cap_y + 14)} Q{fmt(env.cx)} {fmt(cap_y - 36)} "
                        f"{fmt(env.cx + 56)} {fmt(cap_y + 14)} Q{fmt(env.cx)} {fmt(cap_y + 30)} {fmt(env.cx - 56)} "
                        f"{fmt(cap_y + 14)} Z"), fill=doc.volume(GOLD, 0.5, 0.2), stroke=outline(GOLD), stroke_width=4)

    b = Basket(L)
    texture = b.stripes([RED, darker(RED, 0.08)], width=36)
    texture += b.band(b.top + 4, 22, GOLD) + b.band(b.bottom - 30, 30, GOLD)
    for s in (-1, 1):
        x = L.cx + s * (b.a - 18)
        texture.append(el("rect", x=x - 15, y=b.top, width=30, height=b.height + 10, fill=doc.volume(GOLD),
                          stroke=outline(GOLD), stroke_width=3))
    for k in range(12):
        x = L.cx - b.b + 40 + k * (2 * b.b - 80) / 11
        texture.append(el("circle", cx=x, cy=b.bottom - 15, r=6, fill="#fff1a8", stroke=darker(GOLD, 0.4),
                          stroke_width=2))
    basket = b.draw(doc, RED, texture=texture, rim_colour=GOLD)
    # striped awning over the wagon, and gold scrollwork on its corners
    r = b.rim()
    awning = []
    n = 10
    for k in range(n):
        x0 = r["x"] + k * r["width"] / n
        x1 = x0 + r["width"] / n
        y0 = r["y"] + r["height"] - 4
        c = YELLOW if k % 2 else "#ffffff"
        awning.append(el("path", d=f"M{fmt(x0)} {fmt(y0)} L{fmt(x1)} {fmt(y0)} L{fmt(x1)} {fmt(y0 + 10)} "
                                   f"Q{fmt((x0 + x1) / 2)} {fmt(y0 + 34)} {fmt(x0)} {fmt(y0 + 10)} Z",
                         fill=doc.volume(c, 0.2, 0.15), stroke=outline(RED), stroke_width=3))
    extras = [group(awning)]
    for s in (-1, 1):
        extras.append(group([wheel(doc, 150)], transform=f"translate({fmt(L.cx + s * (b.b - 6))} {fmt(b.bottom + 28)})"))
        extras.append(group([m.star(doc, "#fff1a8")], transform=m.at(L.cx + s * (b.a - 18), b.top + 90, 44)))
        extras.append(group([m.star(doc, "#fff1a8")], transform=m.at(L.cx + s * (b.half_at(b.bottom - 110) - 18),
                                                                      b.bottom - 110, 36)))
    compose(doc, L, env, items, basket, skirt=RED, skirt_trim=GOLD, rope="#a8662e", outline_colour="#7a1f12",
            front=[cap, pennant(doc, env.cx, env.top - 4)] + extras, edge_tint="#6a1a0a", skirt_panels=[RED, YELLOW])
