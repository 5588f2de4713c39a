"""Small illustrated motifs, each drawn centred on (0, 0) in a box about 100 units wide.

Every motif gets a soft volume fill and an outline in a darker tone of its colour, so motifs of
all designs share one look. Place them with a transform (see Envelope.place, at()).
"""

import math

from .color import darker, lighter, outline
from .svg import el, fmt, group, path_d, smooth_d


def at(x, y, size, rot=0.0, flip=False):
    k = size / 100.0
    return f"translate({fmt(x)} {fmt(y)}) rotate({fmt(rot)}) scale({fmt(-k if flip else k)} {fmt(k)})"


def shape(doc, d, colour, sw=4.0, fill=None, **kw):
    return el("path", d=d, fill=fill or doc.volume(colour), stroke=outline(colour), stroke_width=sw,
              stroke_linejoin="round", stroke_linecap="round", **kw)


def shine(x, y, rx, ry, rot=-30, opacity=0.6):
    return el("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill="#ffffff", opacity=opacity,
              transform=f"rotate({rot} {fmt(x)} {fmt(y)})")


def star_points(n=5, r_out=48, r_in=21, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def star(doc, colour, n=5, inner=0.45, sw=4.5):
    pts = star_points(n, 48, 48 * inner)
    return group([shape(doc, smooth_d(pts, tension=0.08), colour, sw), shine(-12, -14, 7, 4)])


def heart(doc, colour, sw=4.5):
    d = ("M0 44 C-18 30 -48 10 -48 -14 C-48 -34 -32 -46 -18 -46 C-8 -46 -2 -40 0 -32 "
         "C2 -40 8 -46 18 -46 C32 -46 48 -34 48 -14 C48 10 18 30 0 44 Z")
    return group([shape(doc, d, colour, sw), shine(-24, -24, 10, 6)])


def flower(doc, petal, centre="#ffd23f", petals=5, sw=3.5, round_petals=True):
    items = []
    for i in range(petals):
        a = 360 * i / petals
        items.append(el("ellipse", cx=0, cy=-25, rx=19 if round_petals else 13, ry=24, fill=doc.volume(petal, 0.4, 0.1),
                        stroke=outline(petal), stroke_width=sw, transform=f"rotate({fmt(a)})"))
    items.append(el("circle", cx=0, cy=0, r=15, fill=doc.ball(centre), stroke=outline(centre), stroke_width=sw))
    items.append(shine(-5, -6, 4, 3, opacity=0.7))
    return group(items)


def daisy(doc, petal="#ffffff", centre="#ffc93c", petals=10):
    items = []
    for i in range(petals):
        a = 360 * i / petals
        items.append(el("ellipse", cx=0, cy=-27, rx=9, ry=20, fill=doc.volume(petal, 0.3, 0.08),
                        stroke=outline(petal), stroke_width=3, transform=f"rotate({fmt(a)})"))
    items.append(el("circle", cx=0, cy=0, r=14, fill=doc.ball(centre), stroke=outline(centre), stroke_width=3))
    return group(items)


def leaf(doc, colour, sw=3.5):
    d = "M0 48 C-26 20 -24 -20 0 -48 C24 -20 26 20 0 48 Z"
    return group([shape(doc, d, colour, sw),
                  el("path", d="M0 44 Q-3 0 0 -42", stroke=darker(colour, 0.35), stroke_width=3, fill="none")])


def bow(doc, colour, sw=4):
    left = "M-4 0 C-20 -30 -50 -34 -48 -6 C-46 16 -20 18 -4 0 Z"
    right = "M4 0 C20 -30 50 -34 48 -6 C46 16 20 18 4 0 Z"
    tail_l = "M-6 4 L-26 44 L-14 40 L-8 48 L2 8 Z"
    tail_r = "M6 4 L26 44 L14 40 L8 48 L-2 8 Z"
    return group([shape(doc, tail_l, colour, sw), shape(doc, tail_r, colour, sw),
                  shape(doc, left, colour, sw), shape(doc, right, colour, sw),
                  el("ellipse", cx=0, cy=0, rx=10, ry=12, fill=doc.volume(darker(colour, 0.1)),
                     stroke=outline(colour), stroke_width=sw),
                  shine(-30, -14, 8, 4), shine(26, -16, 8, 4)])


def snowflake(doc, colour="#ffffff", edge="#6aa6d8", sw=7):
    arms = []
    for i in range(6):
        a = 60 * i
        arm = ("M0 0 L0 -46 M0 -30 L-13 -42 M0 -30 L13 -42 M0 -16 L-10 -26 M0 -16 L10 -26")
        arms.append(el("path", d=arm, transform=f"rotate({a})"))
    under = group(arms, stroke=edge, stroke_width=sw + 5, stroke_linecap="round", fill="none")
    over = group(arms, stroke=colour, stroke_width=sw, stroke_linecap="round", fill="none")
    return group([under, over, el("circle", r=7, fill=colour, stroke=edge, stroke_width=3)])


def note(doc, colour, double=False, sw=4):
    items = []
    if double:
        items.append(shape(doc, "M-18 -38 L34 -50 L34 -34 L-18 -22 Z", colour, sw))
        items.append(el("path", d="M-18 -36 V26 M34 -48 V14", stroke=outline(colour), stroke_width=8, stroke_linecap="round"))
        items.append(el("path", d="M-18 -36 V26 M34 -48 V14", stroke=colour, stroke_width=4, stroke_linecap="round"))
        for x, y in ((-30, 28), (22, 16)):
            items.append(el("ellipse", cx=x, cy=y, rx=15, ry=11, fill=doc.volume(colour), stroke=outline(colour),
                            stroke_width=sw, transform=f"rotate(-20 {x} {y})"))
    else:
        items.append(shape(doc, "M6 -46 C20 -30 36 -28 30 -4 C28 -18 18 -22 6 -26 Z", colour, sw))
        items.append(el("path", d="M6 -46 V28", stroke=outline(colour), stroke_width=9, stroke_linecap="round"))
        items.append(el("path", d="M6 -46 V28", stroke=colour, stroke_width=5, stroke_linecap="round"))
        items.append(el("ellipse", cx=-8, cy=30, rx=17, ry=12, fill=doc.volume(colour), stroke=outline(colour),
                        stroke_width=sw, transform="rotate(-20 -8 30)"))
    return group(items)


def treble_clef(doc, colour, sw=9):
    d = ("M6 44 C-8 52 -18 40 -10 32 C-4 26 6 32 2 40 "
         "M4 46 L-4 -40 C-6 -54 10 -56 10 -44 C10 -30 -26 -18 -26 6 C-26 24 -6 30 8 22 "
         "C22 14 18 -6 2 -6 C-12 -6 -14 12 -2 14")
    return group([el("path", d=d, fill="none", stroke=outline(colour), stroke_width=sw + 6, stroke_linecap="round",
                     stroke_linejoin="round"),
                  el("path", d=d, fill="none", stroke=colour, stroke_width=sw, stroke_linecap="round",
                     stroke_linejoin="round")])


def guitar(doc, body="#e98a2c", neck="#8b5a2b", sw=4):
    items = [
        shape(doc, "M-4 -12 L-4 -46 L4 -46 L4 -12 Z", neck, sw),
        shape(doc, "M-9 -56 L9 -56 L8 -44 L-8 -44 Z", darker(neck, 0.2), sw),
        shape(doc, ("M0 -14 C14 -16 22 -6 16 6 C30 12 30 44 0 46 C-30 44 -30 12 -16 6 C-22 -6 -14 -16 0 -14 Z"),
              body, sw),
        el("circle", cx=0, cy=10, r=8, fill="#3b2314"),
        el("rect", x=-10, y=28, width=20, height=5, rx=2, fill="#3b2314"),
        el("path", d="M-2 -44 V30 M2 -44 V30", stroke="#fff6dc", stroke_width=1.2),
        shine(-12, 0, 6, 3),
    ]
    return group(items)


def trumpet(doc, colour="#f4c430", sw=4):
    items = [
        shape(doc, "M-46 -4 L10 -6 L10 6 L-46 4 Z", colour, sw),
        shape(doc, "M10 -6 C24 -8 36 -22 46 -26 L46 26 C36 22 24 8 10 6 Z", colour, sw),
        el("path", d="M-30 4 C-30 22 4 22 4 4", fill="none", stroke=outline(colour), stroke_width=9),
        el("path", d="M-30 4 C-30 22 4 22 4 4", fill="none", stroke=colour, stroke_width=5),
        shape(doc, "M-50 -8 L-44 -8 L-44 8 L-50 8 Z", colour, sw),
    ]
    for x in (-18, -8, 2):
        items.append(shape(doc, f"M{x - 3} -6 L{x - 3} -18 L{x + 3} -18 L{x + 3} -6 Z", colour, 3))
    items.append(shine(20, -8, 8, 3, rot=-20))
    return group(items)


def shell(doc, colour="#ffb3a7", sw=4):
    d = "M0 40 L-42 -6 C-40 -40 40 -40 42 -6 Z"
    ribs = " ".join(f"M0 38 L{fmt(40 * math.sin(math.radians(a)))} {fmt(-6 - 30 * math.cos(math.radians(a)))}"
                    for a in (-60, -30, 0, 30, 60))
    return group([shape(doc, d, colour, sw),
                  el("path", d=ribs, stroke=darker(colour, 0.35), stroke_width=3, fill="none"),
                  shape(doc, "M-12 38 L-10 46 L10 46 L12 38 Z", colour, 3), shine(-18, -20, 8, 4)])


def fish(doc, colour="#ff8a3d", fin="#ffd23f", sw=4):
    return group([
        shape(doc, "M24 0 L48 -22 L44 0 L48 22 Z", fin, sw),
        shape(doc, "M-46 0 C-30 -30 14 -30 30 0 C14 30 -30 30 -46 0 Z", colour, sw),
        shape(doc, "M-10 -20 C-4 -34 10 -32 14 -20 Z", fin, 3),
        el("path", d="M-4 -16 Q4 0 -4 16 M6 -14 Q13 0 6 14", stroke=darker(colour, 0.3), stroke_width=3, fill="none"),
        el("circle", cx=-28, cy=-5, r=6, fill="#ffffff", stroke="#3b2314", stroke_width=2),
        el("circle", cx=-29, cy=-5, r=3, fill="#1e1a2b"),
        shine(-10, -14, 8, 3, rot=-10),
    ])


def starfish(doc, colour="#ff7b54", sw=4):
    pts = star_points(5, 48, 20)
    dots = [el("circle", cx=fmt(28 * math.cos(math.radians(-90 + 72 * i))),
               cy=fmt(28 * math.sin(math.radians(-90 + 72 * i))), r=3.5, fill=lighter(colour, 0.5)) for i in range(5)]
    return group([shape(doc, smooth_d(pts, tension=0.35), colour, sw)] + dots +
                 [el("circle", r=5, fill=lighter(colour, 0.5))])


def coral(doc, colour="#ff6f91", sw=4):
    d = ("M-6 48 L-6 14 C-6 0 -26 0 -28 -16 L-28 -36 M-6 14 C-6 0 10 -4 10 -20 L10 -44 "
         "M10 -20 C10 -28 26 -26 28 -38 M-28 -16 C-36 -20 -40 -28 -40 -36 M-6 30 C4 26 20 18 24 0")
    return group([el("path", d=d, fill="none", stroke=outline(colour), stroke_width=20, stroke_linecap="round",
                     stroke_linejoin="round"),
                  el("path", d=d, fill="none", stroke=colour, stroke_width=12, stroke_linecap="round",
                     stroke_linejoin="round"),
                  el("path", d=d, fill="none", stroke=lighter(colour, 0.45), stroke_width=3, stroke_linecap="round",
                     transform="translate(-3 -2)")])


def tree(doc, leaves="#4caf50", trunk="#8d5a2b", sw=4):
    return group([
        shape(doc, "M-7 48 L-6 10 L6 10 L7 48 Z", trunk, sw),
        shape(doc, smooth_d([(0, -48), (28, -38), (40, -14), (34, 12), (12, 22), (-12, 22), (-34, 12), (-40, -14),
                             (-28, -38)]), leaves, sw, fill=doc.ball(leaves, 0.35, 0.25)),
        el("circle", cx=-14, cy=-18, r=6, fill=lighter(leaves, 0.35)),
        el("circle", cx=12, cy=-28, r=4, fill=lighter(leaves, 0.35)),
        el("circle", cx=16, cy=2, r=5, fill=lighter(leaves, 0.35)),
    ])


def pine(doc, leaves="#2e8b57", trunk="#8d5a2b", sw=4):
    return group([
        shape(doc, "M-6 48 L-6 30 L6 30 L6 48 Z", trunk, sw),
        shape(doc, "M0 -50 L22 -16 L12 -16 L32 10 L18 10 L40 34 L-40 34 L-18 10 L-32 10 L-12 -16 L-22 -16 Z",
              leaves, sw),
        el("path", d="M-8 -24 L0 -40 M-14 2 L-2 -10 M-22 26 L-8 14", stroke=lighter(leaves, 0.4), stroke_width=4,
           stroke_linecap="round"),
    ])


def compass(doc, ring="#f2c14e", face="#fff8e7", sw=4):
    items = [el("circle", r=46, fill=doc.ball(ring), stroke=outline(ring), stroke_width=sw),
             el("circle", r=36, fill=face, stroke=darker(ring, 0.3), stroke_width=3)]
    for i in range(8):
        a = 45 * i
        items.append(el("path", d="M0 -34 L0 -28", stroke="#7a5a3a", stroke_width=3, transform=f"rotate({a})"))
    items.append(shape(doc, "M0 -30 L8 0 L0 30 L-8 0 Z", "#9aa6b5", 3))
    items.append(shape(doc, "M0 -30 L8 0 L-8 0 Z", "#e53935", 3))
    items.append(el("circle", r=5, fill="#3b2314"))
    items.append(shape(doc, "M-6 -54 L6 -54 L5 -45 L-5 -45 Z", ring, 3))
    items.append(shine(-20, -22, 9, 4))
    return group(items)


def compass_rose(doc, colour="#c0392b", light="#fff1d0", sw=3.5):
    items = []
    for i in range(8):
        long = i % 2 == 0
        r = 48 if long else 30
        c = colour if long else darker(colour, 0.1)
        items.append(group([el("path", d=f"M0 {-r} L{9 if long else 7} 0 L0 0 Z", fill=c, stroke=outline(colour),
                                stroke_width=sw, stroke_linejoin="round"),
                            el("path", d=f"M0 {-r} L{-9 if long else -7} 0 L0 0 Z", fill=light,
                               stroke=outline(colour), stroke_width=sw, stroke_linejoin="round")],
                           transform=f"rotate({45 * i})"))
    items.append(el("circle", r=7, fill=doc.ball("#f2c14e"), stroke=outline("#f2c14e"), stroke_width=3))
    return group(items)


def paw(doc, colour="#6d4c41", sw=3):
    items = [el("ellipse", cx=0, cy=14, rx=22, ry=19, fill=doc.volume(colour), stroke=outline(colour), stroke_width=sw)]
    for x, y in ((-28, -10), (-11, -28), (11, -28), (28, -10)):
        items.append(el("ellipse", cx=x, cy=y, rx=9.5, ry=12, fill=doc.volume(colour), stroke=outline(colour),
                        stroke_width=sw))
    return group(items)


def book(doc, colour="#c0392b", pages="#fff6df", sw=4, band="#f2c14e"):
    return group([
        shape(doc, "M-34 -44 L30 -44 L30 44 L-34 44 Z", colour, sw),
        el("rect", x=30, y=-40, width=8, height=80, fill=pages, stroke=outline(colour), stroke_width=3),
        el("rect", x=-34, y=-30, width=64, height=8, fill=band),
        el("rect", x=-34, y=22, width=64, height=8, fill=band),
        el("rect", x=-20, y=-12, width=36, height=24, rx=3, fill=lighter(colour, 0.25), stroke=band, stroke_width=3),
        el("path", d="M-34 -44 V44", stroke=darker(colour, 0.35), stroke_width=6),
    ])


def open_book(doc, cover="#2e6da4", pages="#fff8e8", sw=4):
    return group([
        shape(doc, "M-50 -26 L0 -20 L50 -26 L50 30 L0 36 L-50 30 Z", cover, sw),
        shape(doc, "M-45 -34 Q-22 -40 0 -28 L0 30 Q-22 20 -45 26 Z", pages, 3),
        shape(doc, "M45 -34 Q22 -40 0 -28 L0 30 Q22 20 45 26 Z", pages, 3),
        el("path", d="M-38 -20 Q-20 -24 -6 -16 M-38 -8 Q-20 -12 -6 -4 M-38 4 Q-20 0 -6 8 "
                     "M38 -20 Q20 -24 6 -16 M38 -8 Q20 -12 6 -4 M38 4 Q20 0 6 8",
           stroke="#b9a98a", stroke_width=2.5, fill="none"),
    ])


def key(doc, colour="#f2c14e", sw=4):
    return group([
        shape(doc, "M-46 -2 C-46 -22 -18 -22 -18 -2 C-18 18 -46 18 -46 -2 Z M-38 -2 C-38 6 -26 6 -26 -2 "
                   "C-26 -10 -38 -10 -38 -2 Z", colour, sw, fill_rule="evenodd"),
        shape(doc, "M-19 -6 L44 -6 L44 4 L-19 4 Z", colour, sw),
        shape(doc, "M30 4 L30 18 L38 18 L38 4 Z M16 4 L16 14 L24 14 L24 4 Z", colour, 3),
        shine(-38, -12, 5, 3),
    ])


def cupcake(doc, cream="#ff9ecb", cup="#7ec8e3", sw=4, cherry="#e53935"):
    return group([
        shape(doc, "M-32 4 L32 4 L24 46 L-24 46 Z", cup, sw),
        el("path", d="M-20 6 L-15 44 M-7 6 L-5 44 M7 6 L5 44 M20 6 L15 44", stroke=darker(cup, 0.3), stroke_width=3),
        shape(doc, smooth_d([(-38, 6), (-40, -8), (-28, -22), (-14, -30), (0, -40), (14, -30), (28, -22), (40, -8),
                             (38, 6), (20, 10), (0, 8), (-20, 10)], tension=0.4), cream, sw),
        el("circle", cx=2, cy=-46, r=9, fill=doc.ball(cherry), stroke=outline(cherry), stroke_width=3),
        el("path", d="M4 -54 Q8 -64 16 -66", stroke="#4e7d2b", stroke_width=3, fill="none"),
        el("rect", x=-20, y=-14, width=8, height=3, rx=1.5, fill="#ffe066", transform="rotate(30 -16 -12)"),
        el("rect", x=10, y=-18, width=8, height=3, rx=1.5, fill="#6ad1ff", transform="rotate(-20 14 -16)"),
        el("rect", x=-4, y=-6, width=8, height=3, rx=1.5, fill="#ffffff", transform="rotate(60 0 -4)"),
        shine(-18, -16, 8, 4),
    ])


def crown(doc, colour="#f5c542", gem="#e84393", sw=5):
    d = "M-46 34 L-50 -26 L-24 0 L0 -40 L24 0 L50 -26 L46 34 Z"
    return group([
        shape(doc, d, colour, sw),
        el("rect", x=-46, y=22, width=92, height=14, rx=4, fill=darker(colour, 0.1), stroke=outline(colour), stroke_width=4),
        el("circle", cx=0, cy=10, r=9, fill=doc.ball(gem), stroke=outline(gem), stroke_width=3),
        el("circle", cx=-28, cy=14, r=6, fill=doc.ball("#5ec8f2"), stroke=outline("#5ec8f2"), stroke_width=3),
        el("circle", cx=28, cy=14, r=6, fill=doc.ball("#5ec8f2"), stroke=outline("#5ec8f2"), stroke_width=3),
        el("circle", cx=-50, cy=-28, r=6, fill=doc.ball("#ffffff"), stroke=outline(colour), stroke_width=3),
        el("circle", cx=0, cy=-42, r=7, fill=doc.ball("#ffffff"), stroke=outline(colour), stroke_width=3),
        el("circle", cx=50, cy=-28, r=6, fill=doc.ball("#ffffff"), stroke=outline(colour), stroke_width=3),
        shine(-28, -6, 8, 4, rot=-60),
    ])


def lantern(doc, frame="#3d4a5c", glass="#ffe28a", sw=4):
    return group([
        el("path", d="M-12 -46 Q0 -58 12 -46", stroke=frame, stroke_width=5, fill="none"),
        shape(doc, "M-20 -46 L20 -46 L24 -36 L-24 -36 Z", frame, sw),
        el("rect", x=-20, y=-36, width=40, height=58, rx=6, fill=doc.radial([(0, "#fffbe0"), (0.5, glass), (1, "#f3a536")]),
           stroke=outline(frame), stroke_width=sw),
        el("path", d="M-8 -36 V22 M8 -36 V22", stroke=frame, stroke_width=4),
        el("path", d="M0 10 Q-6 0 0 -12 Q6 0 0 10 Z", fill="#ff8c1a"),
        shape(doc, "M-26 22 L26 22 L22 34 L-22 34 Z", frame, sw),
    ])


def binoculars(doc, colour="#3d4a5c", lens="#7fd3f7", sw=4):
    return group([
        shape(doc, "M-40 -24 L-14 -24 L-10 30 L-44 30 Z", colour, sw),
        shape(doc, "M40 -24 L14 -24 L10 30 L44 30 Z", colour, sw),
        shape(doc, "M-14 -8 L14 -8 L14 8 L-14 8 Z", darker(colour, 0.1), sw),
        el("ellipse", cx=-27, cy=30, rx=17, ry=8, fill=doc.ball(lens), stroke=outline(colour), stroke_width=3),
        el("ellipse", cx=27, cy=30, rx=17, ry=8, fill=doc.ball(lens), stroke=outline(colour), stroke_width=3),
        shape(doc, "M-36 -36 L-18 -36 L-16 -24 L-38 -24 Z", colour, 3),
        shape(doc, "M36 -36 L18 -36 L16 -24 L38 -24 Z", colour, 3),
        shine(-32, -8, 3, 10, rot=0, opacity=0.35), shine(22, -8, 3, 10, rot=0, opacity=0.35),
    ])


def rolled_map(doc, paper="#f3e3b5", sw=4):
    return group([
        shape(doc, "M-46 -18 L46 -18 L46 18 L-46 18 Z", paper, sw),
        el("path", d="M-30 -6 Q-10 6 8 -4 T40 0", stroke="#c0392b", stroke_width=3, stroke_dasharray="5 5", fill="none"),
        el("path", d="M34 -6 l6 6 m0 -6 l-6 6", stroke="#c0392b", stroke_width=3),
        el("ellipse", cx=-46, cy=0, rx=8, ry=20, fill=doc.volume(darker(paper, 0.1)), stroke=outline(paper), stroke_width=sw),
        el("ellipse", cx=46, cy=0, rx=8, ry=20, fill=doc.volume(darker(paper, 0.1)), stroke=outline(paper), stroke_width=sw),
        el("path", d="M-10 -18 L-10 18", stroke="#c0392b", stroke_width=5),
    ])


def sack(doc, colour="#d9b77e", sw=4, patch=None):
    """A burlap sandbag tied at the neck, with a woven texture and an optional sewn-on patch."""
    body = "M-13 -34 C-40 -26 -46 8 -42 28 C-38 46 38 46 42 28 C46 8 40 -26 13 -34 Z"
    weave = "".join(f"M{x} -40 V48 " for x in range(-44, 46, 7)) + "".join(f"M-46 {y} H46 " for y in range(-36, 48, 7))
    items = [
        shape(doc, "M-12 -36 L-22 -52 L-9 -47 L0 -58 L9 -47 L22 -52 L12 -36 Z", colour, sw),
        shape(doc, body, colour, sw),
        el("path", d=weave, stroke=darker(colour, 0.3), stroke_width=1.6, stroke_opacity=0.45,
           clip_path=doc.clip(body, key=("sack", body))),
        el("path", d="M-20 -26 Q0 -18 20 -26", stroke=darker(colour, 0.4), stroke_width=3, fill="none",
           stroke_opacity=0.6),
        el("rect", x=-16, y=-40, width=32, height=9, rx=4.5, fill="#8a5a2e", stroke="#4a2a12", stroke_width=2.5),
        shine(-22, -4, 6, 12, rot=10, opacity=0.3),
    ]
    if patch:
        items.append(el("rect", x=2, y=4, width=24, height=20, rx=3, fill=patch, stroke=outline(patch),
                        stroke_width=2.5, transform="rotate(-8 14 14)"))
        items.append(el("rect", x=5, y=7, width=18, height=14, rx=2, fill="none", stroke="#fff4dc",
                        stroke_width=1.5, stroke_dasharray="3 3", transform="rotate(-8 14 14)"))
    return group(items)


def pompom(doc, colour="#ffffff", edge="#8fb8de"):
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        r = 46 if i % 2 == 0 else 38
        pts.append((r * math.cos(a), r * math.sin(a)))
    return group([el("path", d=smooth_d(pts, tension=0.4), fill=doc.ball(colour, 0.2, 0.12), stroke=edge,
                     stroke_width=4),
                  shine(-14, -16, 10, 6, opacity=0.7)])


def sun(doc, colour="#ffd23f", rays=True, sw=4):
    items = []
    if rays:
        for i in range(12):
            items.append(el("path", d="M-6 -40 L0 -52 L6 -40 Z", fill=colour, stroke=outline(colour), stroke_width=3,
                            transform=f"rotate({30 * i})"))
    items.append(el("circle", r=34, fill=doc.ball(colour), stroke=outline(colour), stroke_width=sw))
    return group(items)


def lollipop(doc, a="#ff5fa2", b="#ffffff", sw=4):
    spiral = [(0.0, 0.0)]
    for k in range(1, 90):
        t = k / 89 * 2.6 * 2 * math.pi
        r = 30 * k / 89
        spiral.append((r * math.cos(t), r * math.sin(t)))
    return group([
        el("rect", x=-4, y=0, width=8, height=50, rx=3, fill="#fff7ea", stroke="#b9a98a", stroke_width=3),
        el("circle", cx=0, cy=-16, r=34, fill=doc.ball(a), stroke=outline(a), stroke_width=sw),
        el("path", d=path_d(spiral, closed=False), stroke=b, stroke_width=7, fill="none", stroke_linecap="round",
           transform="translate(0 -16)"),
        shine(-14, -30, 8, 4),
    ])


def candy(doc, colour="#6ad1ff", sw=4):
    return group([
        shape(doc, "M-20 0 L-46 -18 L-42 0 L-46 18 Z", colour, sw),
        shape(doc, "M20 0 L46 -18 L42 0 L46 18 Z", colour, sw),
        el("ellipse", cx=0, cy=0, rx=24, ry=18, fill=doc.ball(colour), stroke=outline(colour), stroke_width=sw),
        el("path", d="M-12 -14 Q-2 0 -12 14 M4 -17 Q14 0 4 17", stroke="#ffffff", stroke_width=4, fill="none"),
    ])


def giraffe_pattern(x0, y0, x1, y1, base="#f6c453", spot="#b8682a", cell=70, seed=3):
    """Rounded polygon patches over a rectangle (clip it to its region)."""
    items = [el("rect", x=x0, y=y0, width=x1 - x0, height=y1 - y0, fill=base)]
    rnd = _Rand(seed)
    y = y0 - cell
    row = 0
    while y < y1 + cell:
        x = x0 - cell + (cell / 2 if row % 2 else 0)
        while x < x1 + cell:
            cxp, cyp = x + rnd.uniform(-8, 8), y + rnd.uniform(-8, 8)
            pts = []
            for k in range(6):
                a = math.pi / 3 * k + rnd.uniform(-0.2, 0.2)
                r = cell * 0.42 * rnd.uniform(0.8, 1.05)
                pts.append((cxp + r * math.cos(a), cyp + r * math.sin(a) * 0.9))
            items.append(el("path", d=smooth_d(pts, tension=0.25), fill=spot, stroke=darker(spot, 0.25),
                            stroke_width=2))
            x += cell
        y += cell * 0.86
        row += 1
    return items


def zebra_pattern(x0, y0, x1, y1, base="#fbf6ec", stripe="#2b2b33", gap=46, seed=5):
    """Bold wavy stripes running across a rectangle, thick in the middle and tapering at the ends."""
    items = [el("rect", x=x0, y=y0, width=x1 - x0, height=y1 - y0, fill=base)]
    rnd = _Rand(seed)
    y = y0 - gap
    while y < y1 + gap:
        thick = gap * rnd.uniform(0.38, 0.55)
        phase = rnd.uniform(0, 6.28)
        tilt = rnd.uniform(-0.25, 0.25)
        steps = 24
        upper, lower = [], []
        for k in range(steps + 1):
            t = k / steps
            x = x0 - 20 + (x1 - x0 + 40) * t
            mid = y + 10 * math.sin(t * 9 + phase) + tilt * (x - x0) * 0.3
            half = thick / 2 * (0.35 + 0.65 * math.sin(math.pi * (0.08 + 0.84 * ((t * 2.2 + phase) % 1))))
            upper.append((x, mid - half))
            lower.append((x, mid + half))
        items.append(el("path", d=smooth_d(upper + lower[::-1], tension=0.3), fill=stripe))
        y += gap
    return items


def sprinkles(x0, y0, x1, y1, colours, count=40, seed=7, length=18, width=6):
    rnd = _Rand(seed)
    items = []
    for i in range(count):
        x = rnd.uniform(x0, x1)
        y = rnd.uniform(y0, y1)
        a = rnd.uniform(0, 180)
        c = colours[i % len(colours)]
        items.append(el("rect", x=-length / 2, y=-width / 2, width=length, height=width, rx=width / 2, fill=c,
                        stroke=darker(c, 0.35), stroke_width=1.5,
                        transform=f"translate({fmt(x)} {fmt(y)}) rotate({fmt(a)})"))
    return items


class _Rand:
    """Tiny deterministic generator so pictures come out the same on every run."""

    def __init__(self, seed):
        self.s = seed * 2654435761 % 2 ** 32 or 1

    def next(self):
        self.s = (1103515245 * self.s + 12345) % 2 ** 31
        return self.s / 2 ** 31

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def choice(self, seq):
        return seq[int(self.next() * len(seq)) % len(seq)]


def rand(seed):
    return _Rand(seed)


def polyline(points, colour, width, **kw):
    return el("path", d=path_d(points, closed=False), stroke=colour, stroke_width=width, fill="none",
              stroke_linecap="round", stroke_linejoin="round", **kw)
