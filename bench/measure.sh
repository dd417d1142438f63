# Shared by the whole-process benchmarks; source it after setting folder (a scratch folder) and runs.

# Prints "SECONDS KIB" for a command: the best wall time of the runs, to the microsecond, and the peak resident
# memory that /usr/bin/time -v reports.
measure() {
    local best="" memory=0 start end seconds kib
    for _ in $(seq "$runs"); do
        start="$(date +%s.%N)"
        /usr/bin/time -v -o "$folder/time.txt" taskset -c 0 "$@" >/dev/null 2>"$folder/stderr.txt"
        end="$(date +%s.%N)"
        seconds="$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }')"
        kib="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$folder/time.txt")"
        if [[ -z "$best" ]] || awk -v a="$seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then best="$seconds"; fi
        ((kib > memory)) && memory="$kib"
    done
    echo "$best $memory"
}
