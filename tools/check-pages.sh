#!/usr/bin/env bash
# Rips the sample title with two glyphs taken out of its matrix, with --unknowns and --review, and opens both pages
# in a real headless browser: screenshots in light and dark (build/pages-*.png, to look at), and the review page's
# filter and search checked in the document the browser built after its script ran.
# Usage: tools/check-pages.sh [BUILD_FOLDER]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build}"
bash tools/install-deps.sh --gui >/dev/null
cmake --build "$build" --target pelkin-cli >/dev/null
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
cp samples/title1/title1-en.sum "$folder/m.sum"
"$build/pelkin-cli" matrix "$folder/m.sum" delete 5 # "v"
"$build/pelkin-cli" matrix "$folder/m.sum" delete 9
"$build/pelkin-cli" rip samples/title1/VIDEO_TS/VTS_01_1.VOB --matrix "$folder/m.sum" --min-space-width 11 \
    --min-inter-line 2 --unknowns "$folder/u" --review "$folder/r" -o "$folder/o.plk"

browser=(chromium-headless-shell --headless --disable-gpu --hide-scrollbars)
[[ "$(id -u)" == 0 ]] && browser+=(--no-sandbox) # The browser's sandbox refuses to run as root.
shoot() { # PAGE SCHEME(0 dark, 1 light) OUTPUT
    "${browser[@]}" --blink-settings=preferredColorScheme="$2" --window-size=1100,900 --screenshot="$3" \
        "file://$1" 2>/dev/null
}
shoot "$folder/r/index.html" 1 "$build/pages-review-light.png"
shoot "$folder/r/index.html#unknown" 0 "$build/pages-review-dark.png"
shoot "$folder/u/index.html" 1 "$build/pages-unknowns-light.png"
shoot "$folder/u/index.html" 0 "$build/pages-unknowns-dark.png"

shown() { # The subpictures that the review page shows for a filter given in its address.
    "${browser[@]}" --dump-dom "file://$folder/r/index.html#$1" 2>/dev/null | python3 -c '
import html.parser, sys
class Count(html.parser.HTMLParser):
    shown = 0
    def handle_starttag(self, tag, attrs):
        self.shown += tag == "article" and "hidden" not in dict(attrs)
c = Count()
c.feed(sys.stdin.read())
print(c.shown)'
}
all="$(shown "")"
flagged="$(shown unknown)"
late="$(shown q=late)"
echo "review: $all subpictures shown, $flagged with unknown glyphs, $late with 'late'"
[[ "$all" == 18 && "$flagged" -gt 0 && "$flagged" -lt 18 && "$late" == 2 ]] || { echo "check-pages: FAILED" >&2; exit 1; }
echo "screenshots: $build/pages-*.png"
