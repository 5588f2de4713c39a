"""Ropes and the burner between the envelope's mouth and the basket."""

from .color import darker, lighter
from .svg import el, fmt, group


def _rope_ends(env, layout):
    w0 = env.neck * 1.02
    w1 = layout.basket_top_half * 1.02
    return [(-w0, -w1), (w0, w1), (-w0 * 0.42, -w1 * 0.45), (w0 * 0.42, w1 * 0.45)]


def ropes(env, layout, colour="#7a5230", width=7):
    """Four ropes from the mouth to the basket rim, with a small burner between them."""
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
    items.append(burner(cx, y0 + 34, 64))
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


def burner(cx, cy, size):
    """A little burner with a flame, held between the ropes."""
    w = size * 0.55
    h = size * 0.42
    steel = "#9aa6b5"
    items = [
        # flame licking upwards into the mouth
        el("path", d=(f"M{fmt(cx - w * 0.28)} {fmt(cy - h * 0.45)} Q{fmt(cx - w * 0.38)} {fmt(cy - h * 1.6)} "
                      f"{fmt(cx)} {fmt(cy - h * 2.3)} Q{fmt(cx + w * 0.38)} {fmt(cy - h * 1.6)} "
                      f"{fmt(cx + w * 0.28)} {fmt(cy - h * 0.45)} Z"),
           fill="#ffb32c", stroke="#e0701c", stroke_width=3),
        el("path", d=(f"M{fmt(cx - w * 0.13)} {fmt(cy - h * 0.5)} Q{fmt(cx - w * 0.18)} {fmt(cy - h * 1.25)} "
                      f"{fmt(cx)} {fmt(cy - h * 1.65)} Q{fmt(cx + w * 0.18)} {fmt(cy - h * 1.25)} "
                      f"{fmt(cx + w * 0.13)} {fmt(cy - h * 0.5)} Z"), fill="#fff2a8"),
        el("rect", x=cx - w / 2, y=cy - h / 2, width=w, height=h, rx=h * 0.3, fill=steel,
           stroke="#4e5866", stroke_width=4),
        el("rect", x=cx - w / 2 + 5, y=cy - h / 2 + 4, width=w - 10, height=h * 0.28, rx=h * 0.14,
           fill="#dfe6ee", opacity=0.8),
    ]
    return group(items)
