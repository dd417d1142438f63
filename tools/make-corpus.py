#!/usr/bin/python3
"""Makes a labelled corpus of DVD subtitle titles: one PAL or NTSC title per style, its subtitles drawn glyph by
glyph into four-colour pictures, multiplexed by spumux's image mode and authored by dvdauthor.

Usage: tools/make-corpus.py [--held-out | --random N] [--styles NAME,...] [--seed N] [--pelkin-cli PATH | --no-check]
       OUTPUT

Every glyph's box, text and slant is recorded exactly as drawn (OUTPUT/README.txt describes the files). The styles
marked kept apart are made only with --held-out, so that what is measured on them was never looked at while tuning.
--random N makes N styles drawn from the seed instead of the table's: any face, size, outline, anti-aliasing and where
its grey is cut, shadow, letter spacing and colour order, each named for what it draws.
After authoring, every subpicture that pelkin-cli decodes from the VOB is compared with the picture it was made from.
Same seed and package versions, same output. tools/install-deps.sh --corpus installs what it needs.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_FOLDERS = ("/usr/share/fonts/truetype", "/usr/share/fonts/opentype", "/usr/share/fonts")


@dataclass(frozen=True)
class Style:
    """One row of STYLE_TABLE, which says what each field means."""

    name: str
    font: str
    italic_font: str
    size: int
    outline: float
    antialias: bool
    shadow: tuple
    spacing: float
    order: str
    language: str
    leading: int
    italics: float
    top: float
    timing: str
    video: str
    kept_apart: bool
    cut: "Cut" = None  # None: the table's cut.


@dataclass(frozen=True)
class Cut:
    """How the drawn coverage (0..255) becomes colours. From grey_from a pixel takes the anti-alias grey, from
    fill_from the fill. The outline is grown from all the text, so the grey lies inside it; with grey_outside it is
    grown from the fill alone and the grey is its edge, meeting the background, as a renderer that anti-aliases the
    outline's edge draws. A shadow takes the outline's colour, or with own_shadow a colour of its own."""

    grey_from: int = 64
    fill_from: int = 176
    grey_outside: bool = False
    own_shadow: bool = False


TABLE_CUT = Cut()


# The faces: the upright file and the one of italic lines and words, below one of FONT_FOLDERS. A face with no
# italic (None) slants its upright glyphs instead, as a renderer does for an oblique it lacks.
FACES = {
    "dejavu-sans": ("dejavu/DejaVuSans.ttf", "dejavu/DejaVuSans-Oblique.ttf"),
    "dejavu-sans-bold": ("dejavu/DejaVuSans-Bold.ttf", "dejavu/DejaVuSans-BoldOblique.ttf"),
    "dejavu-sans-condensed": ("dejavu/DejaVuSansCondensed.ttf", "dejavu/DejaVuSansCondensed-Oblique.ttf"),
    "dejavu-sans-mono": ("dejavu/DejaVuSansMono.ttf", "dejavu/DejaVuSansMono-Oblique.ttf"),
    "dejavu-serif": ("dejavu/DejaVuSerif.ttf", "dejavu/DejaVuSerif-Italic.ttf"),
    "dejavu-serif-condensed": ("dejavu/DejaVuSerifCondensed.ttf", "dejavu/DejaVuSerifCondensed-Italic.ttf"),
    "free-mono": ("freefont/FreeMono.ttf", "freefont/FreeMonoOblique.ttf"),
    "free-sans": ("freefont/FreeSans.ttf", "freefont/FreeSansOblique.ttf"),
    "free-sans-bold": ("freefont/FreeSansBold.ttf", "freefont/FreeSansBoldOblique.ttf"),
    "free-serif": ("freefont/FreeSerif.ttf", "freefont/FreeSerifItalic.ttf"),
    "free-serif-bold": ("freefont/FreeSerifBold.ttf", "freefont/FreeSerifBoldItalic.ttf"),
    "liberation-mono": ("liberation2/LiberationMono-Regular.ttf", "liberation2/LiberationMono-Italic.ttf"),
    "liberation-sans": ("liberation2/LiberationSans-Regular.ttf", "liberation2/LiberationSans-Italic.ttf"),
    "liberation-sans-bold": ("liberation2/LiberationSans-Bold.ttf", "liberation2/LiberationSans-BoldItalic.ttf"),
    "liberation-serif": ("liberation2/LiberationSerif-Regular.ttf", "liberation2/LiberationSerif-Italic.ttf"),
    "noto-sans": ("noto/NotoSans-Regular.ttf", "noto/NotoSans-Italic.ttf"),
    "noto-sans-bold": ("noto/NotoSans-Bold.ttf", "noto/NotoSans-BoldItalic.ttf"),
    "noto-serif": ("noto/NotoSerif-Regular.ttf", "noto/NotoSerif-Italic.ttf"),
    "urw-bookman": ("urw-base35/URWBookman-Light.otf", "urw-base35/URWBookman-LightItalic.otf"),
    "urw-c059": ("urw-base35/C059-Roman.otf", "urw-base35/C059-Italic.otf"),
    "urw-gothic": ("urw-base35/URWGothic-Book.otf", "urw-base35/URWGothic-BookOblique.otf"),
    "urw-gothic-demi": ("urw-base35/URWGothic-Demi.otf", "urw-base35/URWGothic-DemiOblique.otf"),
    "urw-mono": ("urw-base35/NimbusMonoPS-Regular.otf", "urw-base35/NimbusMonoPS-Italic.otf"),
    "urw-p052": ("urw-base35/P052-Roman.otf", "urw-base35/P052-Italic.otf"),
    "urw-roman": ("urw-base35/NimbusRoman-Regular.otf", "urw-base35/NimbusRoman-Italic.otf"),
    "urw-sans": ("urw-base35/NimbusSans-Regular.otf", "urw-base35/NimbusSans-Italic.otf"),
    "urw-sans-narrow": ("urw-base35/NimbusSansNarrow-Regular.otf", "urw-base35/NimbusSansNarrow-Oblique.otf"),
    "open-sans": ("open-sans/OpenSans-Regular.ttf", "open-sans/OpenSans-Italic.ttf"),
    "open-sans-condensed-light": ("open-sans/OpenSans-CondLight.ttf", "open-sans/OpenSans-CondLightItalic.ttf"),
    "cabin": ("cabin/Cabin-Regular.otf", "cabin/Cabin-Italic.otf"),
    "lato": ("lato/Lato-Regular.ttf", "lato/Lato-Italic.ttf"),
    "biolinum": ("linux-libertine/LinBiolinum_R.otf", "linux-libertine/LinBiolinum_RI.otf"),
    "cantarell": ("cantarell/Cantarell-Regular.otf", None),
    "go-sans": ("fonts-go/Go-Regular.ttf", "fonts-go/Go-Italic.ttf"),
    "league-spartan": ("league-spartan/LeagueSpartan-Regular.otf", None),
    "quicksand": ("quicksand/Quicksand-Regular.ttf", None),
    "comfortaa": ("comfortaa/Comfortaa-Regular.ttf", None),
    "roboto-slab": ("roboto/slab/RobotoSlab-Regular.otf", None),
    "roboto-condensed": ("roboto/unhinted/RobotoCondensed-Regular.ttf", "roboto/unhinted/RobotoCondensed-Italic.ttf"),
    "eb-garamond": ("ebgaramond/EBGaramond12-Regular.otf", "ebgaramond/EBGaramond12-Italic.otf"),
    "libertine": ("linux-libertine/LinLibertine_R.otf", "linux-libertine/LinLibertine_RI.otf"),
    "cmu-serif": ("cmu/cmunrm.ttf", "cmu/cmunti.ttf"),
    "cmu-typewriter": ("cmu/cmuntt.ttf", "cmu/cmunit.ttf"),
    "courier-prime": ("courier-prime/Courier Prime.otf", "courier-prime/Courier Prime Italic.otf"),
    "go-mono": ("fonts-go/Go-Mono.ttf", "fonts-go/Go-Mono-Italic.ttf"),
}

# The slant of an upright face drawn as italic: a fifth of a pixel to the right for every row above the baseline. It is
# drawn FINE times larger and brought back to size, so that each pixel takes the share of it that the slanted outline
# covers, as a renderer's own oblique would.
SLANT = 0.2
FINE = 4

# One title per style. size: pixels per em; outline: radius of the disc the text is grown by (0: none); aa: the
# edge pixels between the fill and what lies outside it take the grey; shadow: dx,dy of a drop shadow in the
# outline's colour; spacing: pixels added to every advance; order: the colours as spumux meets them, which gives
# them the codes 1, 2, 3 (f fill, g grey, o outline and shadow); leading: pixels added to the line height between
# the lines of a subtitle (negative packs them); italics, top: share of subtitles with an italic line or word, and
# placed at the top; timing: a key of TIMINGS; video: pal or ntsc; apart: kept apart, made only with --held-out.
STYLE_TABLE = """
name                        face                   size outline aa shadow spacing order lang leading italics top
                                                                                        timing   video apart
