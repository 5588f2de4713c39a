"""Winter: blue and white with snowflakes and pom-poms; snowflake basket."""

from picturelib import motifs as m
from picturelib.balloon import compose, gore_stripes
from picturelib.basket import Basket
from picturelib.decor import scatter
from picturelib.envelope import Envelope
from picturelib.layout import TALL
from picturelib.svg import el, fmt, group, path_d

LAYOUT = TALL
BLUE, ICE, WHITE = "#3a8fdc", "#9fd0f5", "#f7fbff"


def draw(doc, L):
    env = Envelope(L)
    items = gore_stripes(doc, env, [BLUE, WHITE, ICE, WHITE], gores=12, seam="#1d4f80")
    flakes = []
    for k, (phi, frac, size) in enumerate([(-1.0, 0.3, 90), (-0.5, 0.18, 80), (0.0, 0.3, 110), (0.5, 0.16, 80),
                                           (1.0, 0.32, 90), (-0.7, 0.55, 100), (-0.2, 0.55, 80), (0.3, 0.58, 100),
                                           (0.85, 0.58, 80), (-0.4, 0.78, 70), (0.15, 0.8, 76), (0.6, 0.8, 64),
                                           (0.0, 0.06, 50)]):
        flakes.append((phi, frac, size, m.snowflake(doc, "#ffffff", "#2f6fb0" if k % 2 else "#5aa0e0")))
    items.append(scatter(env, flakes))
    # snowy knitted band with pom-poms hanging under it
    knit_top = env.height_at(0.84)
    items.append(el("path", d=env.band(knit_top, env.height_at(0.9)), fill="#ffffff", stroke="#8fb8de",
                    stroke_width=4))
    items.append(el("path", d=" ".join(path_d(env.meridian(p, knit_top, env.height_at(0.9), 4), closed=False)
                                       for p in [-1.5 + 3.0 * k / 40 for k in range(41)]),
                    stroke="#cfe3f5", stroke_width=5, fill="none"))
    poms = []
    for k in range(9):
        phi = -1.15 + 2.3 * k / 8
        x, y = env.point(phi, env.height_at(0.9))
        poms.append(el("path", d=f"M{fmt(x)} {fmt(y)} L{fmt(x)} {fmt(y + 26)}", stroke="#8fb8de", stroke_width=4))
        poms.append(group([m.pompom(doc, "#ffffff" if k % 2 else "#d6ecff")],
                          transform=env.place(phi, env.height_at(0.9) + 40, 66)))


    b = Basket(L)
    texture = b.knit(doc, ["#ffffff", "#ffffff", "#ffffff", "#9fd0f5", "#3a8fdc", "#9fd0f5"])
    for s in (-1, 1):
        for t in (0.2, 0.55, 0.9):
            y = b.top + b.height * t
            texture.append(group([m.snowflake(doc, "#ffffff", "#3a8fdc")],
                                 transform=f"translate({fmt(L.cx + s * (b.half_at(y) - 44))} {fmt(y)}) scale(0.66)"))
    for k in range(5):
        x = L.cx - b.b + 60 + k * (2 * b.b - 120) / 4
        texture.append(group([m.snowflake(doc, "#ffffff", "#3a8fdc")],
                             transform=f"translate({fmt(x)} {fmt(b.bottom - 22)}) scale(0.34)"))
    basket = b.draw(doc, "#bfe0fb", texture=texture, rim_colour="#ffffff", outline_colour="#2f5f90")
    snow = []
    r = b.rim()
    for k in range(9):
        x = r["x"] + 20 + k * (r["width"] - 40) / 8
        snow.append(el("circle", cx=x, cy=r["y"] + 4, r=22 + 6 * (k % 2), fill=doc.ball("#ffffff", 0.2, 0.08),
                       stroke="#9cc3e6", stroke_width=3))
    snow_top = group(snow)
    compose(doc, L, env, items, basket, skirt="#3a8fdc", skirt_trim="#ffffff", rope="#6a7f9a",
            outline_colour="#1d3f70", front=[group(poms), snow_top], edge_tint="#1d2f5a", skirt_panels=[BLUE, WHITE])
