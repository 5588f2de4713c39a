"""Windows icon container holding PNG images."""

import struct


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG image")
    return struct.unpack(">II", data[16:24])


def pack(pngs):
    """An .ico file with one entry per PNG (each at most 256 px square), in the order given."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries = b""
    for data in pngs:
        w, h = png_size(data)
        if w > 256 or h > 256:
            raise ValueError("icon images are at most 256 px")
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return header + entries + b"".join(pngs)