sans28-outline3             dejavu-sans             28  3      no  -      0      of    en    4  0.2  0.1 dialogue pal  no
serif26-outline2.5-aa       liberation-serif        26  2.5    yes -      0      ogf   en    4  0.3  0.1 dialogue pal  no
sans18-close-fr             free-sans               18  1.5    yes -      0      ogf   fr   -3  0.2  0.1 dialogue pal  no
sans30-commercial           noto-sans               30  2      yes -      0      gof   en    2  0.4  0.15 rapid   pal  no
condensed22-shadow-code1    dejavu-sans-condensed   22  0      no  2,2   -1.0    fo    en    2  0.2  0.1 dialogue pal  no
bold32-outline4-fr          liberation-sans-bold    32  4      yes -      0      ogf   fr    0  0.2  0.3 long     pal  no
mono24-wide                 dejavu-sans-mono        24  2      no  -      2.0    of    en    3  0.2  0.1 dialogue ntsc no
serif34-italic-shadow       free-serif              34  0      yes 2,2    0      gfo   en    0  0.6  0.1 dialogue pal  no
sans16-small-fr             liberation-sans         16  1      yes -      0.5    ogf   fr    1  0.2  0.1 rapid    pal  no
bold40-large-ntsc           noto-sans-bold          40  3      no  -      0      of    en    0  0.2  0.3 long     ntsc no
mono20-aa-nooutline         free-mono               20  0      yes -      0      gf    fr    2  0.2  0.1 dialogue pal  no
serif22-tight-fr            dejavu-serif            22  2      yes -     -1.5    ogf   fr    2  0.2  0.1 dialogue pal  no
serif36-shadow-code1        liberation-serif        36  0      yes 3,3    0      fgo   en    0  0.3  0.1 long     pal  no
serif20-shadow-close-fr     noto-serif              20  2      no  2,2    0      of    fr   -2  0.2  0.1 dialogue pal  no
bold26-spaced-top           dejavu-sans-bold        26  1      yes -      1.5    gof   en    2  0.3  0.4 rapid    pal  no
bold24-italic-fr            free-sans-bold          24  2      yes -      0      ogf   fr    2  0.7  0.1 dialogue pal  no
sans48-outline2-aa          noto-sans               48  2      yes -      0      ogf   en    2  0.2  0.1 dialogue pal  no
serif18-outline1            free-serif              18  1      no  -      0      of    fr    1  0.2  0.1 dialogue pal  no
bold20-shadow-aa            dejavu-sans-bold        20  1      yes 2,2    0      gof   en    1  0.2  0.1 rapid    pal  no
cond28-outline3-aa          dejavu-sans-condensed   28  3      yes -      0      ogf   en    3  0.3  0.1 dialogue ntsc no
libsans24-outline2          liberation-sans         24  2      no  -      0      of    fr    2  0.2  0.2 dialogue pal  no
serif30-outline2-aa-fill2   noto-serif              30  2      yes -      0      ofg   en    0  0.3  0.1 long     pal  no
sans24-aa-nooutline         dejavu-sans             24  0      yes -      0      gf    en    2  0.2  0.1 dialogue pal  no
bold28-aa-shadow            liberation-sans-bold    28  0      yes 2,2    0      fgo   fr    2  0.2  0.1 dialogue pal  no
serif20-aa-nooutline        liberation-serif        20  0      yes -      0      fg    fr    1  0.3  0.1 dialogue pal  no
dejavu16-tight              dejavu-sans             16  1      yes -     -0.5    ogf   en    1  0.2  0.1 dialogue pal  no
freesans17-tight-fr         free-sans               17  1      yes -     -0.7    ogf   fr    1  0.2  0.1 dialogue pal  no
libsans18-tight-noaa        liberation-sans         18  1.5    no  -     -0.5    of    en    2  0.2  0.1 dialogue pal  no
notoserif17-tight           noto-serif              17  1      yes -     -0.5    ogf   en    1  0.2  0.1 rapid    pal  no
libserif17-tight            liberation-serif        17  1      yes -     -0.6    ogf   en    1  0.2  0.1 dialogue pal  no
bold16-tight-fr             dejavu-sans-bold        16  1      no  -     -0.6    of    fr    1  0.2  0.1 dialogue pal  no
gothic21-outline1.5-aa      urw-gothic              21  1.5    yes -      0      ogf   en    2  0.3  0.1 dialogue pal  no
sans19-tight-fr             urw-sans                19  1      yes -     -0.4    ogf   fr    1  0.2  0.1 dialogue pal  no
p052-27-shadow-code1        urw-p052                27  0      yes 2,2    0      fgo   en    1  0.3  0.1 rapid    pal  no
narrow23-outline2           urw-sans-narrow         23  2      no  -      0      of    en    2  0.2  0.1 dialogue ntsc no
c059-32-outline3-aa-fr      urw-c059                32  3      yes -      0      gof   fr    2  0.3  0.2 long     pal  no
roman20-aa-fr               urw-roman               20  1.5    yes -      0      ogf   fr    1  0.3  0.1 dialogue pal  no
bookman16-tight             urw-bookman             16  1      yes -     -0.5    ogf   en    1  0.2  0.1 dialogue pal  no
mono26-commercial-fr        liberation-mono         26  2      yes -      0      gof   fr    2  0.3  0.15 dialogue pal yes
serifbold30-shadow-ntsc     free-serif-bold         30  3      no  2,3    0      of    en    2  0.3  0.2 rapid    ntsc yes
sans17-close-tight          noto-sans               17  1      yes -     -0.5    ogf   en   -3  0.3  0.1 dialogue pal  yes
serifcond28-shadow-code1-fr dejavu-serif-condensed  28  0      no  2,2    1.0    fo    fr    2  0.3  0.1 dialogue pal  yes
roman22-aa-fr               urw-roman               22  1.5    yes -      0      ogf   fr    1  0.3  0.1 dialogue pal  yes
gothicdemi26-shadow         urw-gothic-demi         26  2      no  2,2    0      of    en    2  0.2  0.1 rapid    pal  yes
bookman18-tight             urw-bookman             18  1      yes -     -0.5    ogf   en    1  0.2  0.1 dialogue pal  yes
monops22-aa                 urw-mono                22  2      yes -      0      ofg   fr    2  0.3  0.1 dialogue ntsc yes
"""


def parse_styles(table):
    styles = []
    for row in table.strip().split("\n")[2:]:
        name, face, size, outline, aa, shadow, spacing, order, lang, leading, italics, top, timing, video, apart = (
            row.split()
        )
        font, italic_font = FACES[face]
        styles.append(Style(name, font, italic_font, int(size), float(outline), aa == "yes",
                            tuple(int(v) for v in shadow.split(",")) if shadow != "-" else (), float(spacing), order,
                            lang, int(leading), float(italics), float(top), timing, video, apart == "yes"))
    return styles


STYLES = parse_styles(STYLE_TABLE)


def colour_orders(antialias, outline, shadow, cut=TABLE_CUT):
    """The orders order_colours gives the colours of every picture of a style. An outline surrounds the ink, so it
    is met first unless its first pixel turns grey; a shadow lies below the text, so it is met after the text's top,
    which may be grey alone, and the fill can then be met before the grey but not always before the shadow. A grey
    outside the outline is met first, as its first pixel can turn grey; a shadow of its own colour is drawn below the
    outline's reach, so it is met after the fill."""
    if cut.grey_outside:
        return ["gof"]
    if cut.own_shadow:
        return ["ofs"]
    if outline:
        return ["ogf", "gof", "ofg"] if antialias else ["of"]
    if shadow:
        return ["fgo"] if antialias else ["fo"]
    return ["gf", "fg"] if antialias else ["f"]


