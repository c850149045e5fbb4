#!/usr/bin/env python3
"""Draws the game's icon: a red cricket ball with its stitched seam in front of a set of
stumps with their bails, on a round green field. Writes the scalable icon (SVG) and the
fixed sizes (PNG, drawn here with anti-aliasing by supersampling) into the given folder; the
build runs it into build/icons/.

    python3 scripts/make_icon.py [OUTPUT_DIR]     (default: build/icons)
"""
import math
import os
import struct
import sys
import zlib

SIZES = (48, 128, 256)

FIELD = (46, 125, 50)
FIELD_EDGE = (27, 94, 32)
STUMP = (245, 233, 200)
STUMP_EDGE = (150, 120, 70)
BALL = (183, 28, 28)
BALL_DARK = (120, 16, 16)
SEAM = (250, 245, 235)

# The drawing in a 256 x 256 frame. Shapes are drawn in order, later ones on top.
STUMPS = [(88, 46, 104, 176), (120, 46, 136, 176), (152, 46, 168, 176)]  # x0, y0, x1, y1
BAILS = [(86, 36, 128, 44), (128, 36, 170, 44)]
BALL_CENTRE, BALL_RADIUS = (150, 170), 58


def svg():
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
        '<defs><radialGradient id="ball" cx="0.38" cy="0.35" r="0.7">'
        '<stop offset="0" stop-color="#e53935"/><stop offset="1" stop-color="#7a1010"/></radialGradient></defs>',
        '<circle cx="128" cy="128" r="124" fill="#2e7d32" stroke="#1b5e20" stroke-width="6"/>',
    ]
    for x0, y0, x1, y1 in STUMPS:
        parts.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="4" '
                     'fill="#f5e9c8" stroke="#967846" stroke-width="2"/>')
    for x0, y0, x1, y1 in BAILS:
        parts.append(f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="4" '
                     'fill="#f5e9c8" stroke="#967846" stroke-width="2"/>')
    cx, cy = BALL_CENTRE
    r = BALL_RADIUS
    parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#ball)"/>')
    # The seam: two lines of stitches across the ball, bowed like the seam of a real ball.
    for offset in (-7, 7):
        d = f"M {cx - r * 0.72 + offset} {cy - r * 0.69} Q {cx + offset - 22} {cy} {cx - r * 0.72 + offset} {cy + r * 0.69}"
        parts.append(f'<path d="{d}" fill="none" stroke="#faf5eb" stroke-width="3" stroke-dasharray="6 5"/>')
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def inside_rect(x, y, rect, radius=4):
    x0, y0, x1, y1 = rect
    if not (x0 <= x <= x1 and y0 <= y <= y1):
        return False
    cx = min(max(x, x0 + radius), x1 - radius)
    cy = min(max(y, y0 + radius), y1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def seam_distance(x, y):
    """Distance from the nearer of the two seam curves (quadratic curves, sampled)."""
    cx, cy = BALL_CENTRE
    r = BALL_RADIUS
    best = 1e9
    for offset in (-7, 7):
        p0 = (cx - r * 0.72 + offset, cy - r * 0.69)
        p1 = (cx + offset - 22, cy)
        p2 = (cx - r * 0.72 + offset, cy + r * 0.69)
        for k in range(41):
            t = k / 40
            px = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
            py = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
            best = min(best, math.hypot(x - px, y - py))
    return best


def colour_at(x, y):
    """The colour (r, g, b, a) of the drawing at a point of the 256 frame."""
    colour = (0, 0, 0, 0)
    d = math.hypot(x - 128, y - 128)
    if d <= 127:
        colour = FIELD_EDGE + (255,) if d > 121 else FIELD + (255,)
    for rect in STUMPS + BAILS:
        if inside_rect(x, y, rect):
            inner = (rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2)
            colour = (STUMP if inside_rect(x, y, inner, 2) else STUMP_EDGE) + (255,)
    cx, cy = BALL_CENTRE
    db = math.hypot(x - cx, y - cy)
    if db <= BALL_RADIUS:
        # Lit from the upper left.
        light = max(0.0, 1 - math.hypot(x - (cx - 22), y - (cy - 20)) / (BALL_RADIUS * 1.6))
        colour = tuple(int(d + (b - d) * light) for b, d in zip(BALL, BALL_DARK)) + (255,)
        if seam_distance(x, y) < 2.2:
            colour = SEAM + (255,)
    return colour


def png(size, samples=4):
    rows = []
    step = 256 / size
    for j in range(size):
        row = bytearray([0])  # no filter
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    c = colour_at((i + (si + 0.5) / samples) * step, (j + (sj + 0.5) / samples) * step)
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            rgb = [int(round(acc[k] / acc[3])) if acc[3] else 0 for k in range(3)]
            row += bytes(rgb + [int(round(alpha))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build", "icons")
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "crease.svg"), "w") as f:
        f.write(svg())
    for size in SIZES:
        with open(os.path.join(out_dir, f"crease-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
