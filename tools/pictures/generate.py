#!/usr/bin/env python3
"""Draws every picture of the program from code and writes the finished files.

    python3 tools/pictures/generate.py            # all balloons, the sky and the icons
    python3 tools/pictures/generate.py balon12    # only the named pictures (balloons, sky, icons)
    python3 tools/pictures/generate.py --preview /tmp/p   # also keep PNGs and a contact sheet there

Needs rsvg-convert (librsvg2-bin) and cwebp (webp).
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import designs  # noqa: E402
import icon  # noqa: E402
import sky  # noqa: E402
from picturelib import ico  # noqa: E402
from picturelib.svg import Doc  # noqa: E402

ASSETS = os.path.join(ROOT, "page", "assets")
ICONS = os.path.join(ROOT, "icons")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)

BALLOON_WEBP = ["-q", "82", "-alpha_q", "90", "-alpha_filter", "best", "-m", "6", "-sharp_yuv"]
SKY_WEBP = ["-q", "92", "-m", "6", "-noalpha", "-sharp_yuv"]


def run(cmd):
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode:
        sys.exit(f"{' '.join(cmd)} failed:\n{done.stderr.strip()}")


def render(svg_text, png, width=None, height=None):
    svg = png[:-4] + ".svg"
    with open(svg, "w", encoding="utf-8") as f:
        f.write(svg_text)
    cmd = ["rsvg-convert", "-o", png]
    if width:
        cmd += ["-w", str(width), "-h", str(height or width)]
    run(cmd + [svg])


def balloon(name, work):
    module = designs.BY_NAME[name]
    doc = Doc(module.LAYOUT.width, module.LAYOUT.height)
    module.draw(doc, module.LAYOUT)
    png = os.path.join(work, name + ".png")
    render(doc.svg(), png)
    run(["cwebp", *BALLOON_WEBP, png, "-o", os.path.join(ASSETS, name + ".webp")])
    return png


def background(work, write=True):
    png = os.path.join(work, "arkaplan.png")
    render(sky.draw(), png)
    if write:
        run(["cwebp", *SKY_WEBP, png, "-o", os.path.join(ASSETS, "arkaplan.webp")])
    return png


def icons(work):
    pngs = {}
    for size in ICON_SIZES:
        png = os.path.join(work, f"icon{size}.png")
        render(icon.draw(size), png, size, size)
        pngs[size] = png
    os.makedirs(ICONS, exist_ok=True)
    for size, png in pngs.items():
        shutil.copyfile(png, os.path.join(ICONS, f"{size}x{size}.png"))
    shutil.copyfile(pngs[256], os.path.join(ICONS, "128x128@2x.png"))
    with open(os.path.join(ICONS, "icon.ico"), "wb") as f:
        f.write(ico.pack([open(pngs[s], "rb").read() for s in (16, 24, 32, 48, 64, 256)]))
    return pngs[256]


def contact_sheet(balloon_pngs, sky_png, work):
    """All balloons side by side on the sky, fitted into the page's picture box with its photo circle.

    sheet.png shows them at half size, sheet-44.png at 44 px wide as on a crowded waiting area.
    """
    names = list(balloon_pngs)
    for out, box, cols, circle in (("sheet.png", 512, 8, True), ("sheet-44.png", 44, 16, False)):
        gap = box // 8
        W = cols * (box + gap) + gap
        rows = (len(names) + cols - 1) // cols
        H = rows * (box * 3 // 2 + gap) + gap
        parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
                 f'<image href="{os.path.basename(sky_png)}" width="{W}" height="{H}" '
                 'preserveAspectRatio="xMidYMax slice"/>']
        for k, name in enumerate(names):
            x = gap + (k % cols) * (box + gap)
            y = gap + (k // cols) * (box * 3 // 2 + gap)
            parts.append(f'<image href="{os.path.basename(balloon_pngs[name])}" x="{x}" y="{y}" width="{box}" '
                         f'height="{box * 3 // 2}"/>')
            if circle:
                parts.append(f'<circle cx="{x + box / 2}" cy="{y + 1.14 * box}" r="{0.15 * box}" fill="#ffffff" '
                             'fill-opacity="0.6" stroke="#e0007a" stroke-width="3"/>')
        parts.append("</svg>")
        svg = os.path.join(work, out[:-4] + ".svg")
        with open(svg, "w") as f:
            f.write("".join(parts))
        run(["rsvg-convert", "-o", os.path.join(work, out), svg])


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("only", nargs="*", help="picture names: balloon names, arkaplan, icons")
    ap.add_argument("--preview", metavar="DIR", help="keep the PNGs there and draw a contact sheet")
    args = ap.parse_args()
    for tool in ("rsvg-convert", "cwebp"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install librsvg2-bin webp")
    wanted = set(args.only) or set(designs.NAMES) | {"arkaplan", "icons"}
    unknown = wanted - set(designs.NAMES) - {"arkaplan", "icons"}
    if unknown:
        sys.exit("unknown picture: " + ", ".join(sorted(unknown)))
    os.makedirs(ASSETS, exist_ok=True)
    work = args.preview or tempfile.mkdtemp(prefix="pictures-")
    os.makedirs(work, exist_ok=True)
    try:
        names = [n for n in designs.NAMES if n in wanted]
        with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            done = dict(zip(names, pool.map(lambda n: balloon(n, work), names)))
        sky_png = background(work, "arkaplan" in wanted) if "arkaplan" in wanted or args.preview else None
        if "icons" in wanted:
            icons(work)
        if args.preview:
            contact_sheet(done, sky_png, work)
        for n in names:
            print(f"{n}.webp  {os.path.getsize(os.path.join(ASSETS, n + '.webp')) // 1024} KB")
    finally:
        if not args.preview:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
