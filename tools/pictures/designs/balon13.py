"""Rainbow stripes with bunting, hearts and stars; rainbow basket."""

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import bunting, scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL

LAYOUT = TALL
RAINBOW = ["#ef3b3b", "#ff8c2a", "#ffd426", "#4cc04a", "#2f9be6", "#5b5bd6", "#a150d8"]


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, RAINBOW, gores=14, seam="#4a2a3a")
    items.append(bunting(doc, env, env.height_at(0.3), ["#ffffff", "#ffd426", "#ff6fa8", "#2f9be6"], flags=13,
                         size=60, drop=34))
    items.append(bunting(doc, env, env.height_at(0.66), ["#ff6fa8", "#ffffff", "#ffd426", "#4cc04a"], flags=11,
                         size=52, drop=26, phi0=-1.35, phi1=1.35))
    hearts = [(-0.95, 0.5, 87, m.heart(doc, "#ff4f8b")), (0.0, 0.5, 95, m.heart(doc, "#ffffff")),
              (0.95, 0.5, 87, m.heart(doc, "#ff4f8b")), (-0.45, 0.14, 75, m.heart(doc, "#ff4f8b")),
              (0.5, 0.84, 66, m.heart(doc, "#ffffff"))]
    stars = [(-0.5, 0.5, 81, m.star(doc, "#fff0a0")), (0.5, 0.5, 81, m.star(doc, "#fff0a0")),
             (0.35, 0.14, 75, m.star(doc, "#ffffff")), (-0.5, 0.84, 66, m.star(doc, "#fff0a0")),
             (0.0, 0.86, 58, m.star(doc, "#ffffff"))]
    items.append(scatter(env, hearts + stars))

    b = Basket(L)
    texture = b.wicker(doc, "#ffd426", rows=[c for c in RAINBOW for _ in (0, 1)])
    basket = b.draw(doc, "#ffd426", texture=texture, rim_colour="#ffffff", outline_colour="#5a2a3a")
    front = [scatter_basket(doc, b)]
    compose(doc, L, env, items, basket, skirt="#a150d8", skirt_trim="#ffd426", rope="#8a5a32",
            outline_colour="#4a2040", front=front, skirt_panels=RAINBOW)


def scatter_basket(doc, b):
    from picturelib.svg import group
    cx = b.cx
    return group([group([m.star(doc, "#ffffff")], transform=m.at(cx - b.a + 34, b.top + 40, 44)),
                  group([m.heart(doc, "#ff4f8b")], transform=m.at(cx + b.a - 34, b.top + 40, 44)),
                  group([m.heart(doc, "#ff4f8b")], transform=m.at(cx - b.b + 34, b.bottom - 36, 40)),
                  group([m.star(doc, "#ffffff")], transform=m.at(cx + b.b - 34, b.bottom - 36, 40))])
