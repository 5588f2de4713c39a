"""Colour arithmetic on '#rrggbb' strings."""

OUTLINE_INK = "#3b2314"  # warm dark brown that every outline leans towards


def rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def to_hex(c):
    if isinstance(c, str):
        return c if len(c) == 7 else "#" + "".join(ch * 2 for ch in c.lstrip("#"))
    return "#" + "".join(f"{max(0, min(255, round(v))):02x}" for v in c)


def mix(a, b, t):
    """t=0 gives a, t=1 gives b."""
    ra, rb = rgb(to_hex(a)), rgb(to_hex(b))
    return to_hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    """Darker tone of the same hue, pulled slightly towards warm brown so outlines stay friendly."""
    r, g, b = rgb(to_hex(c))
    shaded = (r * (1 - t), g * (1 - t), b * (1 - t))
    return mix(to_hex(shaded), OUTLINE_INK, t * 0.35)


def outline(c):
    """The outline tone used around a shape of colour c."""
    return darker(c, 0.55)
