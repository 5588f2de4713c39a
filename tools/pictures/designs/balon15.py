"""Green explorer patchwork with trees, a compass and paw prints; basket with lantern and binoculars."""

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
GREENS = ["#2f8f46", "#79bb4f", "#b9c970", "#3f9d78", "#d4bc7c", "#5f8a34", "#9ed46f"]


def mountain_patch(doc):
    """A sewn-on badge: mountains under the sun."""
    return group([
        el("rect", x=-48, y=-40, width=96, height=80, rx=14, fill="#e9f6ff", stroke="#5b3a24", stroke_width=5),
        el("circle", cx=24, cy=-16, r=11, fill=doc.ball("#ffd23f"), stroke="#c98a1a", stroke_width=2.5),
        m.shape(doc, "M-46 36 L-14 -16 L6 12 L20 -4 L46 36 Z", "#5f8a34", 3.5),
        el("path", d="M-14 -16 L-22 -4 L-14 -8 L-8 -2 Z", fill="#ffffff"),
        el("rect", x=-42, y=-36, width=84, height=72, rx=11, fill="none", stroke="#f3ead0", stroke_width=2.5,
           stroke_dasharray="6 6"),
    ])


def draw(doc, L):
    env = Envelope(L)
    items = patchwork(doc, env, GREENS, gores=8, bands=5, stitch="#f3ead0", seam="#26401c")
    items.append(scatter(env, [
        (-0.95, 0.3, 134, m.tree(doc, "#8fd16a")), (0.55, 0.33, 128, m.tree(doc, "#b7e07a")),
        (0.95, 0.55, 128, m.tree(doc, "#8fd16a")), (-0.6, 0.72, 117, m.tree(doc, "#b7e07a")),
        (0.55, 0.86, 98, m.tree(doc, "#8fd16a")),
    ]))
    items.append(group([m.compass(doc, ring="#d9a441")], transform=env.place(-0.15, env.height_at(0.48), 230)))
    items.append(group([mountain_patch(doc)], transform=env.place(0.45, env.height_at(0.12), 150, tilt=8)))
    paws = []
    for k, (phi, frac) in enumerate([(-0.75, 0.08), (-0.45, 0.16), (-0.15, 0.12), (0.12, 0.22), (0.3, 0.5),
                                     (0.35, 0.62), (0.62, 0.7), (0.05, 0.8), (-0.3, 0.88), (-1.1, 0.55)]):
        paws.append((phi, frac, 62, m.paw(doc, "#5b3a24"), 30 if k % 2 else -20))
    items.append(scatter(env, paws))

    b = Basket(L)
    texture = b.wicker(doc, "#b9975e")
    basket = b.draw(doc, "#a8854f", texture=texture, rim_colour="#6b8e3a", rim_texture=b.rim_wicker(doc, "#6b8e3a"))
    x_l = L.cx - b.a - 24
    x_r = L.cx + b.a + 30
    lant = [el("path", d=f"M{fmt(x_l + 30)} {fmt(b.rim_top + 16)} L{fmt(x_l)} {fmt(b.top + 46)}", stroke="#3d4a5c",
               stroke_width=5),
            group([m.lantern(doc)], transform=m.at(x_l, b.top + 130, 170))]
    bino = [el("path", d=f"M{fmt(x_r - 40)} {fmt(b.rim_top + 16)} L{fmt(x_r - 22)} {fmt(b.top + 70)} "
                         f"M{fmt(x_r - 20)} {fmt(b.rim_top + 16)} L{fmt(x_r + 22)} {fmt(b.top + 70)}",
                stroke="#6b3a1a", stroke_width=5, fill="none"),
            group([m.binoculars(doc)], transform=m.at(x_r, b.top + 120, 150))]
    compose(doc, L, env, items, basket, skirt="#4f6b2f", skirt_trim="#d9a441", rope="#7a5a32",
            outline_colour="#26401c", front=lant + bino, edge_tint="#1a3a10")
