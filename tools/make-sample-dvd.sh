#!/usr/bin/env bash
# Makes sample DVD titles with Debian's ffmpeg, ImageMagick and dvdauthor's spumux and dvdauthor.
# Usage: tools/make-sample-dvd.sh text|images OUTPUT_FOLDER
#        tools/make-sample-dvd.sh restarts pal|ntsc INPUTS FRAMES OUTPUT_FOLDER [VIDEO_KBITS]
#   text:     a PAL title of one minute with two streams of text subtitles rendered by spumux (English 0x20, French
#             0x21), as in samples/title1.
#   images:   the same with one stream (English 0x20) of 4-colour anti-aliased pictures drawn by ImageMagick, as in
#             samples/title2.
#   restarts: a title of INPUTS programme streams of about FRAMES frames each, joined by dvdauthor as the <vob>s of
#             one program chain, so that the clocks start again at every input; one stream (0x20) of text
#             subtitles, one of them right after each restart. Small pictures at a low rate by default; with
#             VIDEO_KBITS, full-size noisy pictures at that rate, so that a long title passes the 1 GiB split of
#             the VOB files. A title that stays in one VOB file is cut into two inside a subpicture unit.
# Writes OUTPUT_FOLDER/VIDEO_TS and the ground truth OUTPUT_FOLDER/truth-LANG.tsv (start_ms, end_ms, lines joined
# by '|', UTF-8; times from the title's first video frame). Installs nothing: tools/install-deps.sh --samples
# brings what it needs.
set -euo pipefail

