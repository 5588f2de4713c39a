"""The balloon envelope: a body of revolution seen from slightly below.

A point on the envelope is named by its longitude phi (0 faces the viewer, -pi/2 and pi/2 are the
left and right edges) and its height y in picture pixels. Gores run along longitudes, bands along
heights; a patch at (phi, y) is squeezed by cos(phi) so it seems to wrap round the envelope.
"""

import math

from .color import darker, lighter, outline
from .svg import el, fmt, group, path_d

HALF_PI = math.pi / 2


class Envelope:
    def __init__(self, layout, shape=1.55, sag=0.045):
        self.cx = layout.cx
        self.top = layout.env_top
        self.bottom = layout.env_bottom
        self.R = layout.env_half_width
        self.neck = layout.neck_half
        self.rv = self.R * 0.96                      # vertical radius of the round crown
        self.equator = self.top + self.rv
        self.shape = shape
        self.sag = sag * self.R                      # how much height lines bow towards the viewer
        self.layout = layout
        self.skirt_bottom = self.bottom + 0.42 * layout.photo_r

    # -- geometry ---------------------------------------------------------------
    def half_width(self, y):
        if y <= self.top:
            return 0.0
        if y <= self.equator:
            t = (self.equator - y) / self.rv
            return self.R * math.sqrt(max(0.0, 1 - t * t))
        s = min(1.0, (y - self.equator) / (self.bottom - self.equator))
        return self.neck + (self.R - self.neck) * (1 - s ** self.shape) ** 0.9

    def point(self, phi, y):
        phi = max(-HALF_PI, min(HALF_PI, phi))
        w = self.half_width(y)
        return (self.cx + w * math.sin(phi), y + self.sag * (w / self.R) * math.cos(phi))

    def height_at(self, frac):
        """Height of a fraction of the way from the top to the bottom."""
        return self.top + frac * (self.bottom - self.top)

    def _ys(self, y0, y1, n=48):
        # Denser near the top where the width changes fast.
        out = []
        for i in range(n + 1):
            t = i / n
            out.append(y0 + (y1 - y0) * t)
        return out

    def cell(self, phi0, phi1, y0, y1, twist=None, n=48):
        """Outline of the patch between two longitudes and two heights.

        twist(y) shifts longitudes with height, for swirled stripes.
        """
        tw = twist or (lambda y: 0.0)
        ys = self._ys(y0, y1, n)
        m = max(4, int(abs(phi1 - phi0) / 0.05))
        pts = [self.point(phi0 + tw(y), y) for y in ys]
        pts += [self.point(phi0 + (phi1 - phi0) * k / m + tw(y1), y1) for k in range(1, m)]
        pts += [self.point(phi1 + tw(y), y) for y in reversed(ys)]
        pts += [self.point(phi1 + (phi0 - phi1) * k / m + tw(y0), y0) for k in range(1, m)]
        return path_d(pts)

    def gore(self, phi0, phi1, twist=None):
        return self.cell(phi0, phi1, self.top, self.bottom, twist, n=90)

    def band(self, y0, y1):
        return self.cell(-HALF_PI, HALF_PI, y0, y1)

    def latitude(self, y, phi0=-HALF_PI, phi1=HALF_PI, n=60):
        return [self.point(phi0 + (phi1 - phi0) * k / n, y) for k in range(n + 1)]

    def meridian(self, phi, y0=None, y1=None, n=60):
        y0 = self.top if y0 is None else y0
        y1 = self.bottom if y1 is None else y1
        return [self.point(phi, y0 + (y1 - y0) * k / n) for k in range(n + 1)]

    def silhouette(self):
        ys = self._ys(self.top, self.bottom, 120)
        right = [(self.cx + self.half_width(y), y) for y in ys]
        left = [(self.cx - self.half_width(y), y) for y in reversed(ys)]
        bottom = self.latitude(self.bottom, HALF_PI, -HALF_PI, 30)
        return path_d(right + bottom[1:-1] + left)

    def place(self, phi, y, size, tilt=0.0):
        """Transform that puts a motif drawn in a 100-unit box at (phi, y), wrapped on the surface."""
        x, yy = self.point(phi, y)
        k = size / 100.0
        sx = k * max(0.25, math.cos(phi))
        rot = math.degrees(math.sin(phi) * 0.25) + tilt
        return f"translate({fmt(x)} {fmt(yy)}) rotate({fmt(rot)}) scale({fmt(sx)} {fmt(k)})"

    def visible(self, phi):
        return abs(phi) < HALF_PI * 0.92

    # -- painting ---------------------------------------------------------------
    def gores(self, n):
        """Longitude borders of n gores across the visible half."""
        return [-HALF_PI + math.pi * i / n for i in range(n + 1)]

    def skirt(self, doc, colour, trim=None, panels=None):
        """The short fabric mouth below the envelope, following the envelope's lower edge.

        panels, a list of colours, paints its ten pleated panels in turn.
        """
        y1 = self.skirt_bottom
        w1 = self.neck * 1.08

        def low(p):
            return (self.cx + w1 * math.sin(p), y1 + self.sag * 0.8 * math.cos(p))

        top = self.latitude(self.bottom - 3, -HALF_PI, HALF_PI, 24)
        d = path_d(top + [low(HALF_PI - math.pi * k / 24) for k in range(25)])
        fill = doc.linear([(0, darker(colour, 0.3)), (0.5, lighter(colour, 0.15)), (1, darker(colour, 0.35))],
                          0, 0, 1, 0)
        items = [el("path", d=d, fill=fill)]
        folds = [-HALF_PI + math.pi * i / 10 for i in range(11)]
        if panels:
            for i in range(10):
                p0, p1 = folds[i], folds[i + 1]
                edge = [self.point(p0 + (p1 - p0) * k / 4, self.bottom - 3) for k in range(5)]
                edge += [low(p1 - (p1 - p0) * k / 4) for k in range(5)]
                items.append(el("path", d=path_d(edge), fill=panels[i % len(panels)]))
            items.append(el("path", d=d, fill=doc.linear([(0, "#2a1608", 0.3), (0.5, "#ffffff", 0.15),
                                                          (1, "#2a1608", 0.35)], 0, 0, 1, 0)))
        items.append(el("path", d=d, fill="none", stroke=outline(colour), stroke_width=5, stroke_linejoin="round"))
        pleats = []
        for p in folds[1:-1]:
            xa, ya = self.point(p, self.bottom)
            xb, yb = low(p)
            pleats.append(f"M{fmt(xa)} {fmt(ya + 3)} L{fmt(xb)} {fmt(yb - 3)}")
        items.append(el("path", d="".join(pleats), stroke=darker(colour, 0.4), stroke_width=2.5,
                        stroke_opacity=0.5, fill="none"))
        if trim:
            band = [(x, y - 12) for x, y in (low(-HALF_PI + math.pi * k / 24) for k in range(25))]
            items.append(el("path", d=path_d(band, closed=False), stroke=trim, stroke_width=9, fill="none",
                            stroke_linecap="round"))
        return group(items)

    def shade(self, doc, edge_colour="#2b1d3a", strength=1.0):
        """Soft light and shade over everything drawn on the envelope (drawn on top, clipped)."""
        clip = doc.clip(self.silhouette(), key=("env", id(self)))
        x0, x1 = self.cx - self.R, self.cx + self.R
        h = self.bottom - self.top
        body = doc.radial([(0, "#ffffff", 0.0), (0.55, edge_colour, 0.0), (0.82, edge_colour, 0.16 * strength),
                           (1, edge_colour, 0.42 * strength)],
                          cx=self.cx - self.R * 0.18, cy=self.top + h * 0.42, r=self.R * 1.12,
                          units="userSpaceOnUse", transform=None)
        shine = doc.radial([(0, "#ffffff", 0.55 * strength), (0.45, "#ffffff", 0.22 * strength), (1, "#ffffff", 0)],
                           cx=0.5, cy=0.5, r=0.5)
        warm = doc.linear([(0, "#fff3c4", 0.0), (0.7, "#fff3c4", 0.0), (1, "#ffb070", 0.08 * strength)], 0, 0, 0, 1)
        items = [
            el("rect", x=x0, y=self.top, width=x1 - x0, height=h + 30, fill=body),
            el("rect", x=x0, y=self.top, width=x1 - x0, height=h + 30, fill=warm),
            el("ellipse", cx=self.cx - self.R * 0.42, cy=self.top + h * 0.27, rx=self.R * 0.2, ry=self.R * 0.34,
               fill=shine, transform=f"rotate(28 {fmt(self.cx - self.R * 0.42)} {fmt(self.top + h * 0.27)})"),
            el("ellipse", cx=self.cx - self.R * 0.5, cy=self.top + h * 0.12, rx=self.R * 0.07, ry=self.R * 0.05,
               fill="#ffffff", opacity=0.55 * strength,
               transform=f"rotate(-35 {fmt(self.cx - self.R * 0.5)} {fmt(self.top + h * 0.12)})"),
            # light bouncing back along the right-hand edge
            el("path", d=path_d(self.meridian(1.42, self.height_at(0.2), self.height_at(0.7)), closed=False),
               stroke="#ffffff", stroke_width=self.R * 0.05, stroke_opacity=0.22 * strength, fill="none",
               stroke_linecap="round"),
        ]
        return group(items, clip_path=clip)

    def seams(self, phis, colour, width=3.0, opacity=0.35):
        d = " ".join(path_d(self.meridian(p), closed=False) for p in phis[1:-1])
        return el("path", d=d, stroke=colour, stroke_width=width, stroke_opacity=opacity, fill="none",
                  stroke_linecap="round")

    def outline(self, colour, width=7):
        return el("path", d=self.silhouette(), fill="none", stroke=colour, stroke_width=width,
                  stroke_linejoin="round")

    def clipped(self, doc, items):
        clip = doc.clip(self.silhouette(), key=("env", id(self)))
        return group(items, clip_path=clip)
