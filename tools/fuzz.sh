#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang into build-fuzz and runs each for SECONDS (default 60), all
# at once, one process per target (at most FUZZ_JOBS at a time, default 5). With 0 seconds each target only replays
# its seeds and regression inputs once, as CI does.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]
#   TARGET: imaging (subpicture decoder), document (Pelkin text format reader and the corrections), ocr
#   (segmentation, matching and learning), matrix (matrix file reader), extraction (pack reader with subpicture
#   assembly), run (a whole recognising run over a VOB file), ifo (the title set's IFO file reader), vobsub (the
#   VobSub index reader), unknowns (the table of unknown characters); default: all of them.
# Each target starts from its seeds (tests/fuzz/corpus/TARGET; run shares those of extraction), the regression
# inputs (tests/data/regress/TARGET) and what earlier runs found interesting, which collects in
# build-fuzz/corpus/TARGET. Crashes, time-outs, leaks and inputs that allocate too much go to
# build-fuzz/findings/TARGET, with the run's log in build-fuzz/findings/TARGET.log.
# To fix one: replay it with build-fuzz/tests/fuzz/NAME FILE, shrink it with NAME -minimize_crash=1 -runs=100000
# FILE, and keep it in tests/data/regress/TARGET, whose files the normal test suite replays.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
[[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2; }
shift $(($# > 0 ? 1 : 0))

declare -A executable=([imaging]=SubPictureDecoderFuzz [document]=PelkinFormatReaderFuzz [ocr]=CharRecognitionFuzz
    [matrix]=MatrixFileFuzz [extraction]=VobFileFuzz [run]=RecognisingRunFuzz [ifo]=IfoFileFuzz
    [vobsub]=VobSubIndexFuzz [unknowns]=UnknownsTableFuzz)
# The longest input each target tries: a unit is at most 65,536 bytes, a VOB input holds up to 32 packs, a matrix
# file of all 512 entries has 142,104 bytes.
declare -A maxLength=([imaging]=65536 [document]=16384 [ocr]=8192 [matrix]=142104 [extraction]=65536 [run]=65536
    [ifo]=16384 [vobsub]=16384 [unknowns]=16384)
declare -A seeds=([imaging]=imaging [document]=document [ocr]=ocr [matrix]=matrix [extraction]=extraction
    [run]=extraction [ifo]=ifo [vobsub]=vobsub [unknowns]=unknowns)

targets=("$@")
if ((${#targets[@]} == 0)); then
    for target in imaging document ocr matrix extraction run ifo vobsub unknowns; do
        [[ -f "tests/fuzz/${executable[$target]}.cpp" ]] && targets+=("$target")
    done
fi
for target in "${targets[@]}"; do
    if [[ -z "${executable[$target]:-}" || ! -f "tests/fuzz/${executable[$target]}.cpp" ]]; then
        echo "fuzz.sh: no fuzz target $target" >&2
        exit 2
    fi
done

bash tools/install-deps.sh --fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELKIN_FUZZ=ON \
    -DPELKIN_WERROR=ON -DPELKIN_GUI=OFF -DPELKIN_TESTS=OFF -DPELKIN_BENCH=OFF >/dev/null
names=()
for target in "${targets[@]}"; do names+=("${executable[$target]}"); done
cmake --build build-fuzz --parallel "$(nproc)" --target "${names[@]}"

findings="$PWD/build-fuzz/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The VOB target writes each input to a file; memory is faster than a disk for that.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

run() {
    local target="$1"
    rm -rf "${findings:?}/$target"
    mkdir -p "build-fuzz/corpus/$target" "$findings/$target" "tests/data/regress/$target"
    "build-fuzz/tests/fuzz/${executable[$target]}" "build-fuzz/corpus/$target" "tests/fuzz/corpus/${seeds[$target]}" \
        "tests/data/regress/$target" "$limit" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 \
        -max_len="${maxLength[$target]}" -artifact_prefix="$findings/$target/" -print_final_stats=1 \
        >"$findings/$target.log" 2>&1 || true
}

limit="-max_total_time=$seconds"
((seconds > 0)) || limit="-runs=0"
echo "Fuzzing ${targets[*]} for $seconds s each; findings go to $findings"
jobs="${FUZZ_JOBS:-5}"
for target in "${targets[@]}"; do
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
    run "$target" &
done
wait

status=0
for target in "${targets[@]}"; do
    executions="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$findings/$target.log" | grep -o '[0-9]*$' || true)"
    found=("$findings/$target"/*)
    [[ -e "${found[0]}" ]] || found=()
    printf '%-11s %12s executions  %d findings\n' "$target" "${executions:-?}" "${#found[@]}"
    for file in "${found[@]}"; do echo "    $file"; done
    ((${#found[@]} == 0)) || status=1
done
exit "$status"
