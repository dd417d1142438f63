#!/usr/bin/env python3
"""Reads what pelkin-cli rip --unknowns U --review R wrote, with Python's csv and html.parser and ImageMagick's
identify, checks that the files agree with one another, and prints what it counted on one line."""
import base64
import csv
import html.parser
import pathlib
import subprocess
import sys

unknowns, review = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])


def fail(why):
    sys.exit("read-rip-folders: " + why)


def table(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f, delimiter="\t"))


def identify(path):
    return subprocess.run(["identify", "-format", "%m %w %h", str(path)], check=True, capture_output=True,
                          text=True).stdout


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.images, self.elements = [], {}

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        for name in (attrs.get("class") or "").split():
            self.elements[name] = self.elements.get(name, 0) + 1
        if tag == "img":
            self.images.append(attrs["src"])


def page(path):
    p = Page()
    p.feed(path.read_text(encoding="utf-8"))
    return p


def embedded(src):
    prefix = "data:image/png;base64,"
    if not src.startswith(prefix):
        fail("an image that is not carried in the page: " + src[:40])
    return base64.b64decode(src[len(prefix):], validate=True)


classes = table(unknowns / "unknowns.tsv")
occurrences = table(unknowns / "occurrences.tsv")
counts = [int(row["occurrences"]) for row in classes]
if counts != sorted(counts, reverse=True):
    fail("classes are not the most frequent first")
if sum(counts) != len(occurrences):
    fail("the classes count %d occurrences, occurrences.tsv has %d" % (sum(counts), len(occurrences)))
for row in classes:
    if row["text"] != "":
        fail("a text column that is not empty")
    mine = [o for o in occurrences if o["class"] == row["class"]]
    first = {k: mine[0][k] for k in ("subpicture", "start", "line", "box", "x", "y", "width", "height")}
    if len(mine) != int(row["occurrences"]) or any(row[k] != v for k, v in first.items()):
        fail("class %s does not agree with its occurrences" % row["class"])
    if identify(unknowns / row["picture"]) != "PNG 300 100":
        fail(row["picture"] + " is not a 300 x 100 PNG")
index = page(unknowns / "index.html")
pictures = [(unknowns / row["picture"]).read_bytes() for row in classes]
if [embedded(src) for src in index.images] != pictures:
    fail("index.html does not show the class pictures in the table's order")

shown = page(review / "index.html")
subs = sorted(review.glob("sub-*.png"))
if shown.elements.get("sub", 0) != len(subs) or len(shown.images) != len(subs):
    fail("%d subpictures on the review page, %d pictures" % (shown.elements.get("sub", 0), len(subs)))
for path, src in zip(subs, shown.images):
    if not identify(path).startswith("PNG ") or embedded(src) != path.read_bytes():
        fail(path.name + " is not the picture the page shows")
print("classes %d occurrences %d subpictures %d flagged %d" % (
    len(classes), len(occurrences), len(subs), shown.elements.get("unknown", 0)))
