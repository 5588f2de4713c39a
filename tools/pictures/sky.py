"""The play screen's landscape: sky, sun, clouds, mountains, a lake and a flowering meadow.

The balloons fly in the upper part and wait on the meadow at the bottom, so the sky stays light
and calm and the detail is kept small and soft.
"""

from picturelib import motifs as m
from picturelib.svg import Doc, el, fmt, group, smooth_d

W, H = 1672, 941


def cloud(doc, x, y, scale, opacity=1.0):
    puffs = [(-90, 10, 46), (-45, -18, 58), (8, -34, 70), (62, -14, 54), (104, 8, 40), (10, 12, 60), (-40, 16, 44),
             (60, 16, 44)]
    shade = doc.linear([(0, "#ffffff"), (0.62, "#ffffff"), (1, "#dbe9f6")], 0, 0, 0, 1)
    body = [el("circle", cx=px, cy=py, r=r, fill=shade) for px, py, r in puffs]
    base = el("rect", x=-110, y=0, width=220, height=46, rx=23, fill=shade)
    return group([base] + body, transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(scale)})", opacity=opacity)


def mountain(px, ph, width, base):
    """One mountain's outline, softened slopes from the foot to the peak and back."""
    return smooth_d([(px - width, base + 40), (px - width * 0.8, base - ph * 0.12), (px - width * 0.35, base - ph * 0.72),
                     (px, base - ph), (px + width * 0.4, base - ph * 0.66), (px + width * 0.85, base - ph * 0.1),
                     (px + width, base + 40)], tension=0.18)


