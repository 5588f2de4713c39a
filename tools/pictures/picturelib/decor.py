"""Decorations that follow the envelope's surface: bunting, garlands, trims, icing."""

import math

from .color import darker, lighter, outline
from .envelope import HALF_PI
from .svg import el, fmt, group, path_d


def _sagging(env, y, phi0, phi1, hangs, drop):
    """Points of a string fastened at `hangs` longitudes, drooping between them."""
    pts = []
    for i in range(len(hangs) - 1):
        a, b = hangs[i], hangs[i + 1]
        for k in range(12):
            t = k / 12
            phi = a + (b - a) * t
            x, yy = env.point(phi, y)
            pts.append((x, yy + drop * math.cos(phi) * 4 * t * (1 - t)))
    pts.append(env.point(hangs[-1], y))
    return pts


def bunting(doc, env, y, colours, flags=11, phi0=-1.45, phi1=1.45, size=62, drop=26, string="#6b4a2f"):
    """A string of triangular flags around the envelope at height y."""
    hangs = [phi0 + (phi1 - phi0) * i / 4 for i in range(5)]
    pts = _sagging(env, y, phi0, phi1, hangs, drop)
    items = [el("path", d=path_d(pts, closed=False), stroke=string, stroke_width=5, fill="none",
                stroke_linecap="round")]
    for i in range(flags):
        t = (i + 0.5) / flags
        idx = t * (len(pts) - 1)
        j = int(idx)
        p = pts[j]
        q = pts[min(j + 1, len(pts) - 1)]
        x = p[0] + (q[0] - p[0]) * (idx - j)
        yy = p[1] + (q[1] - p[1]) * (idx - j)
        phi = phi0 + (phi1 - phi0) * t
        sx = max(0.3, math.cos(phi))
        w = size * 0.5 * sx
        c = colours[i % len(colours)]
        d = f"M{fmt(x - w)} {fmt(yy)} L{fmt(x + w)} {fmt(yy)} L{fmt(x)} {fmt(yy + size * 1.05)} Z"
        items.append(el("path", d=d, fill=doc.volume(c, 0.25, 0.15), stroke=outline(c), stroke_width=3.5,
                        stroke_linejoin="round"))
        items.append(el("path", d=f"M{fmt(x - w * 0.55)} {fmt(yy + 7)} L{fmt(x + w * 0.55)} {fmt(yy + 7)}",
                        stroke=lighter(c, 0.5), stroke_width=3, stroke_opacity=0.7))
    return group(items)


def garland(env, y, motif, count=9, phi0=-1.35, phi1=1.35, size=70, wave=0.0, vine=None, vine_width=7):
    """Motifs along a height line of the envelope; motif(i) returns the motif for place i."""
    items = []
    if vine:
        pts = []
        for k in range(61):
            phi = phi0 - 0.1 + (phi1 - phi0 + 0.2) * k / 60
            x, yy = env.point(phi, y + wave * math.sin(phi * 9))
            pts.append((x, yy))
        items.append(el("path", d=path_d(pts, closed=False), stroke=darker(vine, 0.3), stroke_width=vine_width + 4,
                        fill="none", stroke_linecap="round"))
        items.append(el("path", d=path_d(pts, closed=False), stroke=vine, stroke_width=vine_width, fill="none",
                        stroke_linecap="round"))
    for i in range(count):
        phi = phi0 + (phi1 - phi0) * i / max(1, count - 1)
        yy = y + wave * math.sin(phi * 9)
        items.append(group([motif(i)], transform=env.place(phi, yy, size)))
    return group(items)


def scallops(doc, env, y, colour, count=16, depth=34, phi0=-HALF_PI, phi1=HALF_PI):
    """A scalloped trim hanging from height y (e.g. circus or princess edging)."""
    top = env.latitude(y, phi0, phi1, count * 6)
    pts = list(top)
    bottom = []
    for k in range(count * 6, -1, -1):
        phi = phi0 + (phi1 - phi0) * k / (count * 6)
        x, yy = env.point(phi, y)
        s = abs(math.sin(math.pi * k / 6))
        bottom.append((x, yy + depth * s * max(0.35, math.cos(phi))))
    d = path_d(pts + bottom)
    return el("path", d=d, fill=doc.volume(colour, 0.3, 0.2), stroke=outline(colour), stroke_width=4,
              stroke_linejoin="round")


