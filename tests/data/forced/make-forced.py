#!/usr/bin/env python3
# Writes forced.vob: a navigation pack of samples/title1, then the pack that carries its first English unit whole,
# then the same pack 4 s later with the unit's start-display command made a forced start (0x01 becomes 0x00), so
# that one of the two units is forced. Run from the repository's root folder.
PACK = 2048

vob = open("samples/title1/VIDEO_TS/VTS_01_1.VOB", "rb").read()
packs = [vob[i : i + PACK] for i in range(0, len(vob) // PACK * PACK, PACK)]
# Record 43 is a navigation pack; record 61 carries a whole unit of sub-stream 0x20 in one packet with the PTS in
# its PES header (at byte 23) and the unit from byte 32; the unit's first control sequence is at 1523 in it.
NAV, SPU = packs[43], packs[61]
UNIT, TABLE = 32, 1523


def pts(pack):
    b = pack[23:28]
    return ((b[0] >> 1) & 7) << 30 | b[1] << 22 | (b[2] >> 1) << 15 | b[3] << 7 | b[4] >> 1


def with_pts(pack, value):
    pack = bytearray(pack)
    pack[23:28] = bytes([0x21 | ((value >> 30) & 7) << 1, (value >> 22) & 0xFF, 0x01 | ((value >> 15) & 0x7F) << 1,
                         (value >> 7) & 0xFF, 0x01 | (value & 0x7F) << 1])
    return pack


forced = with_pts(SPU, pts(SPU) + 4 * 90000)
assert forced[UNIT + TABLE + 4] == 0x01
forced[UNIT + TABLE + 4] = 0x00
open("tests/data/forced/forced.vob", "wb").write(NAV + SPU + bytes(forced))
