/*
 * Title files are built in memory as byte strings, parsed with ParseIfo and compared field by
 * field. One well-formed title from ThreeStreamTitle serves most tests: it is read as it stands,
 * damaged one spot at a time to check the refusals, and written to a temporary folder where
 * FindIfo looks for it beside a VOB. The damage offsets depend on the layout IfoBuilder gives that
 * title, so a change to its streams or chain can move them. The last test reads sample titles from
 * disk instead.
 */
#include "extraction/IfoFile.h"

#include "extraction/IfoBuilder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace pelkin {
namespace {

using test::IfoBuilder;
using test::PgcSpec;

// Two streams present in the chain, one listed but absent from it.
std::string ThreeStreamTitle(unsigned standard = 1, unsigned aspect = 0)
{
    // The top bit of each control entry's first byte says whether the stream is present, so the
    // middle entry, 0x00, drops out. In a 4:3 title the low bits of that byte give the stream
    // number: 0x80 becomes 0x20 and 0x81 becomes 0x21. The last time byte holds the frame rate in
    // its top two bits, 0x40 being 25 frames a second, and 5 frames in BCD.
    return IfoBuilder(standard, aspect)
        .Stream("EN")
        .Stream("")
        .Stream("fr")
        .Pgc(PgcSpec {.Time = {0x01, 0x02, 0x03, 0x40 | 0x05},
            .SubPictureControl = {{0x80, 0x03, 0x04, 0x05}, {0x00, 0, 0, 0}, {0x81, 0x06, 0x07, 0x08}}})
        .Bytes();
}

TEST(ParseIfo, GivesLanguagesStreamIdsPaletteVideoAndLength)
{
    const TitleInfo info = ParseIfo(ThreeStreamTitle());
    ASSERT_EQ(info.Streams.size(), 2u);
    EXPECT_EQ(info.Streams[0].SubStreamId, 0x20);
    EXPECT_EQ(info.Streams[0].Language, "en");
    EXPECT_EQ(info.Streams[1].SubStreamId, 0x21);
    EXPECT_EQ(info.Streams[1].Language, "fr");
    ASSERT_TRUE(info.Video);
    EXPECT_EQ(info.Video->Standard, VideoStandard::Pal);
    EXPECT_FALSE(info.Video->Wide);
    // 1:02:03 is 3,723 seconds, and 5 frames of 40 ms add 200, giving 3,723,200 ms.
    EXPECT_EQ(info.Video->LengthMs, ((1 * 60 + 2) * 60 + 3) * 1000 + 5 * 40);
    ASSERT_TRUE(info.Palette);
    EXPECT_EQ((*info.Palette)[0], 0xFFFFFFu);
    EXPECT_EQ((*info.Palette)[15], 0x000000u);
    EXPECT_EQ(StreamLabel(0x21, &info), "0x21 fr French");
    // Stream 0x22 is not in the title, so its label is the bare number.
    EXPECT_EQ(StreamLabel(0x22, &info), "0x22");
}

TEST(ParseIfo, AWideTitleTakesTheWideNumbersAndTheLongestChain)
{
    // The short chain comes first and carries another wide number, 0x1F, so taking the first chain
    // instead of the longest would fail both the stream and the length check.
    PgcSpec trailer {.Time = {0x00, 0x00, 0x30, 0xC0}, .SubPictureControl = {{0x80, 0x1F, 0, 0}}};
    PgcSpec feature {.Time = {0x01, 0x30, 0x00, 0xC0 | 0x15},
        .SubPictureControl = {{0x80, 0x02, 0x00, 0x00}},
        .FirstColour = {0x51, 0xF0, 0x5A}};
    const TitleInfo info = ParseIfo(IfoBuilder(0, 3).Stream("de").Pgc(trailer).Pgc(feature).Bytes());
    ASSERT_EQ(info.Streams.size(), 1u);
    // The number comes from the second control byte, 0x02; the first byte, used for 4:3, would
    // give 0x20.
    EXPECT_EQ(info.Streams[0].SubStreamId, 0x22);
    EXPECT_EQ(info.Video->Standard, VideoStandard::Ntsc);
    EXPECT_TRUE(info.Video->Wide);
    // The frame byte holds BCD 15 at 30 frames a second, half a second, so the sum is 5,400,500
    // ms.
    EXPECT_EQ(info.Video->LengthMs, 90 * 60 * 1000 + 15 * 1000 / 30);
    EXPECT_GT(RedOf((*info.Palette)[0]), 0xF0); // Pure red as a DVD stores it.
    EXPECT_LT(GreenOf((*info.Palette)[0]), 0x10);
    EXPECT_LT(BlueOf((*info.Palette)[0]), 0x10);
}

TEST(ParseIfo, RefusesADamagedFileNamingTheOffset)
{
    const auto set = [](std::size_t at, uint8_t value) {
        return [at, value](std::string& bytes) { bytes[at] = static_cast<char>(value); };
    };
    // Numbers are big-endian, and a case often changes one byte of a field while the message names
    // the field's start. Setting 0xCF to 9 puts the PGC table at sector 9, 9 * 2048 = 0x4800.
    // Setting the high byte of the chain count 1 to 0xFF makes 0xFF01, or 65281. The first search
    // pointer is 8 bytes into the table and its chain 16 bytes in.
    const struct {
        const char* Name;
        std::function<void(std::string&)> Damage;
        // Looked for as a part of the error text, so a case may give just the telling end.
        const char* Message;
    } cases[] = {
        {"shorter than its header", [](std::string& bytes) { bytes.resize(2000); },
            "the file has 2000 bytes, fewer than the 2048 of its header"},
        {"no mark", set(0, 'X'), "offset 0x0000: no DVDVIDEO-VTS mark: not the IFO file of a title set"},
        {"video standard 2", set(0x200, 0x20), "offset 0x0200: video standard 2 is neither NTSC nor PAL"},
        {"aspect code 1", set(0x200, 0x14), "offset 0x0200: aspect code 1 is neither 4:3 nor 16:9"},
        {"33 streams", set(0x255, 33), "offset 0x0254: 33 subpicture streams, more than 32"},
        {"no PGC table", set(0xCF, 0), "offset 0x00CC: the title set has no title PGC table"},
        {"PGC table beyond the end", set(0xCF, 9),
            "offset 0x4800: the file (2300 bytes) ends before the title PGC table"},
        {"no chain", set(2049, 0), "offset 0x0800: the title PGC table holds no program chain"},
        {"too many search pointers", set(2048, 0xFF),
            "offset 0x0808: the file (2300 bytes) ends before the table's 65281 search pointers"},
        {"a chain beyond the end", set(2048 + 12, 0x7F), "ends before program chain 1 (pointer at 0x0808)"},
        {"a time not in decimal digits", set(2048 + 16 + 5, 0x6A),
            "offset 0x0815: the playback time is not in decimal digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, so that no damage carries over into the next.
        std::string bytes = ThreeStreamTitle();
        c.Damage(bytes);
        try {
            ParseIfo(bytes);
            ADD_FAILURE() << "no error";
        } catch (const TitleInfoError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // FindIfo reads them; an existing file is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FindIfo, TakesTheIfoBesideTheVobOrItsCopyAndSaysOnceWhyNot)
{
    test::TempFolder folder;
    const std::filesystem::path vob = folder / "vts_03_2.vob";
    Write(vob, "");
    TitleInfoLookup lookup = FindIfo(vob);
    EXPECT_FALSE(lookup.Info);
    EXPECT_EQ(lookup.Notice, "no VTS_03_0.IFO or .BUP beside vts_03_2.vob");

    // The mark is right but the file is too short, so the lookup falls back to the .BUP and still
    // reports why the .IFO was passed over. The mixed case of the copy's name must not hide it.
    Write(folder / "VTS_03_0.IFO", "DVDVIDEO-VTS");
    Write(folder / "Vts_03_0.Bup", ThreeStreamTitle());
    lookup = FindIfo(vob);
    ASSERT_TRUE(lookup.Info);
    EXPECT_EQ(lookup.Info->File.filename(), "Vts_03_0.Bup");
    EXPECT_EQ(lookup.Notice, "VTS_03_0.IFO: the file has 12 bytes, fewer than the 2048 of its header");

    Write(folder / "VTS_03_0.IFO", ThreeStreamTitle(0, 3));
    lookup = FindIfo(vob);
    ASSERT_TRUE(lookup.Info);
    EXPECT_EQ(lookup.Info->File.filename(), "VTS_03_0.IFO");
    EXPECT_EQ(lookup.Notice, "");

    // None of these has a two-digit title number. The good VTS_03 files are still in the folder
    // and must not be taken for them, and no notice is due.
    for (const char* other : {"film.vob", "VTS_3_1.VOB", "VTS_AB_1.VOB"}) {
        Write(folder / other, "");
        lookup = FindIfo(folder / other);
        EXPECT_FALSE(lookup.Info) << other;
        EXPECT_EQ(lookup.Notice, "") << other;
    }
}

} // namespace
// The bundled titles as dvdauthor wrote them: title1 is 720 × 576, title3 352 × 288 and title4 352 × 240.
TEST(FindIfo, TellsAPictureOfHalfTheLinesFromAFullOne)
{
    const std::filesystem::path samples = PELKIN_SAMPLES;
    // The first element spells out std::pair so that the list's element type can be deduced; the
    // others convert to it.
    for (const auto& [title, half] : {std::pair {"title1", false}, {"title3", true}, {"title4", true}}) {
        SCOPED_TRACE(title);
        const TitleInfoLookup lookup = FindIfo(samples / title / "VIDEO_TS/VTS_01_1.VOB");
        ASSERT_TRUE(lookup.Info && lookup.Info->Video);
        // 288 lines are half of PAL's 576, and 240 half of NTSC's 480.
        EXPECT_EQ(lookup.Info->Video->HalfHeight, half);
    }
}

} // namespace pelkin