def random_styles(count, seed):
    """count styles drawn from the seed over the ranges the table covers, each named for what it draws."""
    rng = random.Random(f"random styles:{seed}")
    cuts = random.Random(f"random cuts:{seed}")  # Its own stream, so that the rest of each style is drawn as before.
    styles = []
    for number in range(1, count + 1):
        face = rng.choice(sorted(FACES))
        size = rng.randint(16, 40)
        outline = rng.choice([0, 1, 1.5, 2, 2.5, 3, 3.5, 4])  # A disc of radius 0.5 holds no pixel but its centre.
        antialias = rng.random() < 0.5
        shadow = (rng.randint(1, 3), rng.randint(1, 3)) if rng.random() < 0.3 else ()
        grey_from, fill_from = cuts.randrange(32, 113, 16), cuts.randrange(144, 225, 16)
        grey_outside, own_shadow = cuts.random() < 0.5 and antialias and outline > 0, cuts.random() < 0.5
        own_shadow = own_shadow and bool(shadow) and outline > 0 and not antialias  # Where a colour is left for it.
        if own_shadow:
            shadow = (shadow[0], shadow[1] + int(outline))
        cut = Cut(grey_from, fill_from, grey_outside, own_shadow)
        spacing = rng.randint(-15, 20) / 10
        order = rng.choice(colour_orders(antialias, outline, shadow))  # Drawn as before, kept where the cut allows.
        allowed = colour_orders(antialias, outline, shadow, cut)
        order = order if order in allowed else allowed[0]
        language = rng.choice(["en", "fr"])
        leading = rng.randint(-3, 4)
        video = rng.choice(["pal", "ntsc"])
        drawing = f"aa{grey_from}-{fill_from}{'-greyout' if grey_outside else ''}" if antialias else "bw"
        shadowing = ("-shadow-own" if own_shadow else "-shadow") if shadow else ""
        name = (f"{number:02d}-{face.replace('-', '')}-{size}-o{outline:g}-{drawing}{shadowing}-sp{spacing:+g}"
                f"-{order}-{language}-lead{leading:+d}-{video}")
        font, italic_font = FACES[face]
        styles.append(Style(name, font, italic_font, size, outline, antialias, shadow, spacing, order, language,
                            leading, rng.randint(0, 7) / 10, rng.randint(0, 4) / 10, rng.choice(sorted(TIMINGS)),
                            video, False, cut))
    return styles

