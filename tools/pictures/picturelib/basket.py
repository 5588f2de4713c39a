"""Baskets: the front panel that carries the child's photo, its rim, and surface textures."""

from .color import darker, lighter, outline
from .svg import el, fmt, group


class Basket:
    def __init__(self, layout):
        L = layout
        self.L = L
        self.cx = L.cx
        self.top = L.basket_top
        self.bottom = L.basket_bottom
        self.a = L.basket_top_half
        self.b = L.basket_bottom_half
        self.rim_top = L.rim_top
        self.rim_half = L.basket_top_half + 0.09 * L.photo_r

    @property
    def width(self):
        return 2 * self.a

    @property
    def height(self):
        return self.bottom - self.top

    def half_at(self, y):
        t = (y - self.top) / (self.bottom - self.top)
        return self.a + (self.b - self.a) * t

    def front(self):
        cx, T, B, a, b = self.cx, self.top - 4, self.bottom, self.a, self.b
        rc = 34
        sag = 14
        return (f"M{fmt(cx - a)} {fmt(T)} L{fmt(cx + a)} {fmt(T)} "
                f"Q{fmt(cx + (a + b) / 2 + 8)} {fmt((T + B) / 2)} {fmt(cx + b)} {fmt(B - rc)} "
                f"Q{fmt(cx + b)} {fmt(B)} {fmt(cx + b - rc)} {fmt(B + sag * 0.3)} "
                f"Q{fmt(cx)} {fmt(B + sag * 1.6)} {fmt(cx - b + rc)} {fmt(B + sag * 0.3)} "
                f"Q{fmt(cx - b)} {fmt(B)} {fmt(cx - b)} {fmt(B - rc)} "
                f"Q{fmt(cx - (a + b) / 2 - 8)} {fmt((T + B) / 2)} {fmt(cx - a)} {fmt(T)} Z")

    def rim(self):
        h = self.top - self.rim_top + 10
        return dict(x=self.cx - self.rim_half, y=self.rim_top, width=2 * self.rim_half, height=h, rx=h / 2)

    def draw(self, doc, colour, texture=(), rim_colour=None, rim_texture=(), outline_colour=None, shade=1.0):
        """The whole basket: front panel filled with colour and texture items, shading, rim."""
        front = self.front()
        clip = doc.clip(front, key=("basket", front))
        oc = outline_colour or outline(colour)
        rim_colour = rim_colour or darker(colour, 0.12)
        r = self.rim()
        rim_clip = doc.clip(f"M{fmt(r['x'])} {fmt(r['y'])} h{fmt(r['width'])} v{fmt(r['height'])} "
                            f"h{fmt(-r['width'])} Z", key=("rim", self.rim_top))
        side = doc.linear([(0, "#2a1608", 0.38 * shade), (0.16, "#2a1608", 0.0), (0.8, "#ffffff", 0.0),
                           (1, "#2a1608", 0.3 * shade)], 0, 0, 1, 0)
        low = doc.linear([(0, "#2a1608", 0.0), (0.7, "#2a1608", 0.0), (1, "#2a1608", 0.28 * shade)], 0, 0, 0, 1)
        box = dict(x=self.cx - self.a - 20, y=self.top - 10, width=2 * self.a + 40, height=self.height + 40)
        items = [
            el("path", d=front, fill=doc.volume(colour, 0.2, 0.15)),
            group(list(texture) + [el("rect", fill=side, **box), el("rect", fill=low, **box)], clip_path=clip),
            el("path", d=front, fill="none", stroke=oc, stroke_width=7, stroke_linejoin="round"),
            # rim
            el("rect", fill=doc.linear([(0, lighter(rim_colour, 0.35)), (0.5, rim_colour),
                                        (1, darker(rim_colour, 0.3))], 0, 0, 0, 1), **r),
            group(list(rim_texture), clip_path=rim_clip),
            el("rect", fill="none", stroke=outline(rim_colour), stroke_width=6, **r),
            el("rect", x=r["x"] + r["rx"] * 0.6, y=r["y"] + 5, width=r["width"] - r["rx"] * 1.2,
               height=r["height"] * 0.22, rx=r["height"] * 0.11, fill="#ffffff", opacity=0.35),
        ]
        return group(items)

    # -- textures (drawn inside the front, clipped) -------------------------------
    def wicker(self, doc, colour, row=26, cell=64, rows=None):
        """Woven wicker: rows of strands passing over and under upright stakes.

        rows, a list of colours, dyes the strands row by row in turn.
        """
        def strand(c):
            return doc.linear([(0, lighter(c, 0.4)), (0.45, c), (1, darker(c, 0.3))], 0, 0, 0, 1)

        items = [el("rect", x=self.cx - self.a - 30, y=self.top - 10, width=2 * self.a + 60,
                    height=self.height + 40, fill=darker(colour, 0.45))]
        y = self.top - 8
        i = 0
        x0 = self.cx - self.a - 40
        x1 = self.cx + self.a + 40
        while y < self.bottom + 30:
            c = rows[i % len(rows)] if rows else colour
            fill, stroke = strand(c), darker(c, 0.5)
            x = x0 - (cell / 2 if i % 2 else 0)
            while x < x1:
                items.append(el("ellipse", cx=x + cell / 2, cy=y + row / 2, rx=cell * 0.56, ry=row * 0.5,
                                fill=fill, stroke=stroke, stroke_width=2))
                x += cell
            y += row - 2
            i += 1
        return items

    def rim_wicker(self, doc, colour):
        """A rolled wicker rim: diagonal strands."""
        r = self.rim()
        items = []
        x = r["x"] - r["height"]
        while x < r["x"] + r["width"] + r["height"]:
            items.append(el("path", d=f"M{fmt(x)} {fmt(r['y'] + r['height'])} l{fmt(r['height'] * 0.8)} {fmt(-r['height'])}",
                            stroke=darker(colour, 0.4), stroke_width=3, stroke_opacity=0.7))
            x += 18
        return items

    def stripes(self, colours, width=None, vertical=True):
        """Plain painted stripes across the front."""
        items = []
        n = len(colours)
        if vertical:
            w = width or (2 * self.a + 60) / n
            x = self.cx - self.a - 30
            i = 0
            while x < self.cx + self.a + 30:
                items.append(el("rect", x=x, y=self.top - 10, width=w + 1, height=self.height + 40,
                                fill=colours[i % n]))
                x += w
                i += 1
        else:
            h = width or (self.height + 20) / n
            y = self.top - 10
            i = 0
            while y < self.bottom + 30:
                items.append(el("rect", x=self.cx - self.a - 30, y=y, width=2 * self.a + 60, height=h + 1,
                                fill=colours[i % n]))
                y += h
                i += 1
        return items

    def quilted(self, doc, colour, step=56, button="#fff8f0"):
        """Tufted upholstery: a diamond lattice of seams with a pearl button at every crossing."""
        seam = darker(colour, 0.25)
        light = lighter(colour, 0.35)
        x0, x1 = self.cx - self.a - 40, self.cx + self.a + 40
        y0, y1 = self.top - 20, self.bottom + 40
        span = y1 - y0
        lines = []
        x = x0 - span
        while x < x1 + span:
            lines.append(f"M{fmt(x)} {fmt(y0)} l{fmt(span)} {fmt(span)} M{fmt(x)} {fmt(y1)} l{fmt(span)} {fmt(-span)}")
            x += step
        items = [el("path", d="".join(lines), stroke=light, stroke_width=5, fill="none", transform="translate(2 2)"),
                 el("path", d="".join(lines), stroke=seam, stroke_width=4, fill="none")]
        pearl = doc.ball(button, 0.6, 0.2)
        starts = [x0 - span + k * step for k in range(int((x1 - x0 + 2 * span) / step) + 2)]
        for xa in starts:           # seams falling to the right start at (xa, y0)
            for xb in starts:       # seams rising to the right start at (xb, y1)
                X = (span + xa + xb) / 2
                Y = y0 + X - xa
                if x0 <= X <= x1 and y0 <= Y <= y1:
                    items.append(el("circle", cx=X, cy=Y, r=7, fill=pearl, stroke=darker(colour, 0.4),
                                    stroke_width=2))
        return items

    def knit(self, doc, colours, stitch=30):
        """Knitted fabric: rows of V-shaped stitches; colours dye the rows in turn."""
        items = [el("rect", x=self.cx - self.a - 30, y=self.top - 10, width=2 * self.a + 60,
                    height=self.height + 40, fill=darker(colours[0], 0.3))]
        y = self.top - 6
        row = 0
        while y < self.bottom + 30:
            c = colours[row % len(colours)]
            fill = doc.linear([(0, lighter(c, 0.35)), (1, darker(c, 0.12))], 0, 0, 0, 1)
            x = self.cx - self.a - 30
            while x < self.cx + self.a + 30:
                for side in (-1, 1):
                    items.append(el("ellipse", cx=x + side * stitch * 0.22, cy=y + stitch * 0.4, rx=stitch * 0.26,
                                    ry=stitch * 0.46, fill=fill, stroke=darker(c, 0.3), stroke_width=1.8,
                                    transform=f"rotate({-side * 28} {fmt(x + side * stitch * 0.22)} "
                                              f"{fmt(y + stitch * 0.4)})"))
                x += stitch
            y += stitch * 0.72
            row += 1
        return items

    def planks(self, colour, n=7):
        """Vertical boards with grain lines."""
        items = []
        w = (2 * self.a + 40) / n
        for i in range(n):
            x = self.cx - self.a - 20 + i * w
            tone = lighter(colour, 0.08) if i % 2 else darker(colour, 0.04)
            items.append(el("rect", x=x, y=self.top - 10, width=w + 1, height=self.height + 40, fill=tone))
            items.append(el("path", d=f"M{fmt(x)} {fmt(self.top - 10)} V{fmt(self.bottom + 30)}",
                            stroke=darker(colour, 0.4), stroke_width=3))
        return items

    def band(self, y, height, colour, edge=None):
        """A horizontal band across the front (a painted strip or a belt)."""
        return [el("rect", x=self.cx - self.a - 30, y=y, width=2 * self.a + 60, height=height, fill=colour,
                   stroke=edge or darker(colour, 0.4), stroke_width=3)]