def draw():
    doc = Doc(W, H)
    sky = doc.linear([(0, "#5fb8ee"), (0.45, "#9fd6f7"), (0.72, "#d3efff"), (1, "#eef9ff")], 0, 0, 0, 1)
    doc.add(el("rect", width=W, height=H, fill=sky))

    # sun at the upper right with a soft glow
    sx, sy = 1380, 140
    doc.add(el("circle", cx=sx, cy=sy, r=230, fill=doc.radial([(0, "#fff7cf", 0.85), (0.35, "#fff2b0", 0.45),
                                                                 (1, "#ffffff", 0)])))
    rays = []
    for k in range(16):
        a = k * 360 / 16
        rays.append(el("path", d="M-9 -84 L0 -126 L9 -84 Z", transform=f"rotate({a})"))
    doc.add(group(rays, fill="#ffe98f", opacity=0.9, transform=f"translate({sx} {sy})"))
    doc.add(el("circle", cx=sx, cy=sy, r=70, fill=doc.radial([(0, "#fffbe2"), (0.6, "#ffe36b"), (1, "#ffc83a")]),
               stroke="#ffd45a", stroke_width=4))

    # clouds, kept sparse and soft
    for x, y, s, o in [(260, 120, 1.0, 0.95), (720, 80, 0.75, 0.9), (1080, 250, 0.85, 0.92), (120, 330, 0.7, 0.85),
                       (560, 300, 0.6, 0.8), (1560, 330, 0.7, 0.85), (900, 420, 0.5, 0.75)]:
        doc.add(cloud(doc, x, y, s, o))

    # far mountains, then nearer ones, with snow caps
    far_peaks = [(120, 200, 230), (420, 260, 260), (760, 210, 230), (1100, 280, 280), (1450, 230, 250),
                 (1680, 190, 200)]
    far_fill = doc.linear([(0, "#a9b8e6"), (1, "#c9d7f2")], 0, 0, 0, 1)
    doc.add(group([el("path", d=mountain(px, ph, w, 600)) for px, ph, w in far_peaks], fill=far_fill))
    caps = []
    for px, ph, width in [(420, 260, 260), (1100, 280, 280), (1450, 230, 250)]:
        top = 600 - ph
        caps.append(el("path", d=(f"M{px} {fmt(top - 1)} L{fmt(px - width * 0.2)} {fmt(top + ph * 0.3)} "
                                  f"L{fmt(px - width * 0.08)} {fmt(top + ph * 0.24)} L{fmt(px)} {fmt(top + ph * 0.32)} "
                                  f"L{fmt(px + width * 0.1)} {fmt(top + ph * 0.22)} L{fmt(px + width * 0.22)} "
                                  f"{fmt(top + ph * 0.3)} Z"), fill="#f4f8ff"))
    doc.add(group(caps, opacity=0.95))
    near_peaks = [(260, 170, 280), (640, 130, 240), (980, 160, 260), (1320, 120, 240), (1600, 150, 220)]
    near_fill = doc.linear([(0, "#7fa6c9"), (1, "#9fc3b8")], 0, 0, 0, 1)
    doc.add(group([el("path", d=mountain(px, ph, w, 640)) for px, ph, w in near_peaks], fill=near_fill))

    # the lake with gentle reflections
    lake_top = 628
    lake = doc.linear([(0, "#bfe6f7"), (1, "#7cc4e6")], 0, 0, 0, 1)
    doc.add(el("path", d=f"M-20 {lake_top} C400 612 1200 612 {W + 20} {lake_top} L{W + 20} 720 L-20 720 Z", fill=lake))
    glints = []
    rnd = m.rand(3)
    for k in range(26):
        x = rnd.uniform(80, W - 80)
        y = rnd.uniform(lake_top + 8, 680)
        glints.append(el("rect", x=x, y=y, width=rnd.uniform(30, 90), height=3, rx=1.5, fill="#ffffff"))
    doc.add(group(glints, opacity=0.55))

    # hills of the meadow, back to front
    hill1 = [(-20, 680), (300, 650), (700, 668), (1100, 646), (1450, 664), (W + 20, 650)]
    doc.add(el("path", d=smooth_d(hill1, closed=False, tension=0.4) + f" L{W + 20} {H} L-20 {H} Z",
               fill=doc.linear([(0, "#9ed36a"), (1, "#7cc152")], 0, 0, 0, 1)))
    hill2 = [(-20, 730), (380, 700), (820, 722), (1260, 698), (W + 20, 716)]
    doc.add(el("path", d=smooth_d(hill2, closed=False, tension=0.4) + f" L{W + 20} {H} L-20 {H} Z",
               fill=doc.linear([(0, "#8fd05e"), (1, "#6fbf4a")], 0, 0, 0, 1)))
    # a few distant trees on the far hill
    trees = []
    for x, y, s in [(90, 672, 34), (140, 668, 28), (1230, 660, 32), (1290, 664, 26), (1560, 652, 34)]:
        trees.append(group([m.tree(doc, "#5fae4a")], transform=f"translate({x} {y - s * 0.45}) scale({s / 100})"))
    doc.add(group(trees, opacity=0.95))
    hill3 = [(-20, 800), (420, 770), (900, 786), (1300, 768), (W + 20, 784)]
    doc.add(el("path", d=smooth_d(hill3, closed=False, tension=0.4) + f" L{W + 20} {H} L-20 {H} Z",
               fill=doc.linear([(0, "#86cc55"), (1, "#5fb544")], 0, 0, 0, 1)))

    # grass tufts and small flowers over the meadow, bigger towards the front
    rnd = m.rand(9)
    grass = []
    flowers = []
    colours = ["#ffffff", "#ffd23f", "#ff8fbf", "#c7a6f5", "#ff6b6b", "#8fd3f4"]
    for k in range(260):
        y = rnd.uniform(700, H + 10)
        depth = (y - 700) / (H - 700)
        x = rnd.uniform(-10, W + 10)
        s = 8 + 16 * depth
        grass.append(f"M{fmt(x - s * 0.4)} {fmt(y)} Q{fmt(x - s * 0.3)} {fmt(y - s)} {fmt(x - s * 0.5)} {fmt(y - s * 1.3)} "
                     f"M{fmt(x)} {fmt(y)} Q{fmt(x + s * 0.1)} {fmt(y - s)} {fmt(x + s * 0.3)} {fmt(y - s * 1.5)}")
        if k % 3 == 0:
            c = colours[(k // 3) % len(colours)]
            size = 9 + 19 * depth
            flowers.append(group([m.flower(doc, c, "#ffcf3f" if c != "#ffd23f" else "#ff8a3d", sw=5)],
                                 transform=f"translate({fmt(x)} {fmt(y)}) scale({fmt(size / 100)})"))
    doc.add(el("path", d="".join(grass), stroke="#4f9e3a", stroke_width=2.5, fill="none", stroke_linecap="round",
               opacity=0.45))
    doc.add(group(flowers))
    # a soft haze at the very bottom keeps name labels readable
    doc.add(el("rect", y=H - 140, width=W, height=140,
               fill=doc.linear([(0, "#ffffff", 0), (1, "#ffffff", 0.12)], 0, 0, 0, 1)))
    return doc.svg()