# Milliseconds: (shortest, longest) display and (shortest, longest) gap before the next subtitle.
TIMINGS = {
    "dialogue": ((1200, 4200), (200, 1600)),
    "rapid": ((500, 1400), (40, 300)),
    "long": ((3500, 7000), (400, 3000)),
}

SUBTITLES_PER_TITLE = 30
SCREEN_WIDTH = 720
SIDE_MARGIN = 40
BOTTOM_MARGIN = 40
TOP_MARGIN = 36

# Subtitle lines; every character exists in Windows-1252. The last ones of each language are in capitals, as signs,
# captions and titles are.
ENGLISH = """Good morning, everyone.
Where were you last night?
I waited until 11:45!
The train was late, again.
"Late?" she said. "How late?"
Yes, really! Ask Jim.
Room 27, on the 3rd floor.
Don't forget: it's Friday.
Who's coming? Max and Quinn.
That'll cost you $40 (or more).
We can't stay here all night.
Let's go home.
Wait... what was that noise?
Just the wind; nothing more.
Kate's 98% sure - maybe 99%.
Quick! Vicky, jump over the box!
The bag weighs 15.5 kg.
Call Oscar at 555-0123, okay?
Thank you. Goodbye!
"Is this the end?" asked Bob.
I'll meet you at the café.
The office is on Fifth Avenue.
Fifty-five minutes, not an hour.
Turn left after the old barn.
Coffee or tea? Both, please.
It's 42 miles to the coast.
We're running out of time.
Fix the tyre - the storm is coming.
Jack's offer: £300, no more.
Write it down; we'll need it.
Who drove? Lizzy or Paul?
Stay here until 9:30 (at least).
My name is Zoë, not Zoe.
He left the keys in the car.
Are you sure about this?
I never said that.
Help me with these boxes.
Everything will be fine.
The password is "swordfish".
Listen to me, Hannah.
She's waiting for you outside.
Put it back where you found it.
Nobody knows the truth.
Open the window, it's hot in here.
Give me five more minutes.
The show starts at 8 o'clock.
I can't find my glasses anywhere.
Ten, nine, eight... go!
What happened to your hand?
Welcome to the jungle.
The price was €120, I think.
Hold on, I'm almost there.
Why would anyone do this?
#1 on the list: buy milk.
Be quiet, they're coming!
It was a dark and stormy night.
Mr & Mrs Smith are here.
Half past two? That's too late.
I'm fine, thanks. And you?
Off we go, then!
WELCOME TO HAWAII
POLICE LINE - DO NOT CROSS
FLIGHT 11 LEAVES AT 11:45
SALE! EVERYTHING $120
YES, I'M SURE. I'LL DO IT!
MISSING: BILLY MILLER, AGE 11
PART II: THE LAST DAY"""

FRENCH = """Bonsoir à tous.
Où étais-tu hier soir ?
J'ai attendu jusqu'à 23 h 45 !
Désolé, le train était en retard.
« En retard ? » dit-elle.
« Deux heures de retard ? »
Oui, vraiment ! Demande à Jim.
Chambre 27, au 3e étage.
À côté de l'ascenseur.
N'oublie pas : c'est vendredi.
Qui vient ? Max et Quentin.
Ça te coûtera 40 € (ou plus).
On ne peut pas rester ici.
Rentrons à la maison.
Attends... c'était quoi, ce bruit ?
Juste le vent, rien de plus.
Rendors-toi, Élise.
Il est sûr à 98 %, peut-être 99 %.
La boîte pèse 15,5 kg.
Noël approche, mon cœur.
Merci. Au revoir !
Bonne chance, garçon !
Où est passé le chat ?
C'est déjà l'été, quelle chaleur.
Il faut être prêt à huit heures.
Je n'y crois pas, c'est fou !
Là-bas, derrière l'église.
Tu as vu ma sœur, Ève ?
Le maïs et les œufs sont frais.
Quelle journée épouvantable...
Ferme la fenêtre, s'il te plaît.
Ne t'inquiète pas, ça ira.
J'ai reçu ta lettre hier.
Voilà, c'est fini.
Ça coûte 12,50 € le kilo.
Ils arrivent ! Cache-toi !
Le théâtre ouvre à 20 h.
Où as-tu mis les clés ?
Écoute-moi bien, Françoise.
Ton frère a téléphoné.
Nous partirons à l'aube.
C'est un garçon très poli.
Il a plu toute la journée.
Tu connais la réponse ?
Même pas en rêve !
Je t'attendrai au café.
Un, deux, trois... partez !
Sa naïveté me fait peur.
L'hôtel est à deux pas d'ici.
Donne-moi cinq minutes.
Qu'est-ce que tu fabriques ?
Bien sûr, Maître.
Les Îles Canaries, en août.
Très bien, à demain.
PIÈCE À CONVICTION
LA RIVIÈRE EST GELÉE
DÉPART À 11 H 45
POLICE JUDICIAIRE
SORTIE DE SECOURS
QU'IL ENTRE, S'IL VOUS PLAÎT !
CHAPITRE III : LE RETOUR"""

