/*
 * Parses VobSub index texts and checks the size, palette, streams and pack times they give, or the
 * exact message when a line is refused. ParseVobSubIndex works on text and is told the size of the
 * .sub, which bounds the file positions; ReadVobSubIndex finds the .sub beside the index, passes
 * both on and puts the index's name before a fault. File positions are hexadecimal bytes and
 * become pack numbers by division by 2048.
 */
#include "extraction/VobSubIndex.h"

#include "core/AtomicFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pelkin {
namespace {

// The delay stands between two timestamps of one stream, and a second stream follows it, so the
// sample shows both where a delay begins and where it ends.
constexpr char Index[] = "# VobSub index file, v7 (do not modify this line!)\r\n"
                         "size: 720x480\r\n"
                         "palette: 000000, ffffff, 808080, 0000ff, 000000, 000000, 000000, 000000, 000000, 000000, "
                         "000000, 000000, 000000, 000000, 000000, 00ff00\r\n"
                         "langidx: 1\r\n"
                         "\r\n"
                         "id: EN, index: 0\r\n"
                         "timestamp: 00:00:01:540, filepos: 000000000\r\n"
                         "delay: -00:00:00:500\r\n"
                         "timestamp: 01:02:03:004, filepos: 000001000\r\n"
                         "id: --, index: 3\r\n"
                         "timestamp: 00:00:02:000, filepos: 000000800\r\n";

TEST(ParseVobSubIndex, GivesSizePaletteStreamsAndTheTimeOfEachPack)
{
    // Three packs, just enough for the highest position, 0x1000 = 4096, which is the start of pack
    // 2.
    const VobSubIndex index = ParseVobSubIndex(Index, 3 * 2048);
    EXPECT_EQ(index.Width, 720);
    EXPECT_EQ(index.Height, 480);
    ASSERT_TRUE(index.Title.Palette);
    EXPECT_EQ((*index.Title.Palette)[3], 0x0000FFu);
    EXPECT_EQ((*index.Title.Palette)[15], 0x00FF00u);
    ASSERT_EQ(index.Title.Streams.size(), 2u);
    EXPECT_EQ(index.Title.Streams[0].SubStreamId, 0x20);
    EXPECT_EQ(index.Title.Streams[0].Language, "en");
    EXPECT_EQ(index.Title.Streams[1].SubStreamId, 0x23);
    EXPECT_EQ(index.Title.Streams[1].Language, "");
    // Only timestamps after the delay line are shifted: 1,540 ms stays, while 1:02:03,004 less 500
    // ms is 1:02:02,504.
    const std::map<int32_t, TimeCode> english {{0, TimeCode {0, 0, 1, 540}}, {2, TimeCode {1, 2, 2, 504}}};
    EXPECT_EQ(index.Times.at(0x20), english);
    // The delay of the stream before does not carry over: the time stays at 2 seconds. Position
    // 0x800 is 2048, so pack 1.
    EXPECT_EQ(index.Times.at(0x23), (std::map<int32_t, TimeCode> {{1, TimeCode {0, 0, 2, 0}}}));
    // Without a palette line there is no palette, rather than a black one. A .sub size of 0 is
    // accepted because no timestamp points into it.
    EXPECT_FALSE(ParseVobSubIndex("id: fr, index: 1\n", 0).Title.Palette);
}

TEST(ParseVobSubIndex, RefusesADamagedIndexNamingTheLine)
{
    // Lines are counted from 1, and empty ones count too. A delay that is too large is told at the
    // timestamp it would take below zero, not at its own line.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"", "no \"id:\" line: the index names no stream"},
        {"# only a comment\n", "no \"id:\" line: the index names no stream"},
        {"id: en, index: 0\nrubbish\n", "line 2: no \"name: value\""},
        {"\nsize: 720\n", "line 2: the size is not WIDTHxHEIGHT within 720x576"},
        {"size: 721x576\n", "line 1: the size is not WIDTHxHEIGHT within 720x576"},
        {"size: 0x576\n", "line 1: the size is not WIDTHxHEIGHT within 720x576"},
        {"palette: 000000, ffffff\n", "line 1: the palette has 2 colours, not 16"},
        {"palette: 000000, fffffg\n", "line 1: palette entry 2 is not a colour of six hexadecimal digits"},
        {"palette: 1000000\n", "line 1: palette entry 1 is not a colour of six hexadecimal digits"},
        {"id: en\n", "line 1: the stream's index is not 0..31"},
        {"id: en, index: 32\n", "line 1: the stream's index is not 0..31"},
        {"id: en, index: -1\n", "line 1: the stream's index is not 0..31"},
        {"id: en, index: 0\nid: fr, index: 0\n", "line 2: stream 0 is named twice"},
        {"timestamp: 00:00:01:000, filepos: 0\n", "line 1: a timestamp before any \"id:\" line"},
        {"id: en, index: 0\ntimestamp: 00:00:01, filepos: 0\n",
            "line 2: not \"timestamp: hh:mm:ss:mmm, filepos: HEX\""},
        {"id: en, index: 0\ntimestamp: 00:61:01:000, filepos: 0\n",
            "line 2: not \"timestamp: hh:mm:ss:mmm, filepos: HEX\""},
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: x\n",
            "line 2: not \"timestamp: hh:mm:ss:mmm, filepos: HEX\""},
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 400\n",
            "line 2: file position 1024 is not at the beginning of a pack"},
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 1000\n",
            "line 2: file position 4096 lies beyond the end of the .sub (4096 bytes)"},
        {"id: en, index: 0\ntimestamp: 00:00:01:000, filepos: ffffffffffffffffff\n",
            "line 2: not \"timestamp: hh:mm:ss:mmm, filepos: HEX\""},
        {"id: en, index: 0\ndelay: 00:00:01\n", "line 2: the delay is not [-]hh:mm:ss:mmm"},
        {"id: en, index: 0\ndelay: -00:00:02:000\ntimestamp: 00:00:01:000, filepos: 0\n",
            "line 3: the delay takes the time below 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            // Two packs: 0x400 = 1024 falls inside the first and 0x1000 = 4096 is the first
            // position past the end, so these two meet different refusals.
            ParseVobSubIndex(c.Text, 4096);
            // Reached only when nothing was thrown; without it, an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const TitleInfoError& error) {
            EXPECT_STREQ(error.what(), c.Message);
        }
    }
}

