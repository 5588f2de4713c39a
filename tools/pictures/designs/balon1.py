"""Multicoloured patchwork with bunting, a compass and a star patch; wicker basket hung with sacks."""

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.color import darker, lighter
from picturelib.decor import bunting
from picturelib.envelope import Envelope
from picturelib.layout import WIDE
from picturelib.svg import el, group

LAYOUT = WIDE

PALETTE = ["#e8453c", "#f6a623", "#ffd23f", "#6cc04a", "#2bb3c0", "#3b7dd8", "#8e5bd1", "#f06aa8", "#ff8a3d"]


def _pattern(doc, env):
    def pattern(i, j, colour, d):
        kind = (i * 7 + j * 3) % 5
        clip = doc.clip(d)
        x0, x1 = env.cx - env.R, env.cx + env.R
        y0, y1 = env.top, env.bottom
        if kind == 1:   # polka dots
            dots = []
            for yy in range(int(y0), int(y1), 34):
                off = 17 if (yy // 34) % 2 else 0
                for xx in range(int(x0) + off, int(x1), 34):
                    dots.append(f"M{xx - 6} {yy}a6 6 0 1 0 12 0a6 6 0 1 0 -12 0")
            return el("path", d="".join(dots), fill=lighter(colour, 0.55), clip_path=clip, opacity=0.9)
        if kind == 3:   # thin stripes
            lines = "".join(f"M{x} {y0} L{x + 300} {y1}" for x in range(int(x0) - 400, int(x1), 26))
            return el("path", d=lines, stroke=lighter(colour, 0.45), stroke_width=7, clip_path=clip, fill="none")
        if kind == 4:   # gingham
            lines = "".join(f"M{x} {y0} V{y1}" for x in range(int(x0), int(x1), 30))
            lines += "".join(f"M{x0} {y} H{x1}" for y in range(int(y0), int(y1), 30))
            return el("path", d=lines, stroke=darker(colour, 0.2), stroke_width=10, stroke_opacity=0.35,
                      clip_path=clip, fill="none")
        return None
    return pattern


def draw(doc, L):
    env = Envelope(L)
    items = patchwork(doc, env, PALETTE, gores=10, bands=6, pattern=_pattern(doc, env))
    items.append(bunting(doc, env, env.height_at(0.36), ["#e8453c", "#ffd23f", "#3b7dd8", "#6cc04a", "#f06aa8"],
                         flags=13, size=64))
    # star patch, sewn on
    items.append(group([el("circle", r=52, fill=doc.ball("#3b4fa8"), stroke="#1d2a66", stroke_width=4),
                        el("circle", r=44, fill="none", stroke="#fff4dc", stroke_width=2.5, stroke_dasharray="6 6"),
                        group([m.star(doc, "#ffd23f")], transform="scale(0.72)")],
                       transform=env.place(0.55, env.height_at(0.19), 200)))
    items.append(group([m.compass(doc)], transform=env.place(-0.4, env.height_at(0.62), 230)))

    b = Basket(L)
    basket = b.draw(doc, "#c98b4a", texture=b.wicker(doc, "#d79a55"), rim_colour="#b77a3c",
                    rim_texture=b.rim_wicker(doc, "#b77a3c"))
    sacks = []
    for side in (-1, 1):
        x = L.cx + side * (b.a + 18)
        y = b.top + 120
        sacks.append(el("path", d=f"M{x - side * 30} {b.rim_top + 20} L{x} {y - 60} M{x - side * 30} {b.rim_top + 20} "
                                  f"L{x - side * 6} {y + 50}", stroke="#6b4a2f", stroke_width=6, fill="none"))
        sacks.append(group([m.sack(doc, "#d9b77e", patch="#e8453c")],
                           transform=m.at(x, y, 128, rot=side * 4)))
        sacks.append(group([m.sack(doc, "#c9a36a", patch="#3b7dd8")],
                           transform=m.at(x - side * 8, y + 122, 108, rot=-side * 3)))
    compose(doc, L, env, items, basket, skirt="#d9863a", skirt_trim="#ffd23f", front=sacks)