TEXTS = {"en": ENGLISH.split("\n"), "fr": FRENCH.split("\n")}


def font_path(relative):
    for folder in FONT_FOLDERS:
        path = os.path.join(folder, relative)
        if os.path.exists(path):
            return path
    sys.exit(f"make-corpus.py: the font {relative} is missing (tools/install-deps.sh --corpus)")


# --- Planning the subtitles: text, italics, position and times -------------------------------------------------


@dataclass
class Run:
    """Characters of one face in a line."""

    text: str
    italic: bool


def italic_runs(line, rng, mode):
    """The line as runs; mode "line" makes it all italic, "word" one of its words (its letters only)."""
    if mode == "line":
        return [Run(line, True)]
    if mode == "word":
        words = [i for i, w in enumerate(line.split(" ")) if sum(c.isalpha() for c in w) >= 3]
        if words:
            chosen = rng.choice(words)
            parts = line.split(" ")
            word = parts[chosen]
            first = next(i for i, c in enumerate(word) if c.isalpha())
            last = max(i for i, c in enumerate(word) if c.isalpha()) + 1
            before = " ".join(parts[:chosen] + [""]) + word[:first]
            after = word[last:] + "".join(" " + p for p in parts[chosen + 1 :])
            runs = [Run(before, False), Run(word[first:last], True), Run(after, False)]
            return [r for r in runs if r.text]
    return [Run(line, False)]


def tagged(runs):
    return "".join(f"<i>{r.text}</i>" if r.italic else r.text for r in runs)


def plan_subtitles(style, rng, fits):
    """(start_ms, end_ms, position, [runs of each line]) for every subtitle of the title."""
    (shortest, longest), (least_gap, most_gap) = TIMINGS[style.timing]
    pool = TEXTS[style.language]
    subtitles = []
    time = 1000 + rng.randrange(0, 500, 10)
    while len(subtitles) < SUBTITLES_PER_TITLE:
        count = 2 if rng.random() < 0.45 else 1
        lines = rng.sample(pool, count)
        mode = None
        if rng.random() < style.italics:
            mode = rng.choice(["line", "word"])
        italic_line = rng.randrange(count)
        runs = [italic_runs(line, rng, mode if i == italic_line else None) for i, line in enumerate(lines)]
        if not all(fits(line_runs) for line_runs in runs):
            continue
        duration = rng.randrange(shortest, longest, 10)
        position = "top" if rng.random() < style.top else "bottom"
        subtitles.append((time, time + duration, position, runs))
        time += duration + rng.randrange(least_gap, most_gap, 10)
    return subtitles


# --- Drawing a subtitle ---------------------------------------------------------------------------------------------


@dataclass
class Glyph:
    text: str
    italic: bool
    line: int
    box: tuple = None  # x, y, width, height of its text pixels on the screen.


class Faces:
    def __init__(self, style):
        self.upright = ImageFont.truetype(font_path(style.font), style.size, layout_engine=ImageFont.Layout.BASIC)
        self.slanted = style.italic_font is None
        self.italic = (self.upright if self.slanted else
                       ImageFont.truetype(font_path(style.italic_font), style.size, layout_engine=ImageFont.Layout.BASIC))
        if self.slanted:
            self.fine = ImageFont.truetype(font_path(style.font), style.size * FINE,
                                           layout_engine=ImageFont.Layout.BASIC)
        self.style = style
        for face in {self.upright, self.italic}:
            missing = "".join(c for c in sorted(set("".join(TEXTS[style.language])) - {" "}) if not draws(face, c))
            if missing:
                sys.exit(f"make-corpus.py: {style.name}: the face {face.getname()} lacks {missing}")

    def face(self, italic):
        return self.italic if italic else self.upright

    def draw(self, character, italic, x, baseline, screen):
        """The character's coverage on the screen, 0..255, its advance starting at x on the baseline."""
        if italic and self.slanted:
            fine = Image.new("L", (screen[0] * FINE, screen[1] * FINE))
            ImageDraw.Draw(fine).text((x * FINE, baseline * FINE), character, font=self.fine, fill=255, anchor="ls")
            slant = (1, SLANT, -SLANT * baseline * FINE, 0, 1, 0)
            return np.asarray(fine.transform(fine.size, Image.Transform.AFFINE, slant, Image.Resampling.BILINEAR)
                              .reduce(FINE))
        layer = Image.new("L", screen)
        draw = ImageDraw.Draw(layer)
        draw.fontmode = "L" if self.style.antialias else "1"
        draw.text((x, baseline), character, font=self.face(italic), fill=255, anchor="ls")
        return np.asarray(layer)

    def line_width(self, runs):
        """Advance of the whole line, letter spacing included."""
        characters = [(c, r.italic) for r in runs for c in r.text]
        width = sum(self.face(i).getlength(c) for c, i in characters)
        return width + self.style.spacing * (len(characters) - 1)

    def fits(self, runs):
        return self.line_width(runs) + 2 * (self.style.outline + 2) <= SCREEN_WIDTH - 2 * SIDE_MARGIN


def draws(face, character):
    """Whether the face has a glyph of its own for the character, not the box of the characters it lacks."""
    mask, lacking = face.getmask(character), face.getmask("\ufffe")
    return mask.size[0] * mask.size[1] > 0 and (mask.size, bytes(mask)) != (lacking.size, bytes(lacking))


def disc_offsets(radius):
    r = int(np.floor(radius))
    return [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= radius * radius + 1e-9]


def grow(mask, offsets):
    grown = np.zeros_like(mask)
    height, width = mask.shape
    for dx, dy in offsets:
        grown[max(dy, 0) : height + min(dy, 0), max(dx, 0) : width + min(dx, 0)] |= mask[
            max(-dy, 0) : height - max(dy, 0), max(-dx, 0) : width - max(dx, 0)
        ]
    return grown


