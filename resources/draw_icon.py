#!/usr/bin/env python3
"""Draws the program's icon, default_icon.ico: one 48x48 image, 32 bits with
alpha. A white sheet with its top-right corner folded over, three rows of tick
boxes with grey lines beside them, the first box ticked in red, on a green
disc. Plain Python, no extra modules: run it again after changing a shape.

    python3 resources/draw_icon.py [output.ico]
"""
import math
import os
import struct
import sys

SIZE = 48
SAMPLES = 4  # per axis, for smooth edges

GREEN = (46, 158, 72)
GREEN_RIM = (30, 120, 52)
WHITE = (255, 255, 255)
SHEET_EDGE = (140, 140, 140)
FOLD = (214, 214, 214)
BOX_EDGE = (96, 96, 96)
LINE = (170, 170, 170)
RED = (220, 30, 30)

SHEET = (13.0, 8.0, 36.0, 40.0)  # left, top, right, bottom
FOLD_SIZE = 8.0
ROWS = (14.0, 22.5, 31.0)  # top of each tick box
BOX_LEFT, BOX_SIZE = 16.5, 5.5
LINE_LEFT, LINE_RIGHT, LINE_HEIGHT = 24.5, 33.0, 2.0


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def in_sheet(x, y):
    left, top, right, bottom = SHEET
    if not (left <= x <= right and top <= y <= bottom):
        return False
    return (right - x) + (y - top) >= FOLD_SIZE  # the corner is cut off diagonally


def colour_at(x, y):
    """The colour of the topmost shape at (x, y), or None for transparent."""
    left, top, right, bottom = SHEET
    # Tick of the first box.
    if (segment_distance(x, y, BOX_LEFT + 1.0, ROWS[0] + 2.8, BOX_LEFT + 2.4, ROWS[0] + 4.6) < 0.9 or
            segment_distance(x, y, BOX_LEFT + 2.4, ROWS[0] + 4.6, BOX_LEFT + 6.2, ROWS[0] - 1.2) < 0.9):
        return RED
    for row in ROWS:
        if BOX_LEFT <= x <= BOX_LEFT + BOX_SIZE and row <= y <= row + BOX_SIZE:
            inner = BOX_LEFT + 1 <= x <= BOX_LEFT + BOX_SIZE - 1 and row + 1 <= y <= row + BOX_SIZE - 1
            return WHITE if inner else BOX_EDGE
        mid = row + BOX_SIZE / 2
        if LINE_LEFT <= x <= LINE_RIGHT and abs(y - mid) <= LINE_HEIGHT / 2:
            return LINE
    # The folded corner: a triangle below the cut, with its own edge.
    fx, fy = right - FOLD_SIZE, top + FOLD_SIZE
    if fx <= x <= right and top <= y <= fy and (x - fx) <= (y - top):
        on_edge = x - fx < 1.0 or fy - y < 1.0 or (y - top) - (x - fx) < 1.0
        return SHEET_EDGE if on_edge else FOLD
    if in_sheet(x, y):
        on_edge = (x - left < 1.0 or right - x < 1.0 or y - top < 1.0 or bottom - y < 1.0 or
                   (right - x) + (y - top) < FOLD_SIZE + 1.4)
        return SHEET_EDGE if on_edge else WHITE
    r = math.hypot(x - SIZE / 2, y - SIZE / 2)
    if r <= SIZE / 2 - 0.5:
        return GREEN_RIM if r > SIZE / 2 - 2.0 else GREEN
    return None


def render():
    """Rows top to bottom of (r, g, b, a), averaged over the samples."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / SAMPLES ** 2)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def ico_bytes(rows):
    pixels = b"".join(struct.pack("<4B", b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((SIZE + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22)
    return directory + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                             "default_icon.ico")
    with open(out, "wb") as f:
        f.write(ico_bytes(render()))
    print(out)


if __name__ == "__main__":
    main()
