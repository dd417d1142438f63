#!/usr/bin/env python3
# Writes the seed corpora of tests/fuzz/corpus from real inputs: units and packs of the sample titles, parts of a
# decoded subtitle picture, the hand-made matrix file and the golden subtitle file. Run from the repository's root.
import os
import shutil
import struct

CORPUS = "tests/fuzz/corpus/"
PACK = 2048


def packs(title):
    data = open(f"samples/{title}/VIDEO_TS/VTS_01_1.VOB", "rb").read()
    return [data[i : i + PACK] for i in range(0, len(data) // PACK * PACK, PACK)]


def units(all_packs, sub_stream):
    # Each unit of the sub-stream with the records that carry it, the last navigation pack before it first.
    found, unit, size, records, navigation = [], None, 0, [], None
    for record, pack in enumerate(all_packs):
        if pack[14:18] == b"\0\0\1\xbb":
            navigation = record
        if pack[14:18] != b"\0\0\1\xbd":
            continue
        length, header = struct.unpack(">H", pack[18:20])[0], pack[22]
        if pack[23 + header] != sub_stream:
            continue
        payload = pack[24 + header : 20 + length]
        if unit is None:
            unit, size, records = bytearray(), struct.unpack(">H", payload[:2])[0], [navigation]
        unit += payload
        records.append(record)
        padding = 20 + length <= 2042 and pack[20 + length : 24 + length] == b"\0\0\1\xbe"
        if padding or len(unit) >= size:
            found.append((bytes(unit), records))
            unit = None
    return found


# Units for the decoder; VOB files of a navigation pack, the packs of one unit and the pack after them.
for title, streams in (("title1", (0x20, 0x21)), ("title2", (0x20,))):
    all_packs = packs(title)
    for sub_stream in streams:
        for n, (unit, _) in enumerate(units(all_packs, sub_stream)[: 3 if sub_stream == 0x20 else 1]):
            open(f"{CORPUS}imaging/{title}-{sub_stream:02x}-{n + 1:02d}.unit", "wb").write(unit)
    for n in (0, 1) if title == "title1" else (0,):
        _, records = units(all_packs, 0x20)[n]
        records.append(records[-1] + 1)
        open(f"{CORPUS}extraction/{title}-unit{n + 1}.vob", "wb").write(b"".join(all_packs[r] for r in records))

# The recogniser's input: width - 1, height - 1, the text colour code, the eleven settings at their defaults,
# then pixel codes four to a byte, from 64 columns of a decoded picture (a 4-bit BMP, its rows bottom up).
bmp = open("tests/data/imaging/title1-en-01.bmp", "rb").read()
offset, width, height = struct.unpack("<I", bmp[10:14])[0], *struct.unpack("<ii", bmp[18:26])
stride = (width * 4 + 31) // 32 * 4
palette = [bmp[54 + 4 * i] // 85 for i in range(16)]  # The blue of each grey is its grey.


def code(x, y):
    byte = bmp[offset + (height - 1 - y) * stride + x // 2]
    return palette[byte >> 4 if x % 2 == 0 else byte & 15]


defaults = bytes([8, 5, 45, 1, 1, 17, 1, 250, 2, 2, 6])
for n, (left, colour) in enumerate(((0, 2), (96, 2), (200, 1))):
    cells = [code(left + x, y) for y in range(height) for x in range(64)]
    packed = bytes(cells[i] << 6 | cells[i + 1] << 4 | cells[i + 2] << 2 | cells[i + 3] for i in range(0, len(cells), 4))
    open(f"{CORPUS}ocr/title1-en-01-part{n + 1}.bin", "wb").write(bytes([63, height - 1, colour]) + defaults + packed)

shutil.copy("tests/data/matrix/two-chars.sum", f"{CORPUS}matrix/")
shutil.copy("tests/data/document/three-subtitles.plk", f"{CORPUS}document/")
# Italics, the top position, a quote pair across a tag, a tag left open and tags with no text between them.
open(f"{CORPUS}document/markup.plk", "wb").write(
    b"1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\an8}<i>l'm here,</i> '<i>'so''</i>\r\n<i>open\r\n\r\n"
    b"2\r\n00:00:03,000 --> 00:00:04,000\r\n<i></i>{\\an8}</i>\r\nlt <i>is</i> l\r\n\r\n"
)
os.makedirs(f"{CORPUS}ifo", exist_ok=True)
for title in ("title1", "title2"):
    shutil.copy(f"samples/{title}/VIDEO_TS/VTS_01_0.IFO", f"{CORPUS}ifo/{title}.IFO")
os.makedirs(f"{CORPUS}vobsub", exist_ok=True)
shutil.copy("tests/data/vobsub/film.idx", f"{CORPUS}vobsub/")
# An index with what the extracted one lacks: a size, a palette, a delay and a stream other than the first.
palette = ", ".join(["000000", "ffffff", "808080", "0000ff"] + ["000000"] * 11 + ["00ff00"])
open(f"{CORPUS}vobsub/with-palette.idx", "w").write(
    "# VobSub index file, v7 (do not modify this line!)\nsize: 720x576\n"
    f"palette: {palette}\n\nid: de, index: 2\ndelay: -00:00:00:500\n"
    "timestamp: 00:00:01:540, filepos: 000000800\n")
