#!/usr/bin/env python3
# Writes two-chars.sum byte by byte from the layout of a matrix file, without the program's writer, so that a test
# can check the reader and the writer against bytes made independently of them.
import struct
import sys


def glyph(cells):
    # Cell (x, y) is bit y * 45 + x, stored from the highest bit of each byte; 254 bytes hold 2025 bits.
    field = bytearray(254)
    for x, y in cells:
        n = y * 45 + x
        field[n // 8] |= 0x80 >> (n % 8)
    return bytes(field)


def entry(top, width, height, text, cells):
    return bytes([top, width, height]) + text.ljust(20, b"\0") + glyph(cells)


header = b"Pelkin_Char_Matrix_File" + b"hand made".ljust(255, b"\0") + struct.pack("<H", 2)
# Entry 1: a 2 x 3 glyph with ink at (0, 0) and (1, 2), and a stray bit at (10, 0) outside its size.
# Entry 2: a full 45 x 45 glyph with a 20-byte text and ink at the corners the layout names.
body = entry(3, 2, 3, b"ab", [(0, 0), (1, 2), (10, 0)]) + entry(
    0, 45, 45, b"ABCDEFGHIJKLMNOPQRST", [(8, 0), (0, 1), (44, 44)]
)
sys.stdout.buffer.write(header + body)
