#!/usr/bin/env python3
# Writes the malformed files of this folder, each a real input of samples/title1 (or tests/data/matrix/two-chars.sum)
# with one thing made wrong, as its name says. Run from the repository's root folder.
import random
import struct

FOLDER = "tests/data/malformed/"
PACK = 2048

vob = open("samples/title1/VIDEO_TS/VTS_01_1.VOB", "rb").read()
packs = [vob[i : i + PACK] for i in range(0, len(vob) // PACK * PACK, PACK)]
# Record 43 is a navigation pack; record 61 carries a whole unit of sub-stream 0x20 (1,554 bytes) in one packet
# (L = 1566, H = 8), followed by a padding packet.
NAV, SPU = packs[43], packs[61]
UNIT = SPU[24 + 8 : 20 + 1566]
TABLE = 1523  # The control sequence table of that unit: the first sequence; the second is at 1547.


def write(name, data):
    open(FOLDER + name, "wb").write(bytes(data))


def with_bytes(data, offset, new):
    data = bytearray(data)
    data[offset : offset + len(new)] = new
    return data


def spu_pack(payload, padding=True):
    # The real pack's header and PES header (H = 8, PTS included), the payload, then padding to the pack's end.
    pes_length = 3 + 8 + 1 + len(payload)
    pack = bytearray(SPU[:18]) + struct.pack(">H", pes_length) + SPU[20 : 24 + 8] + payload
    rest = PACK - len(pack)
    if padding and rest >= 6:
        pack += b"\x00\x00\x01\xbe" + struct.pack(">H", rest - 6) + b"\xff" * (rest - 6)
    return pack + b"\xff" * (PACK - len(pack))


# VOB files: a navigation pack, then the damaged pack, then the real unit's pack again, which must still be read.
write("truncated-pack.vob", NAV + SPU[:1000])
write("wrong-start-code.vob", NAV + with_bytes(SPU, 3, b"\xbb") + SPU)
write("pes-length-0.vob", NAV + with_bytes(SPU, 18, b"\x00\x00") + SPU)
write("pes-length-above-2042.vob", NAV + with_bytes(SPU, 18, struct.pack(">H", 2043)) + SPU)
# H = 250 puts the sub-stream id and the payload beyond the end of a packet of L = 200 bytes.
write("header-length-past-pack.vob", NAV + with_bytes(with_bytes(SPU, 18, struct.pack(">H", 200)), 22, b"\xfa") + SPU)
# A unit announcing 65,535 bytes in packets of 2,019 bytes without padding: the 33rd packet would take it past the
# 65,536-byte buffer.
full = b"\xff\xff" + bytes(range(256)) * 8
overflow = [spu_pack(full[:2016], padding=False) for _ in range(33)]
write("payload-overflows-unit.vob", NAV + b"".join(overflow) + SPU)

# Subpicture units, as their raw bytes (a SUP file).
write("control-offsets-beyond-unit.sup", with_bytes(UNIT, 2, struct.pack(">H", 0xFFF0)))
write("field-offsets-beyond-unit.sup", with_bytes(UNIT, TABLE + 4 + 1 + 3 + 3 + 7 + 1, struct.pack(">HH", 0xFF00, 0xFFF0)))
write("sequence-chain-loops.sup", with_bytes(UNIT, 1547 + 2, struct.pack(">H", TABLE)))
# Area (10, 10)-(9, 9): a display area of no width and no height.
write("zero-size-area.sup", with_bytes(UNIT, TABLE + 4 + 1 + 3 + 3 + 1, bytes([0x00, 0xA0, 0x09, 0x00, 0xA0, 0x09])))
# The top field holds one byte, 0x00: the beginning of a long run-length code that the field's end cuts off.
write("rle-cut-off.sup", with_bytes(with_bytes(UNIT, 4, b"\x00"), TABLE + 4 + 1 + 3 + 3 + 7 + 1, struct.pack(">HH", 4, 5)))
write("unit-cut-off.sup", UNIT[:800])

# Matrix files: two-chars.sum holds two entries, at 280 and 557, of 277 bytes each.
matrix = open("tests/data/matrix/two-chars.sum", "rb").read()
write("count-above-512.sum", with_bytes(matrix, 278, struct.pack("<H", 513)))
write("width-0.sum", with_bytes(matrix, 280 + 1, b"\x00"))
write("width-46.sum", with_bytes(matrix, 557 + 1, b"\x2e"))
write("short-last-entry.sum", matrix[:-100])
write("wrong-identification.sum", with_bytes(matrix, 22, b"f"))

# A subtitle file of binary noise.
noise = random.Random(8)
write("binary-noise.plk", bytes(noise.randrange(256) for _ in range(4096)))

# IFO files of a title set: the sample's, with its header, its title PGC table or its program chain made wrong.
ifo = open("samples/title1/VIDEO_TS/VTS_01_0.IFO", "rb").read()
pgc_table = struct.unpack(">I", ifo[0xCC:0xD0])[0] * PACK
pgc = pgc_table + struct.unpack(">I", ifo[pgc_table + 12 : pgc_table + 16])[0]
write("ifo-short.IFO", ifo[:1500])
write("ifo-33-streams.IFO", with_bytes(ifo, 0x254, struct.pack(">H", 33)))
write("ifo-pgc-table-beyond-end.IFO", with_bytes(ifo, 0xCC, struct.pack(">I", 0x100)))
write("ifo-chain-beyond-end.IFO", with_bytes(ifo, pgc_table + 12, struct.pack(">I", 0x7FFFFFFF)))
write("ifo-time-not-bcd.IFO", with_bytes(ifo, pgc + 5, b"\xab"))

# VobSub indexes: the one of tests/data/vobsub with a position beyond its .sub, or a time cut short.
index = open("tests/data/vobsub/film.idx").read()
write("idx-filepos-beyond-sub.idx", index.replace("filepos: 000000800", "filepos: 0000ff800", 1).encode())
write("idx-timestamp-cut-short.idx", index.replace("timestamp: 00:00:04:000", "timestamp: 00:00:04", 1).encode())