# Role numbers in the drawn picture.
BACKGROUND, FILL, GREY, OUTLINE, SHADOW = 0, 1, 2, 3, 4
ROLE_OF_LETTER = {"f": FILL, "g": GREY, "o": OUTLINE, "s": SHADOW}
ROLE_COLOURS = {BACKGROUND: (0, 0, 0, 0), FILL: (255, 255, 255, 255), GREY: (128, 128, 128, 255), OUTLINE: (0, 0, 0, 255),
                SHADOW: (64, 64, 64, 255)}


def draw_subtitle(style, faces, runs_of_lines, position, screen_height):
    """The picture's roles (screen_height x 720), the owner of every text pixel (glyph number from 1, 0 for none)
    and the glyphs."""
    ascent, descent = faces.upright.getmetrics()
    pitch = ascent + descent + style.leading
    margin = int(np.ceil(style.outline)) + 1
    if position == "top":
        first_baseline = TOP_MARGIN + margin + ascent
    else:
        last_baseline = screen_height - BOTTOM_MARGIN - margin - descent
        first_baseline = last_baseline - pitch * (len(runs_of_lines) - 1)
    coverage = np.zeros((screen_height, SCREEN_WIDTH), np.uint8)
    owner = np.zeros((screen_height, SCREEN_WIDTH), np.uint16)
    glyphs = []
    for number, runs in enumerate(runs_of_lines):
        baseline = first_baseline + number * pitch
        x = (SCREEN_WIDTH - faces.line_width(runs)) / 2
        for run in runs:
            face = faces.face(run.italic)
            for character in run.text:
                if not character.isspace():
                    glyphs.append(Glyph(character, run.italic, number + 1))
                    drawn = faces.draw(character, run.italic, x, baseline, (SCREEN_WIDTH, screen_height))
                    stronger = drawn > coverage
                    owner[stronger] = len(glyphs)
                    coverage = np.maximum(coverage, drawn)
                x += face.getlength(character) + style.spacing
    cut = style.cut or TABLE_CUT
    if not style.antialias:
        text_from = 128
    else:
        text_from = cut.fill_from if cut.grey_outside else cut.grey_from
    for number in range(1, len(glyphs) + 1):
        # A glyph too faint for the text's colours keeps its strongest pixels, as a renderer never drops a mark.
        own = owner == number
        strongest = coverage[own].max(initial=0)
        if 0 < strongest < text_from:
            coverage[own & (coverage == strongest)] = 255
    roles = np.full(coverage.shape, BACKGROUND, np.uint8)
    text = coverage >= text_from
    if style.antialias:
        roles[coverage >= cut.grey_from] = GREY
        roles[coverage >= cut.fill_from] = FILL
    else:
        roles[text] = FILL
    around = text
    if style.outline > 0:
        disc = disc_offsets(style.outline)
        if cut.grey_outside:
            around = grow(coverage >= cut.grey_from, disc)
            roles[around & ~text] = GREY
        outline = grow(text, disc) & ~text
        roles[outline] = OUTLINE
        around = around | outline
    if style.shadow:
        shadow = grow(around, [style.shadow]) & ~around
        roles[shadow] = SHADOW if cut.own_shadow else OUTLINE
    owner[~text] = 0
    for number, glyph in enumerate(glyphs, 1):
        ys, xs = np.nonzero(owner == number)
        if len(xs) == 0:
            raise RuntimeError(f"{style.name}: the glyph {glyph.text!r} draws nothing")
        glyph.box = (int(xs.min()), int(ys.min()), int(xs.max() - xs.min() + 1), int(ys.max() - ys.min() + 1))
    return roles, owner, glyphs


def first_met(flat):
    """The roles in the order spumux meets them, row by row."""
    roles, first = np.unique(flat, return_index=True)
    return [int(r) for _, r in sorted(zip(first, roles)) if r != BACKGROUND]


def order_colours(roles, order, name):
    """spumux numbers a picture's colours in the order it meets them, row by row. Where the style's colours would
    come in another order, the first pixel met of the colour out of turn takes the colour due: it lies on the top
    edge of the ink, and only turns grey, or from grey to fill. Returns the code of every role."""
    wanted = [ROLE_OF_LETTER[letter] for letter in order]
    flat = roles.reshape(-1)
    for _ in wanted:
        met = first_met(flat)
        if met == wanted:
            break
        turn = next(k for k, role in enumerate(met) if k >= len(wanted) or role != wanted[k])
        if turn >= len(wanted) or not (wanted[turn] == GREY or (wanted[turn], met[turn]) == (FILL, GREY)):
            raise RuntimeError(f"{name}: its colours come as {met}, which cannot be put in the order {order}")
        flat[np.argmax(flat == met[turn])] = wanted[turn]
    if first_met(flat) != wanted:
        raise RuntimeError(f"{name}: its colours come as {first_met(flat)}, not in the order {order}")
    return {BACKGROUND: 0} | {role: code for code, role in enumerate(wanted, 1)}


# --- Writing the title ----------------------------------------------------------------------------------------------


def quietly(command, work, **kwargs):
    with open(os.path.join(work, "tool.log"), "w+b") as log:
        if subprocess.run(command, stderr=log, stdout=kwargs.pop("stdout", log), check=False, **kwargs).returncode:
            log.seek(0)
            sys.stderr.write(log.read().decode(errors="replace"))
            sys.exit(f"make-corpus.py: {command[0]} failed")


def make_video(video, seconds, work):
    """A DVD-ready MPEG-2 program stream of colour bars and a tone, made once per format and length."""
    path = os.path.join(work, f"video-{video}-{seconds}.mpg")
    if not os.path.exists(path):
        size, rate = ("720x576", 25) if video == "pal" else ("720x480", "30000/1001")
        quietly(
            ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
             "-f", "lavfi", "-i", f"smptebars=size={size}:rate={rate}:duration={seconds}",
             "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=48000:duration={seconds}",
             "-target", f"{video}-dvd", "-aspect", "4:3", "-b:v", "200k", "-threads", "1", "-acodec", "ac3",
             "-b:a", "64k", "-ac", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
             path],
            work,
        )
    return path


def spumux_time(ms):
    return f"{ms // 3600000:02d}:{ms // 60000 % 60:02d}:{ms // 1000 % 60:02d}.{ms % 1000 // 10:02d}"