usage() {
    echo "usage: make-sample-dvd.sh text|images OUTPUT_FOLDER" >&2
    echo "       make-sample-dvd.sh restarts pal|ntsc INPUTS FRAMES OUTPUT_FOLDER [VIDEO_KBITS]" >&2
    exit 2
}
mode="${1:-}"
case "$mode" in
text | images)
    (($# == 2)) || usage
    out="$2"
    ;;
restarts)
    (($# == 5 || $# == 6)) || usage
    standard="$2" inputs="$3" frames="$4" out="$5" video_kbits="${6:-}"
    [[ "$standard" == pal || "$standard" == ntsc ]] || usage
    [[ "$inputs" =~ ^[1-9][0-9]*$ && "$frames" =~ ^[1-9][0-9]*$ && "$video_kbits" =~ ^[0-9]*$ ]] || usage
    if ((frames < 50)); then
        echo "make-sample-dvd.sh: FRAMES must be 50 or more, room for two subtitles an input" >&2
        exit 2
    fi
    ;;
*) usage ;;
esac
for tool in ffmpeg spumux dvdauthor convert fc-match python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "make-sample-dvd.sh: $tool is missing (tools/install-deps.sh --samples)" >&2
        exit 1
    fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Runs a chatty tool with its messages in a log that is shown only when it fails.
quietly() {
    if ! "$@" 2>"$work/tool.log"; then
        cat "$work/tool.log" >&2
        echo "make-sample-dvd.sh: $1 failed" >&2
        exit 1
    fi
}

# The subtitles: start_ms, end_ms and the lines joined by '|'. Lines stay short enough that spumux never wraps them.
english_dialogue() {
    cat <<'EOF'
1000	3400	Good evening, everyone.
4000	6800	Where were you last night?|I waited until 11:45!
7400	9800	I'm sorry. The train was late.
10400	13200	"Late?" she said.|"Two hours late?"
13800	16000	Yes, really! Ask Jim.
16600	19400	Room 27, on the 3rd floor,|next to the lift.
20000	22600	Don't forget: it's Friday, June 6th.
23200	25800	Who's coming? Max, Quinn|and Zoe, I think.
26400	28800	That'll cost you $40 (or more).
29400	32200	We can't stay here all night.|Let's go home.
32800	35000	Wait... what was that noise?
35600	38400	Just the wind; nothing more.|Go back to sleep.
39000	41600	Kate's 98% sure - maybe 99%.
42200	44800	Quick! Vicky, jump over the box!
45400	48200	The bag weighs 15.5 kg,|not 50 kg.
48800	51400	Call Oscar at 555-0123, okay?
52000	55200	Thank you. Goodbye, and|good luck, Xavier!
55800	58600	"Is this the end?" asked Bob.
EOF
}

french_dialogue() {
    cat <<'EOF'
1000	3400	Bonsoir à tous.
4000	6800	Où étais-tu hier soir ?|J'ai attendu jusqu'à 23 h 45 !
7400	9800	Désolé. Le train était en retard.
10400	13200	« En retard ? » dit-elle.|« Deux heures de retard ? »
13800	16000	Oui, vraiment ! Demande à Jim.
16600	19400	Chambre 27, au 3e étage,|à côté de l'ascenseur.
20000	22600	N'oublie pas : c'est vendredi.
23200	25800	Qui vient ? Max, Quentin|et Zoé, je crois.
26400	28800	Ça te coûtera 40 € (ou plus).
29400	32200	On ne peut pas rester ici.|Rentrons à la maison.
32800	35000	Attends... c'était quoi, ce bruit ?
35600	38400	Juste le vent, rien de plus.|Rendors-toi, Élise.
39000	41600	Il est sûr à 98 %, peut-être 99 %.
45400	48200	La boîte pèse 15,5 kg,|pas 50 kg. Noël approche.
52000	55200	Merci. Au revoir, et|bonne chance, garçon !
EOF
}

# Letter pairs drawn 3 pixels closer in the picture title, so that their letters touch.
touching_pairs='rn|ff|ry'
picture_dialogue() {
    cat <<'EOF'
1000	3400	Good morning, Trevor.
4000	6800	The ferry is late again?|It left at 7:15!
7400	9800	"Don't worry," said Fran.
10400	13200	Turn left after the|old barn, then right.
13800	16000	Coffee or tea? Both, please!
16600	19400	It's 42 miles to Bournemouth.
20000	22600	We're running out of time.
23200	25800	Quick, fix the tyre -|the storm is coming.
26400	28800	Jack's offer: $300, no more.
29400	32200	Yes, I'm sure. Very sure!
32800	35000	Write it down; we'll need it.
35600	38400	Who drove? Lizzy or Paul?
39000	41600	Stay here until 9:30 (at least).
42200	44800	Thank you, Mrs Wynn.|Goodbye!
EOF
}

milliseconds_to_srt() {
    printf '%02d:%02d:%02d,%03d' $(($1 / 3600000)) $(($1 / 60000 % 60)) $(($1 / 1000 % 60)) $(($1 % 1000))
}

milliseconds_to_spumux() {
    printf '%02d:%02d:%02d.%02d' $(($1 / 3600000)) $(($1 / 60000 % 60)) $(($1 / 1000 % 60)) $(($1 % 1000 / 10))
}

# An SRT file from the ground truth, for spumux's text mode.
truth_to_srt() {
    local number=0 start end text
    while IFS=$'\t' read -r start end text; do
        number=$((number + 1))
        printf '%d\n%s --> %s\n%s\n\n' "$number" "$(milliseconds_to_srt "$start")" "$(milliseconds_to_srt "$end")" \
            "${text//|/$'\n'}"
    done <"$1"
}

# One minute of colour bars with a running clock and a tone, as a DVD-ready MPEG-2 program stream.
make_video() {
    local pattern="$1" font
    font="$(fc-match -f '%{file}' 'DejaVu Sans Mono')"
    ffmpeg -nostdin -hide_banner -loglevel error -y \
        -f lavfi -i "$pattern=size=720x576:rate=25:duration=60" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=60" \
        -vf "drawtext=fontfile=$font:fontsize=36:fontcolor=white:box=1:boxcolor=black:x=40:y=40:text='%{pts\\:hms}'" \
        -target pal-dvd -aspect 4:3 -b:v 200k -threads 1 -acodec ac3 -b:a 64k -ac 1 \
        -fflags +bitexact -flags:v +bitexact -flags:a +bitexact "$work/video.mpg"
}

# Renders a text subtitle stream into the program stream with spumux's text mode.
add_text_stream() {
    local stream="$1" truth="$2" input="$3" output="$4"
    truth_to_srt "$truth" >"$work/stream$stream.srt"
    cat >"$work/stream$stream.xml" <<EOF
<subpictures format="PAL">
  <stream>
    <textsub filename="$work/stream$stream.srt" characterset="UTF-8" fontsize="28.0" font="DejaVu Sans"
      horizontal-alignment="center" vertical-alignment="bottom" left-margin="60" right-margin="60"
      top-margin="20" bottom-margin="30" subtitle-fps="25" movie-fps="25" movie-width="720" movie-height="574"/>
  </stream>
</subpictures>
EOF
    quietly spumux -s "$stream" "$work/stream$stream.xml" <"$input" >"$output"
}

# Draws one subtitle as a 720 x 576 picture of exactly four colours: transparent, white fill, black outline and the
# grey where fill and outline blend. Words are drawn one by one, the touching pairs 3 pixels closer; the
# outline is the anti-aliased fill grown by a disc of radius 2.5, then the colours are mapped to the nearest of the
# three without dithering and the alpha is cut at 50 %.
draw_subtitle_picture() {
    local text="$1" picture="$2" font line lines=() words=() word index rows=()
    font="$(fc-match -f '%{file}' 'DejaVu Sans:bold')"
    IFS='|' read -r -a lines <<<"$text"
    for line in "${lines[@]}"; do
        read -r -a words <<<"$line"
        rows+=('(')
        for index in "${!words[@]}"; do
            word="${words[$index]}"
            ((index + 1 < ${#words[@]})) && word+=' '
            if [[ "$word" =~ ^(.*)($touching_pairs)(.*)$ ]]; then
                # A label of only a space draws nothing, so a trailing space stays with the pair.
                local before="${BASH_REMATCH[1]}" pair="${BASH_REMATCH[2]}" after="${BASH_REMATCH[3]}"
                [[ "$after" == ' ' ]] && pair+=' ' && after=''
                rows+=(${before:+"label:$before"} -kerning -3 "label:$pair" -kerning 0 ${after:+"label:$after"})
            else
                rows+=("label:$word")
            fi
        done
        rows+=(+append ')')
    done
    convert -background none -fill white -font "$font" -pointsize 30 "${rows[@]}" -gravity center -append \
        "$work/text.png"
    convert -size 720x576 xc:none "$work/text.png" -gravity south -geometry +0+36 -composite "$work/fill.png"
    convert "$work/fill.png" -alpha extract -morphology Dilate Disk:2.5 -background black -alpha shape \
        "$work/fill.png" -composite "$work/drawn.png"
    convert "$work/drawn.png" -alpha off +dither -remap "$work/palette.png" \
        \( "$work/drawn.png" -alpha extract -threshold 50% \) -compose CopyOpacity -composite \
        -background 'rgba(0,0,0,0)' -alpha background -define png:color-type=6 "$picture"
    put_grey_before_white "$picture"
}

# spumux numbers the colours of a picture in the order they first appear, row by row. Where the first white pixel
# comes before any grey one, that pixel becomes grey, so that every picture has the same codes: 0 transparent,
# 1 outline, 2 anti-aliasing grey, 3 fill.
put_grey_before_white() {
    local first
    # awk reads to the end, so that convert never meets a closed pipe.
    first="$(convert "$1" -depth 8 txt:- | awk -F'[,: ]+' '
        found { next }
        /#7F7F7FFF/ { found = 1 }
        /#FFFFFFFF/ { print $1 "," $2; found = 1 }')"
    if [[ -n "$first" ]]; then
        convert "$1" -fill '#7F7F7F' -draw "point $first" -define png:color-type=6 "$1"
    fi
}

# Multiplexes the pictures of the ground truth with spumux's image mode.
add_picture_stream() {
    local stream="$1" truth="$2" input="$3" output="$4" number=0 start end text
    convert xc:white xc:gray50 xc:black +append "$work/palette.png"
    {
        echo '<subpictures format="PAL">'
        echo '  <stream>'
        while IFS=$'\t' read -r start end text; do
            number=$((number + 1))
            draw_subtitle_picture "$text" "$work/sub$number.png"
            echo "    <spu start=\"$(milliseconds_to_spumux "$start")\" end=\"$(milliseconds_to_spumux "$end")\"" \
                "image=\"$work/sub$number.png\"/>"
        done <"$truth"
        echo '  </stream>'
        echo '</subpictures>'
    } >"$work/stream$stream.xml"
    quietly spumux -s "$stream" "$work/stream$stream.xml" <"$input" >"$output"
}

# A VIDEO_TS folder with one title, chapters every 15 seconds and one subpicture stream per language.
author_dvd() {
    local input="$1"
    shift
    local languages=("$@") language
    {
        echo "<dvdauthor dest=\"$work/dvd\">"
        echo '  <vmgm/>'
        echo '  <titleset>'
        echo '    <titles>'
        echo '      <video format="pal" aspect="4:3"/>'
        echo '      <audio lang="en"/>'
        for language in "${languages[@]}"; do
            echo "      <subpicture lang=\"$language\"/>"
        done
        echo '      <pgc>'
        echo "        <vob file=\"$input\" chapters=\"0,0:15,0:30,0:45\"/>"
        echo '      </pgc>'
        echo '    </titles>'
        echo '  </titleset>'
        echo '</dvdauthor>'
    } >"$work/dvdauthor.xml"
    VIDEO_FORMAT=PAL quietly dvdauthor -x "$work/dvdauthor.xml"
    rm -rf "$out/VIDEO_TS"
    cp -r "$work/dvd/VIDEO_TS" "$out/VIDEO_TS"
}

# The title of the restarts mode. Input k lasts frames + (7k mod 11) - 5 frames, so that no two neighbours are
# alike; its first subtitle starts (40k mod 200) ms after its first frame, its second ends 300 to 400 ms before its
# end and is four lines high, so that it takes two packs. The truth counts from the title's first frame: the inputs before k last as many frames as they have.
restart_title() {
    local size rate frame_ticks target pattern kbits=100 fps
    if [[ "$standard" == pal ]]; then
        size=352x288 rate=25 frame_ticks=3600 target=pal-dvd fps=25
    else
        size=352x240 rate=30000/1001 frame_ticks=3003 target=ntsc-dvd fps=29.97
    fi
    pattern="smptebars=size=$size:rate=$rate"
    if [[ -n "$video_kbits" ]]; then
        size=$([[ "$standard" == pal ]] && echo 720x576 || echo 720x480)
        pattern="testsrc2=size=$size:rate=$rate,noise=alls=30:allf=t" kbits="$video_kbits"
    fi
    local width="${size%x*}" height="${size#*x}" k count length first second_start second_end offset chapters
    local start_ticks=0 vobs=''
    : >"$out/truth-en.tsv"
    for ((k = 0; k < inputs; k++)); do
        count=$((frames + (7 * k) % 11 - 5))
        length=$((count * frame_ticks / 90))
        first=$((40 * k % 200))
        # Whole hundredths of a second, as spumux keeps them.
        second_end=$(((length - 300 - 10 * (k % 10)) / 10 * 10))
        second_start=$((second_end - 500 - 10 * (3 * k % 20)))
        printf '%d\t%d\tPart %d begins\n%d\t%d\tPart %d ends|and the next one|begins after|this line\n' $first $((first + 600)) $k $second_start \
            $second_end $k >"$work/input.tsv"
        # On the title's time line, this input begins where the frames before it end, to the nearest millisecond.
        offset=$(((start_ticks + 45) / 90))
        awk -F'\t' -v OFS='\t' -v offset=$offset '{ $1 += offset; $2 += offset; print }' "$work/input.tsv" \
            >>"$out/truth-en.tsv"
        truth_to_srt "$work/input.tsv" >"$work/input.srt"
        ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "$pattern" \
            -f lavfi -i "sine=frequency=440:sample_rate=48000" -frames:v "$count" -shortest \
            -target "$target" -s "$size" -aspect 4:3 -b:v "${kbits}k" -threads 1 -acodec ac3 -b:a 64k -ac 1 \
            -fflags +bitexact -flags:v +bitexact -flags:a +bitexact "$work/input.mpg"
        cat >"$work/input.xml" <<EOF
<subpictures format="${standard^^}">
  <stream>
    <textsub filename="$work/input.srt" characterset="UTF-8" fontsize="24.0" font="DejaVu Sans"
      horizontal-alignment="center" vertical-alignment="bottom" left-margin="20" right-margin="20"
      top-margin="20" bottom-margin="20" subtitle-fps="$fps" movie-fps="$fps"
      movie-width="$width" movie-height="$((height - 2))"/>
  </stream>
</subpictures>
EOF
        quietly spumux -s 0 "$work/input.xml" <"$work/input.mpg" >"$work/input$k.mpg"
        # Every second input has a chapter of its own one second in: a second cell in the same VOB.
        chapters=0
        if ((k % 2 == 0)); then chapters=0,0:01; fi
        vobs+="        <vob file=\"$work/input$k.mpg\" chapters=\"$chapters\"/>"$'\n'
        start_ticks=$((start_ticks + count * frame_ticks))
    done
    cat >"$work/dvdauthor.xml" <<EOF
<dvdauthor dest="$work/dvd">
  <vmgm/>
  <titleset>
    <titles>
      <video format="$standard" aspect="4:3"/>
      <audio lang="en"/>
      <subpicture lang="en"/>
      <pgc>
$vobs      </pgc>
    </titles>
  </titleset>
</dvdauthor>
EOF
    VIDEO_FORMAT="${standard^^}" quietly dvdauthor -x "$work/dvdauthor.xml"
    rm -rf "$out/VIDEO_TS"
    cp -r "$work/dvd/VIDEO_TS" "$out/VIDEO_TS"
    [[ -e "$out/VIDEO_TS/VTS_01_2.VOB" ]] || split_inside_unit "$out/VIDEO_TS"
}

# Cuts VTS_01_1.VOB into VTS_01_1.VOB and VTS_01_2.VOB after the first pack of the subpicture unit that begins
# nearest the middle among those of two packs or more, as a unit that spans the 1 GiB split of a long title.
split_inside_unit() {
    python3 - "$1" <<'EOF'
import pathlib, sys

folder = pathlib.Path(sys.argv[1])
data = (folder / "VTS_01_1.VOB").read_bytes()
packs = len(data) // 2048

def begins_long_unit(index):
    pack = data[index * 2048:(index + 1) * 2048]
    if pack[14:18] != b"\0\0\1\xbd" or not pack[21] & 0x80 or pack[23 + pack[22]] != 0x20:
        return False
    end = 20 + int.from_bytes(pack[18:20], "big")
    return pack[end:end + 4] != b"\0\0\1\xbe"

cut = 1 + min((i for i in range(packs) if begins_long_unit(i)), key=lambda i: abs(i - packs // 2))
(folder / "VTS_01_2.VOB").write_bytes(data[cut * 2048:])
(folder / "VTS_01_1.VOB").write_bytes(data[:cut * 2048])
EOF
}

case "$mode" in
restarts)
    restart_title
    ;;
text)
    english_dialogue >"$out/truth-en.tsv"
    french_dialogue >"$out/truth-fr.tsv"
    make_video smptebars
    add_text_stream 0 "$out/truth-en.tsv" "$work/video.mpg" "$work/english.mpg"
    add_text_stream 1 "$out/truth-fr.tsv" "$work/english.mpg" "$work/both.mpg"
    author_dvd "$work/both.mpg" en fr
    ;;
images)
    picture_dialogue >"$out/truth-en.tsv"
    make_video pal75bars
    add_picture_stream 0 "$out/truth-en.tsv" "$work/video.mpg" "$work/english.mpg"
    author_dvd "$work/english.mpg" en
    ;;
esac
echo "Made $out/VIDEO_TS"
