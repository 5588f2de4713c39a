"""Putting one balloon picture together: ropes, envelope, mouth, basket, extras, in drawing order."""

import math

from .rigging import knots, ropes
from .svg import el


def compose(doc, layout, env, envelope, basket, skirt="#c98b4a", skirt_trim=None, rope="#8a5a32",
            outline_colour="#5a3a2a", behind=(), inside=(), front=(), shade=1.0, edge_tint="#2b1d3a",
            skirt_panels=None):
    """envelope: items painted on the envelope (clipped to it); basket: the finished basket group.

    behind goes under everything, inside stands in the basket (in front of the envelope, behind the
    basket's front), front is drawn last.
    """
    doc.add(*behind)
    doc.add(ropes(env, layout, rope))
    doc.add(env.clipped(doc, envelope))
    doc.add(env.shade(doc, edge_tint, shade))
    doc.add(env.outline(outline_colour))
    doc.add(env.skirt(doc, skirt, skirt_trim, skirt_panels))
    doc.add(*inside)
    doc.add(basket)
    doc.add(knots(env, layout, rope))
    doc.add(*front)


def patchwork(doc, env, palette, gores=10, bands=6, pattern=None, stitch="#fff4dc", seam="#5a3a2a", start=0,
              band_edges=None):
    """Cells of the envelope sewn together, coloured from the palette in a mixed-up order, or by
    palette(i, j) when it is a function of the cell's gore and band.

    pattern(i, j, colour, cell_path) may add a pattern inside cell (i, j).
    """
    phis = env.gores(gores)
    ys = band_edges or [env.height_at(k / bands) for k in range(bands + 1)]
    items = []
    seams = []
    if callable(palette):
        colour = palette
    else:
        def colour(i, j):
            return palette[(start + i * 3 + j * 5 + (i * j) % 2) % len(palette)]
    for j in range(len(ys) - 1):
        for i in range(gores):
            c = colour(i, j)
            d = env.cell(phis[i], phis[i + 1], ys[j], ys[j + 1])
            items.append(el("path", d=d, fill=c))
            if pattern:
                extra = pattern(i, j, c, d)
                if extra:
                    items.append(extra)
            seams.append(d)
    for d in seams:
        items.append(el("path", d=d, fill="none", stroke=seam, stroke_width=3.5, stroke_opacity=0.55))
        items.append(el("path", d=d, fill="none", stroke=stitch, stroke_width=2.5, stroke_dasharray="7 7",
                        stroke_opacity=0.85))
    return items


def gore_stripes(doc, env, colours, gores=12, twist=None, seam=None):
    """Vertical gores in repeating colours; with twist(y) they swirl round the envelope."""
    phis = env.gores(gores) if twist is None else [-math.pi + 2 * math.pi * i / (2 * gores) for i in range(2 * gores + 1)]
    items = []
    for i in range(len(phis) - 1):
        c = colours[i % len(colours)]
        items.append(el("path", d=env.gore(phis[i], phis[i + 1], twist), fill=c))
    if twist is None:
        items.append(env.seams(phis, seam or "#3b2314", 3, 0.3))
    return items