class FlatEdge:
    """A straight edge (such as a basket rim) that the drips helper can run along like an envelope."""

    def __init__(self, cx, half_width, top):
        self.cx = cx
        self.R = half_width
        self.top = top

    def point(self, phi, y):
        return (self.cx + self.R * phi / HALF_PI, y)


def drips(doc, env, y, colour, count=14, length=70, seed=1, top=None, flare=20):
    """Icing poured over the crown, running down in rounded drips below height y.

    The icing covers everything from top down; flare widens it sideways beyond the edge (an envelope
    clips it to its outline, a flat rim wants none).
    """
    from .motifs import rand
    rnd = rand(seed)
    edge = []
    lengths = [rnd.uniform(0.35, 1.0) * length for _ in range(count)]
    n = count * 24
    for k in range(n + 1):
        phi = -HALF_PI + math.pi * k / n
        x, yy = env.point(phi, y)
        pos = k / n * count
        i = min(count - 1, int(pos))
        u = (pos - i - 0.5) / 0.34
        drop = math.sqrt(1 - u * u) if abs(u) < 1 else 0.0      # a rounded tongue of icing
        sag = 0.12 * (1 - abs(2 * (pos - i) - 1))                # the icing between drips bulges a little
        edge.append((x, yy + (lengths[i] * drop + length * sag * 0.3) * max(0.2, math.cos(phi)) ** 0.5))
    top_y = env.top - 10 if top is None else top
    d = (f"M{fmt(env.cx - env.R - flare)} {fmt(top_y)} L{fmt(env.cx + env.R + flare)} {fmt(top_y)} "
         + "".join(f"L{fmt(x)} {fmt(yy)} " for x, yy in reversed(edge)) + "Z")
    return el("path", d=d, fill=doc.volume(colour, 0.3, 0.12), stroke=outline(colour), stroke_width=5,
              stroke_linejoin="round")


def ring(doc, env, y0, y1, colour, edge=None):
    """A plain band around the envelope between two heights."""
    return el("path", d=env.band(y0, y1), fill=colour, stroke=edge or outline(colour), stroke_width=3.5)


def dots_on(env, y, count, colour, r=9, phi0=-1.4, phi1=1.4):
    items = []
    for i in range(count):
        phi = phi0 + (phi1 - phi0) * i / max(1, count - 1)
        x, yy = env.point(phi, y)
        items.append(el("ellipse", cx=x, cy=yy, rx=r * max(0.3, math.cos(phi)), ry=r, fill=colour,
                        stroke=darker(colour, 0.4), stroke_width=2))
    return group(items)


def scatter(env, placements):
    """Motifs placed on the surface: (phi, height fraction, size, motif[, tilt])."""
    items = []
    for p in placements:
        phi, frac, size, motif = p[:4]
        tilt = p[4] if len(p) > 4 else 0.0
        items.append(group([motif], transform=env.place(phi, env.height_at(frac), size, tilt)))
    return group(items)


def meridian_vine(doc, env, phi, colour="#4e9a3a", leaf_colour="#7cc456", leaves=9, y0=None, y1=None,
                  wave=0.06, leaf_size=46, flower=None):
    """A vine winding down the envelope along longitude phi, with leaves (and flowers) on it."""
    from . import motifs as m
    y0 = env.height_at(0.08) if y0 is None else y0
    y1 = env.bottom - 20 if y1 is None else y1
    pts = []
    for k in range(61):
        y = y0 + (y1 - y0) * k / 60
        pts.append(env.point(phi + wave * math.sin(k / 60 * math.pi * 5), y))
    items = [el("path", d=path_d(pts, closed=False), stroke=darker(colour, 0.35), stroke_width=9, fill="none",
                stroke_linecap="round"),
             el("path", d=path_d(pts, closed=False), stroke=colour, stroke_width=5.5, fill="none",
                stroke_linecap="round")]
    for i in range(leaves):
        t = (i + 0.5) / leaves
        y = y0 + (y1 - y0) * t
        p = phi + wave * math.sin(t * math.pi * 5)
        side = 1 if i % 2 else -1
        items.append(group([m.leaf(doc, leaf_colour)],
                           transform=env.place(p + side * 0.05, y, leaf_size, tilt=side * 55)))
        if flower and i % 3 == 1:
            items.append(group([flower(i)], transform=env.place(p - side * 0.05, y + 10, leaf_size * 0.8)))
    return group(items)
