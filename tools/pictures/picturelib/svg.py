"""A small SVG document builder: elements as strings, shared definitions by id."""

from .color import darker, lighter, to_hex


def fmt(v):
    """Numbers with at most two decimals, without trailing zeros."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        parts.append(f'{name}="{fmt(v)}"')
    return " ".join(parts)


def el(tag, children=None, **kw):
    a = attrs(**kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    if children is None:
        return head + "/>"
    if isinstance(children, (list, tuple)):
        children = "".join(children)
    return f"{head}>{children}</{tag}>"


def group(children, **kw):
    return el("g", list(children), **kw)


def path_d(points, closed=True):
    """Polygon path from points."""
    if not points:
        return ""
    d = "M" + " L".join(f"{fmt(float(x))} {fmt(float(y))}" for x, y in points)
    return d + (" Z" if closed else "")


def smooth_d(points, closed=True, tension=0.5):
    """Smooth closed (or open) curve through points, Catmull-Rom turned into cubic Béziers."""
    n = len(points)
    if n < 3:
        return path_d(points, closed)
    pts = list(points)
    d = f"M{fmt(float(pts[0][0]))} {fmt(float(pts[0][1]))}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        k = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
        d += " C" + " ".join(f"{fmt(float(a))} {fmt(float(b))}" for a, b in (c1, c2, p2))
    return d + (" Z" if closed else "")


class Doc:
    """One picture: its size, its shared definitions and its drawing."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = {}
        self._count = 0

    def new_id(self, prefix):
        self._count += 1
        return f"{prefix}{self._count}"

    def add(self, *items):
        for item in items:
            if item:
                self.body.append(item)

    def define(self, key, make):
        """Adds a definition once per key; make(id) returns its markup. Returns the id."""
        if key not in self._ids:
            ident = self.new_id("d")
            self._ids[key] = ident
            self.defs.append(make(ident))
        return self._ids[key]

    # -- paints -----------------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None, key=None):
        """stops: (offset, colour[, opacity]). Returns 'url(#id)'."""
        key = key or ("lin", tuple(stops), x1, y1, x2, y2, units)

        def make(i):
            return el("linearGradient", [_stop(s) for s in stops], id=i, x1=x1, y1=y1, x2=x2, y2=y2,
                      gradientUnits=units)

        return f"url(#{self.define(key, make)})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None, transform=None, key=None):
        key = key or ("rad", tuple(stops), cx, cy, r, fx, fy, units, transform)

        def make(i):
            return el("radialGradient", [_stop(s) for s in stops], id=i, cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                      gradientUnits=units, gradientTransform=transform)

        return f"url(#{self.define(key, make)})"

    def volume(self, colour, light=0.35, dark=0.18):
        """A soft fill that gives a shape volume: lighter above, a little darker below."""
        c = to_hex(colour)
        return self.linear([(0, lighter(c, light)), (0.55, c), (1, darker(c, dark))], 0, 0, 0.15, 1)

    def ball(self, colour, light=0.5, dark=0.25):
        """A round highlight fill, for spheres and rounded bits."""
        c = to_hex(colour)
        return self.radial([(0, lighter(c, light)), (0.5, c), (1, darker(c, dark))],
                           cx=0.4, cy=0.35, r=0.7, fx=0.33, fy=0.28)

    def clip(self, d, key=None):
        """Clip path from path data. Returns 'url(#id)'."""
        key = key or ("clip", d)
        return f"url(#{self.define(key, lambda i: el('clipPath', [el('path', d=d)], id=i))})"

    def blur(self, std):
        key = ("blur", std)

        def make(i):
            return el("filter", [el("feGaussianBlur", stdDeviation=std)], id=i, x="-50%", y="-50%",
                      width="200%", height="200%")

        return f"url(#{self.define(key, make)})"

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">')
        return head + "<defs>" + "".join(self.defs) + "</defs>" + "".join(self.body) + "</svg>"


def _stop(s):
    off, col = s[0], s[1]
    op = s[2] if len(s) > 2 else None
    return el("stop", offset=off, stop_color=to_hex(col), stop_opacity=op)
