#!/usr/bin/env bash
# Measures recognition on the labelled corpus with the default settings and a matrix taught from the labels: makes
# the corpus in build/ when it is missing or older than its generator, builds pelkin_corpus_bench and prints its
# table, one row per style.
# Usage: bench/corpus.sh [--held-out] [--corpus FOLDER] [--styles A,B] [--errors N] [--raw] [--unmarked] [--ocr NAME=VALUE]...
#   --held-out      the styles kept apart (build/corpus-heldout), to look at only once the work is done
#   --corpus FOLDER a corpus made by tools/make-corpus.py elsewhere
#   --errors N      also print up to N subtitles per style that are still wrong after the correction
#   --raw           print them as read, before the correction
#   --unmarked      teach italic glyphs without marking them italic
set -euo pipefail
cd "$(dirname "$0")/.."

held_out=()
folder=""
options=()
while (($# > 0)); do
    case "$1" in
    --held-out) held_out=(--held-out) && shift ;;
    --corpus) folder="$2" && shift 2 ;;
    *) options+=("$1") && shift ;;
    esac
done
[[ -n "$folder" ]] || folder="build/corpus${held_out[*]:+-heldout}"

cmake --build build --parallel 6 --target pelkin-cli pelkin_corpus_bench >/dev/null
if [[ ! -f "$folder/README.txt" || tools/make-corpus.py -nt "$folder/README.txt" ]]; then
    tools/make-corpus.py "${held_out[@]}" "$folder" >/dev/null
fi
exec build/bench/pelkin_corpus_bench "${options[@]}" "$folder"
