"""The application icon: the patchwork balloon, simplified more the smaller the icon gets."""

from picturelib import motifs as m
from picturelib.balloon import patchwork
from picturelib.decor import bunting
from picturelib.envelope import Envelope
from picturelib.layout import Layout
from picturelib.svg import Doc, el, fmt, group

PALETTE = ["#e8453c", "#ffd23f", "#3b7dd8", "#6cc04a", "#f6a623", "#8e5bd1", "#2bb3c0", "#f06aa8"]
INK = "#4a2a1a"


def draw(size):
    """SVG drawn on a 256-unit square; rsvg scales it to size px."""
    doc = Doc(256, 256)
    tiny = size <= 24
    small = size <= 48
    L = Layout(width=256, height=256, photo_cx=128, photo_cy=0, photo_r=30,
               env_top=6 if tiny else 8, env_bottom=176 if tiny else 178, env_half_width=112 if tiny else 104)
    env = Envelope(L, sag=0.0 if tiny else 0.04)
    line = 16 if tiny else (10 if small else 6)
    gores, bands = (4, 2) if tiny else ((6, 3) if small else (8, 4))
    cells = patchwork(doc, env, PALETTE, gores=gores, bands=bands, seam=INK, stitch="#fff4dc")
    if small:
        # plain seams read better than stitching at this size
        cells = [c for c in cells if "dasharray" not in c]
    cells = [c.replace('stroke-width="3.5"', f'stroke-width="{line * 0.45:.1f}"') for c in cells]
    if size >= 64:
        cells.append(bunting(doc, env, env.height_at(0.36), ["#e8453c", "#ffd23f", "#3b7dd8", "#6cc04a"],
                             flags=7, size=22, drop=8))
    if size >= 128:
        cells.append(group([el("circle", r=50, fill="#3b4fa8", stroke="#1d2a66", stroke_width=6),
                            group([m.star(doc, "#ffd23f")], transform="scale(0.75)")],
                           transform=env.place(0.5, env.height_at(0.18), 44)))
    # basket and ropes
    bt, bb, bw = (200, 250, 42) if tiny else (204, 248, 38)
    rope_w = line * 0.7
    ropes = "".join(f"M{fmt(128 + s * env.neck)} {fmt(env.bottom)} L{fmt(128 + s * (bw - 4))} {fmt(bt)}"
                    for s in (-1, 1))
    doc.add(el("path", d=ropes, stroke=INK, stroke_width=rope_w, stroke_linecap="round"))
    doc.add(env.clipped(doc, cells))
    if not tiny:
        doc.add(env.shade(doc, strength=0.8))
    doc.add(env.outline(INK, line))
    basket = el("path", d=f"M{128 - bw} {bt} L{128 + bw} {bt} L{128 + bw - 6} {bb} L{128 - bw + 6} {bb} Z",
                fill=doc.volume("#c98b4a", 0.3, 0.2), stroke=INK, stroke_width=line, stroke_linejoin="round")
    doc.add(basket)
    if not small:
        weave = "".join(f"M{128 - bw + 4} {y} H{128 + bw - 4}" for y in range(bt + 12, bb, 11))
        doc.add(el("path", d=weave, stroke="#8a5a2e", stroke_width=3))
    return doc.svg()
