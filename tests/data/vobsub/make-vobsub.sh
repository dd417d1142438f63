#!/usr/bin/env bash
# Makes the VobSub pair of this folder from samples/title1 with independent tools: ffmpeg copies the video and the
# two subpicture streams (0x20 English, 0x21 French) into Matroska, whose time line then begins at the first video
# frame as a player's does, mkvextract writes one VobSub pair per subtitle track, and the two pairs are joined into
# film.idx and film.sub as a pair of two languages is laid out: the French packs carry sub-stream 0x21 and follow
# the English ones. Run from the repository's root folder.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out=tests/data/vobsub
ffmpeg -nostdin -v error -y -fflags +genpts -i samples/title1/VIDEO_TS/VTS_01_1.VOB -map 0:v -map 0:i:0x20 -map 0:i:0x21 -c copy \
    -metadata:s:s:0 language=eng -metadata:s:s:1 language=fre "$work/film.mkv"
mkvextract "$work/film.mkv" tracks 1:"$work/en.sub" 2:"$work/fr.sub" >/dev/null
python3 - "$work" "$out" <<'PY'
import re, sys
work, out = sys.argv[1], sys.argv[2]
en, fr = open(f"{work}/en.sub", "rb").read(), bytearray(open(f"{work}/fr.sub", "rb").read())
for at in range(0, len(fr), 2048):
    if fr[at + 14 : at + 18] == b"\0\0\1\xbd":
        fr[at + 23 + fr[at + 22]] = 0x21
open(f"{out}/film.sub", "wb").write(en + fr)
index = open(f"{work}/en.idx").read()
french = open(f"{work}/fr.idx").read()
french = french[french.index("id: fr") :].replace("index: 0", "index: 1")
french = re.sub(r"filepos: ([0-9a-f]+)", lambda m: "filepos: %09x" % (int(m.group(1), 16) + len(en)), french)
open(f"{out}/film.idx", "w").write(index.rstrip("\n") + "\n\n" + french)
PY
echo "Made $out/film.idx and $out/film.sub"
