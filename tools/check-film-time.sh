#!/usr/bin/env bash
# Rips a title made by `make-sample-dvd.sh restarts` (or any folder with VIDEO_TS and truth-en.tsv) on the film's
# time line and compares every subtitle's start and end with the truth: fails when one lies a frame or more away
# (40 ms PAL, 33.4 ms NTSC), and shows how the error runs along the title.
# Usage: tools/check-film-time.sh TITLE_FOLDER [BUILD_FOLDER]
set -euo pipefail

(($# >= 1)) || {
    echo "usage: check-film-time.sh TITLE_FOLDER [BUILD_FOLDER]" >&2
    exit 2
}
title="$1"
cli="${2:-build}/pelkin-cli"
vobs=("$title"/VIDEO_TS/VTS_01_[1-9].VOB)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

frame_ms=40
if "$cli" probe "${vobs[@]}" 2>/dev/null | grep -q '^frame rate: NTSC'; then
    frame_ms=33.4
fi
"$cli" rip --no-teach --matrix "$work/new.sum" -o "$work/out.plk" "${vobs[@]}" 2>"$work/rip.log" || {
    cat "$work/rip.log" >&2
    exit 1
}
# The plk file: a number, "hh:mm:ss,mmm --> hh:mm:ss,mmm", lines, a blank line.
grep -a -- ' --> ' "$work/out.plk" | tr -d '\r' | awk -F' --> ' '
    function ms(t) { split(t, p, /[:,]/); return ((p[1] * 60 + p[2]) * 60 + p[3]) * 1000 + p[4] }
    { print ms($1) "\t" ms($2) }' >"$work/got.tsv"
paste "$work/got.tsv" <(cut -f1,2 "$title/truth-en.tsv") | awk -F'\t' -v frame="$frame_ms" '
    function abs(x) { return x < 0 ? -x : x }
    $1 == "" || $3 == "" { unmatched = 1; next }
    {
        n++
        start = $1 - $3
        if (abs(start) > worst) worst = abs(start)
        if (abs($2 - $4) > worst) worst = abs($2 - $4)
        if (n == 1) first = start
        last = start
    }
    END {
        printf "%d subtitles; worst start or end error %d ms (a frame is %s ms); start error %d ms at the first, %d ms at the last\n", n, worst, frame, first, last
        if (unmatched) { print "the rip and the truth have different numbers of subtitles"; exit 1 }
        exit worst >= frame
    }'