def display_area(roles):
    """The box around the ink as spumux makes it: starting on even columns and rows, even in width and height."""
    ys, xs = np.nonzero(roles)
    left, top = int(xs.min()) & ~1, int(ys.min()) & ~1
    return left, top, (int(xs.max()) + 2 & ~1) - left, (int(ys.max()) + 2 & ~1) - top


def write_pgm(path, values):
    """16-bit binary PGM, big-endian as the format wants."""
    height, width = values.shape
    with open(path, "wb") as file:
        file.write(f"P5\n{width} {height}\n65535\n".encode())
        file.write(values.astype(">u2").tobytes())


def make_title(style, seed, folder, work):
    rng = random.Random(f"{seed}:{style.name}")
    faces = Faces(style)
    screen_height = 576 if style.video == "pal" else 480
    subtitles = plan_subtitles(style, rng, faces.fits)
    pictures = os.path.join(folder, "pictures")
    os.makedirs(pictures, exist_ok=True)
    labels = [
        "# labels\t1",
        "style\t" + "\t".join(f"{key}={value}" for key, value in style_fields(style)),
    ]
    truth = []
    spus = []
    areas = []
    for number, (start, end, position, runs_of_lines) in enumerate(subtitles, 1):
        roles, owner, glyphs = draw_subtitle(style, faces, runs_of_lines, position, screen_height)
        codes = order_colours(roles, style.order, style.name)
        png = os.path.join(pictures, f"{number:04d}.png")
        colours = np.array([ROLE_COLOURS[role] for role in range(len(ROLE_COLOURS))], np.uint8)
        Image.fromarray(colours[roles], "RGBA").save(png)
        x, y, width, height = display_area(roles)
        code_of_role = np.array([codes.get(role, 0) for role in range(len(ROLE_COLOURS))], np.uint16)
        area = (slice(y, y + height), slice(x, x + width))
        write_pgm(os.path.join(pictures, f"{number:04d}.pgm"), code_of_role[roles[area]] + 4 * owner[area])
        areas.append((x, y, width, height, code_of_role[roles[area]].astype(np.uint8)))
        labels.append(f"sub\t{number}\t{start}\t{end}\t{x}\t{y}\t{width}\t{height}\t{position}\t{codes[FILL]}"
                      f"\tpictures/{number:04d}.pgm")
        for line, runs in enumerate(runs_of_lines, 1):
            labels.append(f"line\t{number}\t{line}\t{tagged(runs)}")
        for index, glyph in enumerate(glyphs, 1):
            gx, gy, gw, gh = glyph.box
            labels.append(f"glyph\t{number}\t{glyph.line}\t{index}\t{gx}\t{gy}\t{gw}\t{gh}\t{int(glyph.italic)}"
                          f"\t{glyph.text}")
        truth.append(f"{start}\t{end}\t" + "|".join("".join(r.text for r in runs) for runs in runs_of_lines))
        spus.append(f'    <spu start="{spumux_time(start)}" end="{spumux_time(end)}" image="{png}"/>')
    with open(os.path.join(folder, "labels.tsv"), "w", encoding="utf-8") as file:
        file.write("\n".join(labels) + "\n")
    with open(os.path.join(folder, "truth.tsv"), "w", encoding="utf-8") as file:
        file.write("\n".join(truth) + "\n")

    seconds = subtitles[-1][1] // 1000 + 3
    video = make_video(style.video, seconds, work)
    xml = os.path.join(work, "spumux.xml")
    with open(xml, "w", encoding="utf-8") as file:
        file.write(f'<subpictures format="{style.video.upper()}">\n  <stream>\n' + "\n".join(spus)
                   + "\n  </stream>\n</subpictures>\n")
    muxed = os.path.join(work, "muxed.mpg")
    with open(video, "rb") as source, open(muxed, "wb") as target:
        quietly(["spumux", "-s", "0", xml], work, stdin=source, stdout=target)
    author(style, muxed, folder, work)
    return areas


def author(style, muxed, folder, work):
    dvd = os.path.join(work, "dvd")
    shutil.rmtree(dvd, ignore_errors=True)
    xml = os.path.join(work, "dvdauthor.xml")
    with open(xml, "w", encoding="utf-8") as file:
        file.write(
            f'<dvdauthor dest="{dvd}">\n  <vmgm/>\n  <titleset>\n    <titles>\n'
            f'      <video format="{style.video}" aspect="4:3"/>\n      <audio lang="en"/>\n'
            f'      <subpicture lang="{style.language}"/>\n'
            f'      <pgc>\n        <vob file="{muxed}" chapters="0"/>\n      </pgc>\n'
            "    </titles>\n  </titleset>\n</dvdauthor>\n"
        )
    quietly(["dvdauthor", "-x", xml], work, env=os.environ | {"VIDEO_FORMAT": style.video.upper()})
    target = os.path.join(folder, "VIDEO_TS")
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(os.path.join(dvd, "VIDEO_TS"), target)


def style_fields(style):
    cut = [] if style.cut is None else [
        ("grey_from", style.cut.grey_from), ("fill_from", style.cut.fill_from),
        ("grey_outside", int(style.cut.grey_outside)), ("own_shadow", int(style.cut.own_shadow)),
    ]
    return [
        ("name", style.name), ("font", style.font), ("italic_font", style.italic_font or "slanted"), ("size", style.size),
        ("outline", style.outline), ("antialias", int(style.antialias)),
        ("shadow", ",".join(map(str, style.shadow)) or "none"), ("spacing", style.spacing),
        ("fill_code", style.order.index("f") + 1), ("order", style.order), ("language", style.language),
        ("leading", style.leading), ("italics", style.italics), ("top", style.top), ("timing", style.timing),
        ("video", style.video), ("kept_apart", int(style.kept_apart)),
    ] + cut


