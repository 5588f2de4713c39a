"""Ropes between the envelope's mouth and the basket."""

from .color import darker, lighter
from .svg import el, fmt, group


def _rope_ends(env, layout):
    w0 = env.neck * 1.02
    w1 = layout.basket_top_half * 1.02
    return [(-w0, -w1), (w0, w1), (-w0 * 0.42, -w1 * 0.45), (w0 * 0.42, w1 * 0.45)]


def ropes(env, layout, colour="#7a5230", width=7):
    """Four ropes from the mouth to the basket rim."""
    y0 = env.skirt_bottom - 6
    y1 = layout.rim_top + 6
    cx = layout.cx
    pairs = _rope_ends(env, layout)
    items = []
    for a, b in pairs:
        d = f"M{fmt(cx + a)} {fmt(y0)} L{fmt(cx + b)} {fmt(y1)}"
        items.append(el("path", d=d, stroke=darker(colour, 0.45), stroke_width=width + 4, stroke_linecap="round"))
        items.append(el("path", d=d, stroke=colour, stroke_width=width, stroke_linecap="round"))
        items.append(el("path", d=d, stroke=lighter(colour, 0.45), stroke_width=width * 0.3,
                        stroke_linecap="round", stroke_dasharray="6 10", stroke_opacity=0.8))
    return group(items)


def knots(env, layout, colour="#7a5230"):
    """Where the ropes are tied to the basket rim (drawn over the rim)."""
    y = layout.rim_top + 2
    items = []
    for _, b in _rope_ends(env, layout):
        x = layout.cx + b
        items.append(el("rect", x=x - 9, y=y - 8, width=18, height=22, rx=7, fill=colour,
                        stroke=darker(colour, 0.5), stroke_width=3))
        items.append(el("path", d=f"M{fmt(x - 6)} {fmt(y)} L{fmt(x + 6)} {fmt(y + 6)}", stroke=lighter(colour, 0.4),
                        stroke_width=2.5))
    return group(items)
