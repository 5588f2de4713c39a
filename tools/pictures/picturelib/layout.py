"""Where the parts of a balloon picture go.

The page lays the child's photo circle over every balloon picture; the basket is built around
that circle so the child looks like it rides in the basket.
"""

from dataclasses import dataclass


@dataclass(frozen=True)
class Layout:
    width: int
    height: int
    photo_cx: float      # centre of the photo circle
    photo_cy: float
    photo_r: float       # its radius
    env_top: float       # top of the envelope
    env_bottom: float    # where the envelope narrows into its mouth
    env_half_width: float

    @property
    def cx(self):
        return self.width / 2

    # The basket front: wider and taller than the photo circle, with a margin all round.
    @property
    def basket_top(self):
        return self.photo_cy - 1.24 * self.photo_r

    @property
    def basket_bottom(self):
        return self.photo_cy + 1.30 * self.photo_r

    @property
    def basket_top_half(self):
        return 1.40 * self.photo_r

    @property
    def basket_bottom_half(self):
        return 1.20 * self.photo_r

    @property
    def rim_top(self):
        return self.basket_top - 0.20 * self.photo_r

    @property
    def neck_half(self):
        return 0.98 * self.photo_r


# 2 : 3 pictures: the box is b wide and 1.5 b high; the circle is 0.3 b wide, 1.14 b from the top.
TALL = Layout(width=1024, height=1536, photo_cx=512, photo_cy=1024 * 1.14, photo_r=1024 * 0.15,
              env_top=24, env_bottom=800, env_half_width=392)

# 3 : 4 pictures are fitted to the box's width, leaving b/12 above and below.
_B = 1086
WIDE = Layout(width=1086, height=1448, photo_cx=543, photo_cy=_B * (1.14 - 1 / 12), photo_r=_B * 0.15,
              env_top=20, env_bottom=748, env_half_width=410)