def check_decoded(pelkin_cli, folder, areas, work):
    """Every subpicture pelkin-cli decodes equals the picture it was made from, code for code."""
    exported = os.path.join(work, "decoded")
    shutil.rmtree(exported, ignore_errors=True)
    os.makedirs(exported)
    vobs = sorted(os.path.join(folder, "VIDEO_TS", f) for f in os.listdir(os.path.join(folder, "VIDEO_TS"))
                  if f.startswith("VTS_01_") and f.endswith(".VOB") and f != "VTS_01_0.VOB")
    quietly([pelkin_cli, "export", "--bmp", os.path.join(exported, "s"), "--", *vobs], work)
    names = sorted(os.listdir(exported))
    if len(names) != len(areas):
        sys.exit(f"make-corpus.py: {folder}: {len(names)} subpictures decoded, {len(areas)} made")
    code_of_index = np.zeros(16, np.uint8)
    code_of_index[[0, 7, 8, 15]] = [0, 1, 2, 3]
    for number, (name, (_, _, width, height, codes)) in enumerate(zip(names, areas), 1):
        decoded = code_of_index[np.asarray(Image.open(os.path.join(exported, name)))]
        if decoded.shape != codes.shape or not np.array_equal(decoded, codes):
            sys.exit(f"make-corpus.py: {folder}: subpicture {number} decodes as {decoded.shape[1]} x "
                     f"{decoded.shape[0]}, unlike the {width} x {height} picture it was made from")


README = """Labelled DVD subtitle corpus made by tools/make-corpus.py (seed {seed}{drawn}).

One folder per style, each a DVD title (VIDEO_TS/VTS_01_1.VOB, subpicture stream 0x20) with its labels.
styles.tsv lists the styles' settings, one per line. Times are milliseconds from the first video frame, exactly
as given to spumux (which keeps hundredths). All text files are UTF-8 with LF line ends; every character of the
text exists in Windows-1252.

STYLE/truth.tsv: one line per subtitle: start_ms TAB end_ms TAB the lines joined by '|', plain text.

STYLE/labels.tsv: tab-separated records; lines starting with '#' are comments.
  style  key=value ...                the style's settings (as in styles.tsv)
  sub    N START_MS END_MS X Y W H POSITION FILL_CODE PICTURE
         subtitle N (from 1, in display order): its display area on the screen (X, Y, width W, height H, as
         spumux crops it to the ink), "top" or "bottom", the pixel code (1..3) of the letters' fill, and the
         labelled picture of that area
  line   N L TEXT                     line L (from 1, top to bottom) of subtitle N; italic runs in <i>...</i>
  glyph  N L K X Y W H ITALIC TEXT    glyph K (from 1, numbered across the whole subtitle, in reading order) of
         line L: the box of its text pixels (fill and anti-alias grey) in screen coordinates, 1 when drawn in
         the italic face, and the character it is (never a space)

STYLE/pictures/NNNN.pgm: subtitle N's display area as a 16-bit binary PGM; each value is
  code + 4 x K: the pixel code 0..3 exactly as decoded from the VOB, and K the glyph that owns the pixel (0 for
  background, outline and shadow). STYLE/pictures/NNNN.png is the picture given to spumux.

The pixel codes follow the style's "order": its colours f (fill), g (anti-alias grey), o (outline and shadow) get
the codes 1, 2, 3 in that order; code 0 is the transparent background.
{cuts}"""

CUTS = """
A style drawn at random also records how its anti-aliasing is cut: grey_from and fill_from, the least coverage
(of 255) that takes the grey and the fill; grey_outside=1 where the outline is grown from the fill alone, so that
the grey lies outside it and a glyph's box holds its fill only; own_shadow=1 where the shadow has a colour of its
own, s in the order.
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--held-out", action="store_true", help="make the styles kept apart, and only them")
    parser.add_argument("--styles", help="comma-separated style names to make")
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--random", type=int, metavar="N", help="make N styles drawn from the seed, not the table's")
    parser.add_argument("--pelkin-cli", help="the pelkin-cli that checks the decoded pictures (default: build/)")
    parser.add_argument("--no-check", action="store_true", help="skip comparing the decoded pictures")
    arguments = parser.parse_args()

    if arguments.random is not None and arguments.held_out:
        sys.exit("make-corpus.py: --random makes its own styles; none of them is kept apart")
    table = STYLES if arguments.random is None else random_styles(arguments.random, arguments.seed)
    styles = [s for s in table if s.kept_apart == arguments.held_out]
    if arguments.styles:
        wanted = arguments.styles.split(",")
        unknown = set(wanted) - {s.name for s in table}
        if unknown:
            sys.exit(f"make-corpus.py: unknown style {', '.join(sorted(unknown))}")
        styles = [s for s in table if s.name in wanted]
    for tool in ("ffmpeg", "spumux", "dvdauthor"):
        if shutil.which(tool) is None:
            sys.exit(f"make-corpus.py: {tool} is missing (tools/install-deps.sh --corpus)")
    pelkin_cli = None
    if not arguments.no_check:
        repository = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        pelkin_cli = arguments.pelkin_cli or os.path.join(repository, "build", "pelkin-cli")
        if not os.access(pelkin_cli, os.X_OK):
            sys.exit(f"make-corpus.py: {pelkin_cli} is missing: build it, give --pelkin-cli or --no-check")

    output = os.path.abspath(arguments.output)
    os.makedirs(output, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for style in styles:
            folder = os.path.join(output, style.name)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            areas = make_title(style, arguments.seed, folder, work)
            if pelkin_cli:
                check_decoded(pelkin_cli, folder, areas, work)
            print(f"Made {folder}")
    with open(os.path.join(output, "styles.tsv"), "w", encoding="utf-8") as file:
        file.write("\t".join(key for key, _ in style_fields(styles[0] if styles else STYLES[0])) + "\n")
        for style in styles:
            file.write("\t".join(str(value) for _, value in style_fields(style)) + "\n")
    with open(os.path.join(output, "README.txt"), "w", encoding="utf-8") as file:
        drawn = "" if arguments.random is None else f", {arguments.random} styles drawn at random"
        file.write(README.format(seed=arguments.seed, drawn=drawn, cuts="" if arguments.random is None else CUTS))


if __name__ == "__main__":
    main()
