/*
 * Builds a searchable HTML page from the units a run kept. Each recognised unit is decoded again
 * into the state's shared picture and sequences, cropped, coloured and encoded as PNG; the same
 * bytes go to a picture file and, embedded, into the unit's card. The cards carry the classes and
 * the data-text attribute that the page's script filters on. The page itself is written after the
 * last picture.
 */
#include "extraction/ReviewFolder.h"

#include "core/AtomicFile.h"
#include "core/HtmlPage.h"
#include "core/PngFile.h"
#include "extraction/Dispatch.h"
#include "imaging/SubPictureDecoder.h"
#include "imaging/SubPictureExport.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

namespace pelkin {

namespace {

constexpr std::string_view ReviewStyle = R"(.tools { display: flex; gap: 1rem; align-items: center; margin: .8rem 0; }
.tools input[type=search] { flex: 1; max-width: 24rem; padding: .3rem .5rem; font: inherit; color: inherit;
  background: var(--card); border: 1px solid var(--line); border-radius: .3rem; }
.sub { display: grid; grid-template-columns: minmax(0, 1fr) minmax(12rem, 1fr); gap: .8rem; align-items: center;
  margin-bottom: .6rem; }
.sub.unknown { border-color: var(--flag); }
.sub .text { white-space: pre-wrap; font-size: 1.05rem; }
.sub .none { color: var(--muted); font-style: italic; }
.sub[hidden] { display: none; }
)";

// Depends on the markup built below: the ids of the search tools, the classes sub and unknown, and
// data-text. The hash is read before the first filter call, so a link's filter already applies
// when the page opens.
constexpr std::string_view ReviewScript = R"(const search = document.getElementById('search');
const only = document.getElementById('only-unknown');
const shown = document.getElementById('shown');
function filter() {
  const words = search.value.trim().toLowerCase();
  let count = 0;
  for (const sub of document.querySelectorAll('.sub')) {
    const hide = (only.checked && !sub.classList.contains('unknown'))
      || (words !== '' && !sub.dataset.text.toLowerCase().includes(words));
    sub.hidden = hide;
    if (!hide) count++;
  }
  shown.textContent = count + ' shown';
}
// A link may carry the filter: index.html#q=word&unknown.
const asked = new URLSearchParams(location.hash.slice(1));
search.value = asked.get('q') || '';
only.checked = asked.has('unknown');
search.addEventListener('input', filter);
only.addEventListener('change', filter);
filter();
)";

// Reads the delay from FirstSequence, so the unit must be the one decoded last. The text goes in
// twice, escaped both times: in data-text for the search and in the visible block.
std::string SubPictureCard(const PelkinState& state, const KeptUnit& unit, bool flagged, const std::string& png)
{
    std::string text;
    // Used when the unit has no entry in the list: its own time plus the display delay, with no
    // end time.
    std::string times = TimeCodeToText(AddTimeCodes(unit.Time, MsToTimeCode(state.FirstSequence.DelayMs)));
    // Once the list has been replaced, its entries are another file's.
    if (unit.Subtitle != 0 && KeptRunInList(state) && unit.Subtitle <= state.Document.List.Count()) {
        // Entry numbers start at 1 and 0 means none: with 5 entries, 5 is still looked up, while 6
        // keeps the time above and an empty text.
        const Subtitle& subtitle = state.Document.List.Entry(unit.Subtitle);
        times = TimeCodeToText(subtitle.Start) + " → " + TimeCodeToText(subtitle.End);
        for (const std::string_view line : subtitle.Lines)
            text.append(text.empty() ? "" : "\n").append(line);
    }
    const std::string number = std::to_string(unit.SubPicture);
    std::string card = std::string("<article class=\"card sub") + (flagged ? " unknown" : "") + "\" id=\"sub-" + number
        + "\" data-text=\"" + HtmlText(text) + "\">\n<img alt=\"subpicture " + number + "\" src=\"" + PngDataUri(png)
        + "\">\n<div><div class=\"where\">#" + number + " · " + times
        + (flagged ? " <span class=\"flag\">unknown glyphs</span>" : "") + "</div>\n";
    card
        += text.empty() ? "<div class=\"text none\">no text</div>" : "<div class=\"text\">" + HtmlText(text) + "</div>";
    return card + "</div>\n</article>\n";
}

} // namespace

std::string SubPicturePictureName(int32_t subPicture)
{
    // The longest int32_t takes 11 characters, so a name needs at most 20 bytes with its end;
    // numbers over six digits are not cut.
    char name[32];
    std::snprintf(name, sizeof name, "sub-%06d.png", static_cast<int>(subPicture));
    return name;
}

void WriteReviewFolder(PelkinState& state, const std::filesystem::path& folder)
{
    MakeFolder(folder);
    WriteReviewPage(state, folder / ReviewPageName);
}

void WriteReviewPage(PelkinState& state, const std::filesystem::path& page)
{
    const std::filesystem::path folder = page.parent_path();
    // A set, since one subpicture can have several unknown glyphs: three in number 7 and one in
    // number 9 count as 2 subpictures.
    std::set<int32_t> flagged;
    for (const UnknownOccurrence& o : state.Unknowns.Occurrences)
        flagged.insert(o.SubPicture);
    // Must use the same condition as the loop below, or the summary would not match the number of
    // cards.
    const auto recognised = std::count_if(
        state.Kept.Units.begin(), state.Kept.Units.end(), [](const KeptUnit& unit) { return unit.Recognised; });
    // One string for the whole body: the pictures it carries make it some 15 KiB a subpicture.
    std::string body = "<h1>Review</h1>\n<p class=\"summary\">" + std::to_string(recognised) + " subpictures, "
        + std::to_string(flagged.size())
        + " with unknown glyphs.</p>\n<div class=\"tools\"><input type=\"search\" id=\"search\" placeholder=\"Search "
          "the text\" aria-label=\"Search the text\"><label><input type=\"checkbox\" id=\"only-unknown\"> only with "
          "unknown glyphs</label><span id=\"shown\" class=\"where\"></span></div>\n";
    for (const KeptUnit& unit : state.Kept.Units) {
        if (!unit.Recognised)
            continue;
        // Overwrites CurrentPicture and both sequences for each unit; the steps below and
        // SubPictureCard work on these results.
        DecodeSubPicture(unit.Data, unit.Data.size(), state.CurrentPicture, state.FirstSequence, state.SecondSequence);
        CropToText(state.CurrentPicture, state.TextColor.TextColor);
        // Comes after the crop, which goes by the run's text colour and so needs the picture
        // before it is repainted.
        if (const std::optional<DiscColours> disc = DiscColoursOf(state.DiscPalette, state.FirstSequence))
            PaintInDiscColours(state.CurrentPicture, *disc);
        const std::string png = PngFileBytes(state.CurrentPicture);
        WriteFileAtomically(folder / SubPicturePictureName(unit.SubPicture), png);
        body += SubPictureCard(state, unit, flagged.contains(unit.SubPicture), png);
    }
    // Comes last: when a picture cannot be written, the exception leaves an earlier page as it
    // was.
    WriteFileAtomically(page, HtmlPage("Review", ReviewStyle, std::move(body), ReviewScript));
}

} // namespace pelkin
