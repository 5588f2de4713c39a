"""Green explorer patchwork with trees, a compass and paw prints; basket with lantern and binoculars."""

from picturelib import motifs as m
from picturelib.balloon import compose, patchwork
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group

LAYOUT = TALL
GREENS = ["#2f7d3a", "#6aa84f", "#a3b86c", "#3e8e6e", "#c7b27a", "#4f6b2f", "#8cc56a"]


def draw(doc, L):
    env = Envelope(L)
    items = patchwork(doc, env, GREENS, gores=8, bands=5, stitch="#f3ead0", seam="#26401c")
    items.append(scatter(env, [
        (-0.95, 0.3, 134, m.tree(doc, "#8fd16a")), (0.4, 0.27, 128, m.tree(doc, "#b7e07a")),
        (0.95, 0.55, 128, m.tree(doc, "#8fd16a")), (-0.6, 0.72, 117, m.tree(doc, "#b7e07a")),
        (0.55, 0.86, 98, m.tree(doc, "#8fd16a")),
    ]))
    items.append(group([m.compass(doc, ring="#d9a441")], transform=env.place(-0.15, env.height_at(0.48), 230)))
    paws = []
    for k, (phi, frac) in enumerate([(-0.75, 0.06), (-0.45, 0.14), (-0.15, 0.12), (0.15, 0.2), (0.5, 0.5),
                                     (0.35, 0.6), (0.62, 0.68), (0.05, 0.8), (-0.3, 0.86), (-1.1, 0.55)]):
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
