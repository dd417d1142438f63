/*
 * Checks how italic tags are placed around recognised pieces of text and how a tagged line is
 * turned back into plain text. Lines are drawn in a shorthand that a helper expands into pieces,
 * and the tagged result is compared as a whole string. The second half goes the other way: one
 * tagged line is stripped in full, stripped of one kind of tag, or mapped to the positions of its
 * visible characters, and these views must agree with each other.
 */
#include "document/TextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelkin {
namespace {

// A line of pieces written as text: each character is a piece, and a character after '/' is italic.
std::vector<TextPiece> Pieces(std::string_view drawn)
{
    // A slash must be followed by a character, since the loop steps past it and reads the next
    // one. A space can be italic too, as in "/s/ ok".
    std::vector<TextPiece> pieces;
    for (std::size_t at = 0; at < drawn.size(); ++at) {
        const bool italic = drawn[at] == '/';
        if (italic)
            ++at;
        pieces.push_back({std::string(1, drawn[at]), italic});
    }
    return pieces;
}

TEST(MarkItalicRuns, TagsWholeWordsAndKeepsWhatStandsBetweenTwoItalicWordsInside)
{
    struct Case {
        const char* Drawn;
        const char* Line;
    };
    // In "/n/ever" two letters of five are italic (n and e), so the word is plain; "/n/e/ver" has
    // three of five and is tagged whole. Punctuation at the edge of a run stays outside the tags
    // unless the whole line is italic: compare "/(/o/h/) yes" with "/(/o/h/) /y/e/s".
    const Case cases[] = {
        {"plain text", "plain text"},
        {"/W/h/o/? /M/e/.", "<i>Who? Me.</i>"},
        {"I said /n/e/v/e/r.", "I said <i>never</i>."},
        {"I said /n/e/v/e/r, ok", "I said <i>never</i>, ok"},
        {"I said /n/e/v/e/r/, /n/o/w", "I said <i>never, now</i>"},
        {"/(/o/h/) yes", "(<i>oh</i>) yes"},
        {"/(/o/h/) /y/e/s", "<i>(oh) yes</i>"},
        {"/o/n/e two /t/h/r/e/e", "<i>one</i> two <i>three</i>"},
        // A word goes by most of its letters: one glyph read from the other style does not split it.
        {"/n/ever", "never"},
        {"/n/e/ver", "<i>never</i>"},
        {"/n/e/v/e/r/s/ ok", "<i>nevers</i> ok"},
        {"/o/n/e, - /t/w/o", "<i>one, - two</i>"},
        {"/o/n/e - two", "<i>one</i> - two"},
        {"- /W/h/o/?", "<i>- Who?</i>"},
        {"-- ...", "-- ..."},
        {"/-/- /./.", "<i>-- ..</i>"},
        {"/d/o/n/'/t /s/t/o/p", "<i>don't stop</i>"},
        {"/\xE9/t/\xE9 12", "<i>\xE9t\xE9</i> 12"}, // Windows-1252 letters.
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Drawn);
        EXPECT_EQ(MarkItalicRuns(Pieces(c.Drawn)), c.Line);
    }
}

TEST(MarkItalicRuns, PiecesWithoutTextAreNotThere)
{
    // The empty italic pieces at the start and between the spaces must not open a tag, and both
    // spaces must survive.
    const std::vector<TextPiece> pieces
        = {{"", true}, {"a", false}, {" ", false}, {"", true}, {" ", false}, {"b", true}, {"", true}};
    EXPECT_EQ(MarkItalicRuns(pieces), "a  <i>b</i>");
    EXPECT_EQ(MarkItalicRuns(std::vector<TextPiece> {{"", true}, {"", true}}), "");
}

TEST(TextMarkup, TheTextIsWhatIsLeftOfTheLineWithoutItsTags)
{
    struct Case {
        const char* Line;
        const char* Text;
        const char* WithoutItalics;
        const char* WithoutPosition;
    };
    // A position tag counts at the start of the line; the {\an2} further in stays as text, as do
    // capital <I> and the unclosed "<i".
    const Case cases[] = {
        {"{\\an8}<i>Who?</i> Me", "Who? Me", "{\\an8}Who? Me", "<i>Who?</i> Me"},
        {"a <i>b</i> <i>c</i>", "a b c", "a b c", "a <i>b</i> <i>c</i>"},
        // Only the tags the format carries are markup; all else is text.
        {"<b>x</b> <I>y</I> {\\an2}<i", "<b>x</b> <I>y</I> {\\an2}<i", "<b>x</b> <I>y</I> {\\an2}<i",
            "<b>x</b> <I>y</I> {\\an2}<i"},
        {"<i></i>", "", "", "<i></i>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(WithoutMarkup(c.Line), c.Text);
        // The first flag keeps the italic tags, the second the position tag; with both set the
        // line comes back unchanged.
        EXPECT_EQ(LineAsWritten(c.Line, false, true), c.WithoutItalics);
        EXPECT_EQ(LineAsWritten(c.Line, true, false), c.WithoutPosition);
        EXPECT_EQ(LineAsWritten(c.Line, true, true), c.Line);
        // Collecting the characters at the reported positions must give the same text as stripping
        // the tags, so the two functions cannot drift apart.
        std::string text;
        for (const std::size_t at : TextPositions(c.Line))
            text += c.Line[at];
        EXPECT_EQ(text, c.Text);
    }
}

} // namespace
} // namespace pelkin