TEST(ReadVobSubIndex, FindsTheSubBesideTheIndexAndNamesTheIndexInItsFaults)
{
    test::TempFolder folder;
    std::ofstream(folder / "film.idx") << "id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 800\n";
    // No .sub exists yet. That is a FileError, not the TitleInfoError of a damaged index.
    EXPECT_THROW(ReadVobSubIndex(folder / "film.idx"), FileError);
    // The extension is in capitals on purpose: the .sub must be found all the same, and its path
    // is expected back as spelled here. Its 2048 bytes end exactly where position 0x800 points.
    std::ofstream(folder / "film.SUB") << std::string(2048, '\0');
    try {
        ReadVobSubIndex(folder / "film.idx");
        ADD_FAILURE() << "no error";
    } catch (const TitleInfoError& error) {
        EXPECT_STREQ(error.what(), "film.idx: line 2: file position 2048 lies beyond the end of the .sub (2048 bytes)");
    }
    // Opening the file again replaces its text; position 0 now lies inside the one pack.
    std::ofstream(folder / "film.idx") << "id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 0\n";
    const VobSubIndex index = ReadVobSubIndex(folder / "film.idx");
    EXPECT_EQ(index.SubFile, folder / "film.SUB");
    EXPECT_EQ(index.Title.File, folder / "film.idx");
}

} // namespace
} // namespace pelkin
