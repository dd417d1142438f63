#include "core/AtomicFile.h"
#include "imaging/SubPictureExport.h"
#include "imaging/UnitBuilder.h"

#include <gtest/gtest.h>

#include <random>

namespace pelkin {
namespace {

using Rows = std::vector<std::string>;

std::string Repeat(int count, char code)
{
    return std::string(static_cast<std::size_t>(count), code);
}

TEST(DecodeSubPicture, ReadsTheControlSequences)
{
    UnitBuilder builder;
    builder.FirstDelay = 0x0064;
    builder.FirstCommands = {0x03, 0x12, 0x34, 0x00, 0x01, 0x04, 0x0F, 0xF0};
    builder.SecondDelay = 0x00D3;
    const DecodedUnit decoded = Decode(builder);
    EXPECT_TRUE(decoded.First.Present);
    EXPECT_EQ(decoded.First.DelayMs, 1137); // 100 x 1024 / 90 = 1137.7, truncated.
    EXPECT_EQ(decoded.First.Display, DisplayCommand::Start);
    EXPECT_EQ(decoded.First.Contrast, 0x0FF0);
    EXPECT_EQ(decoded.First.AreaX2, 3);
    EXPECT_EQ(decoded.First.TopFieldOffset, 4);
    EXPECT_EQ(decoded.First.Colours, 0x1234);
    EXPECT_TRUE(decoded.First.Forced); // The 0x00 after the colours.
    EXPECT_TRUE(decoded.Second.Present);
    EXPECT_FALSE(decoded.Second.Colours);
    EXPECT_FALSE(decoded.Second.Forced);
    EXPECT_EQ(decoded.Second.DelayMs, 2400);
    EXPECT_EQ(decoded.Second.Display, DisplayCommand::Stop);
    EXPECT_EQ(decoded.Second.Contrast, NoContrast);
    EXPECT_EQ(decoded.Second.AreaX2, 0); // Its own fields stay zero; only the first sets the picture.
}

TEST(DecodeSubPicture, AForcedStartIsMarkedOnlyWhereItIsACommand)
{
    UnitBuilder builder;
    // 0x00 as a command byte forces the display; as the colour command's parameter it is no command.
    for (const auto& [commands, forced] :
        {std::pair {std::vector<uint8_t> {0x00, 0x01}, true}, {std::vector<uint8_t> {0x03, 0x00, 0x00, 0x01}, false},
            {std::vector<uint8_t> {0x01, 0xFF, 0x00}, false}}) {
        SCOPED_TRACE(forced);
        builder.FirstCommands = commands;
        const DecodedUnit decoded = Decode(builder);
        EXPECT_EQ(decoded.First.Forced, forced);
        EXPECT_EQ(decoded.First.Display, DisplayCommand::Start);
    }
}

TEST(DecodeSubPicture, ASecondSequenceNeedsANextOffsetFourPastTheTable)
{
    UnitBuilder builder;
    const int table = 4;
    for (const auto& [next, present] : {std::pair {table, false}, {table + 3, false}, {table + 4, true}, {0, false}}) {
        SCOPED_TRACE(next);
        builder.FirstNext = static_cast<uint16_t>(next);
        const DecodedUnit decoded = Decode(builder);
        EXPECT_EQ(decoded.Second.Present, present);
        if (!present) {
            EXPECT_EQ(decoded.Second, ControlSequence {});
        }
    }
}

TEST(DecodeSubPicture, ContrastZeroStopsTheDisplay)
{
    UnitBuilder builder;
    builder.FirstCommands = {0x01, 0x04, 0x00, 0x00, 0x01};
    EXPECT_EQ(Decode(builder).First.Display, DisplayCommand::Stop);
    builder.FirstCommands = {0x04, 0x00, 0x00, 0x04, 0x00, 0x01};
    EXPECT_EQ(Decode(builder).First.Display, DisplayCommand::Start); // The last contrast counts.
}

TEST(DecodeSubPicture, SizesThePictureFromTheArea)
{
    struct Case {
        Area AreaSet;
        int Width;
        int Height;
    };
    const Case cases[] = {
        {{0, 719, 0, 575}, 720, 576},
        {{10, 9, 10, 20}, 1, 11},
        {{100, 50, 0, 10}, 720, 11},
        {{0, 4095, 20, 10}, 720, 576},
        {{4095, 4095, 7, 6}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width * 1000 + c.Height);
        UnitBuilder builder;
        builder.PictureArea = c.AreaSet;
        const DecodedUnit decoded = Decode(builder);
        EXPECT_EQ(decoded.Bitmap.Width(), c.Width);
        EXPECT_EQ(decoded.Bitmap.Height(), c.Height);
        EXPECT_EQ(decoded.First.AreaX1, c.AreaSet.X1);
        EXPECT_EQ(decoded.First.AreaY2, c.AreaSet.Y2);
    }
}

TEST(DecodeSubPicture, ReadsEveryLengthOfRunLengthCode)
{
    struct Case {
        const char* Name;
        int Width;
        std::string Top; // Bits of the top field.
        std::string Row0;
        std::string Row2;
    };
    const Case cases[] = {
        {"4-bit", 4, "0101 0110", "1200", ""},
        {"8-bit", 6, "00 0101 11", "333330", ""},
        {"12-bit", 22, "0000 010100 10", Repeat(20, '2') + "00", ""},
        {"16-bit", 101, "000000 01100100 01", Repeat(100, '1') + "0", ""},
        {"20-bit", 301, "00000000 0100101100 11 0000", Repeat(300, '3') + "0", ""},
        // Counts beyond the width end the row; the next code starts the next row at the following byte.
        {"24-bit", 720, "0000000000 010000000000 01 0111", Repeat(720, '1'), "3" + Repeat(719, '0')},
        {"28-bit", 720, "000000000000 01000000000000 10 0000 0111", Repeat(720, '2'), "3" + Repeat(719, '0')},
        {"rest of row", 5, "0111 00000000 00000001 1111 1110", "31111", "22200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        UnitBuilder builder;
        builder.PictureArea = {0, c.Width - 1, 0, 2};
        builder.Top = Bits(c.Top);
        const Rows codes = Codes(Decode(builder).Bitmap);
        EXPECT_EQ(codes[0], c.Row0);
        EXPECT_EQ(codes[2], c.Row2.empty() ? Repeat(c.Width, '0') : c.Row2);
        EXPECT_EQ(codes[1], Repeat(c.Width, '0'));
    }
}

TEST(DecodeSubPicture, DrawsTheFieldsInterlacedWithRowsEndingAtAByte)
{
    UnitBuilder builder;
    builder.PictureArea = {0, 1, 0, 4};
    // Rows 0 and 4 end after the first half of a byte: the other half is skipped.
    builder.Top = Bits("1001 0110 | 0111 0101 | 1011 0110 | 1111");
    builder.Bottom = Bits("0110 0110 | 00000000000000 01");
    EXPECT_EQ(Codes(Decode(builder).Bitmap), (Rows {"11", "22", "31", "11", "33"}));
}

TEST(DecodeSubPicture, StopsAtTheEndOfAFieldAndAtTheLastRow)
{
    UnitBuilder builder;
    builder.PictureArea = {0, 3, 0, 1};
    builder.Top = Bits("0111 0000"); // A code cut off by the end of the field draws nothing.
    builder.Bottom = Bits("00000000000000 11 | 00000000000000 01"); // Row 3 does not exist.
    EXPECT_EQ(Codes(Decode(builder).Bitmap), (Rows {"3000", "3333"}));
}

TEST(DecodeSubPicture, AUnitWithoutAreaOrFieldOffsetsGivesOneBlackPixel)
{
    UnitBuilder builder;
    builder.Top = Bits("1111");
    builder.SetsPicture = false;
    EXPECT_EQ(Codes(Decode(builder).Bitmap), (Rows {"0"}));
    builder.FirstCommands = AreaCommandBytes({0, 9, 0, 9});
    EXPECT_EQ(Codes(Decode(builder).Bitmap), (Rows {"0"}));
}

// A unit as large as the buffer allows whose last command runs past its end: with a 16-bit parse position the
// command would wrap round to the beginning of the unit and be read again for ever.
TEST(DecodeSubPicture, EndsAtTheEndOfTheBuffer)
{
    std::vector<uint8_t> buffer(65536, 0);
    buffer[0] = 0xFF;
    buffer[1] = 0xFF;
    buffer[2] = 0xFF;
    buffer[3] = 0xF8;
    buffer[0xFFFA] = 0xFF; // The second sequence starts at the first's commands and has none.
    buffer[0xFFFB] = 0xFC;
    for (const uint8_t byte :
        {uint8_t {0x05}, uint8_t {0x06}, uint8_t {0x00}}) { // 0x05 would read six bytes up to 0x10002.
        SCOPED_TRACE(int {byte});
        buffer[0xFFFC] = byte;
        const DecodedUnit decoded = Decode(buffer, buffer.size());
        EXPECT_TRUE(decoded.First.Present);
        EXPECT_TRUE(decoded.Second.Present);
        EXPECT_EQ(decoded.First.AreaX2, 0);
        EXPECT_EQ(Codes(decoded.Bitmap), (Rows {"0"}));
    }
}

TEST(DecodeSubPicture, ReadsNothingBeyondWhatWasAssembled)
{
    UnitBuilder builder;
    builder.Top = Bits("1111 0111");
    builder.Bottom = Bits("1111");
    std::vector<uint8_t> unit = builder.Build();
    const std::size_t table = 6;
    // The control table lies past the bytes assembled: the stale bytes after them are not read.
    const DecodedUnit cut = Decode(unit, table);
    EXPECT_EQ(cut.First.DelayMs, 0);
    EXPECT_EQ(cut.First.NextOffset, 0);
    EXPECT_EQ(Codes(cut.Bitmap), (Rows {"0"}));
    // Fields beyond the end, or out of order so that their lengths wrap round: only assembled bytes are drawn.
    for (const auto& [top, bottom] : {std::pair {0xF000, 0xF100}, {5, 4}, {0xFFFF, 0xFFFF}}) {
        SCOPED_TRACE(top);
        builder.SetsPicture = false;
        builder.FirstCommands = AreaCommandBytes({0, 3, 0, 1});
        builder.FirstCommands.insert(builder.FirstCommands.end(),
            {0x06, static_cast<uint8_t>(top >> 8), static_cast<uint8_t>(top), static_cast<uint8_t>(bottom >> 8),
                static_cast<uint8_t>(bottom)});
        const DecodedUnit decoded = Decode(builder);
        EXPECT_EQ(decoded.Bitmap.Width(), 4);
        EXPECT_EQ(decoded.Bitmap.Height(), 2);
    }
}

// Random bytes in the places the decoder reads: whatever they say, it must stay inside the buffer (the sanitizer
// build checks that), end, and give a picture within bounds.
TEST(DecodeSubPicture, SurvivesRandomUnits)
{
    std::mt19937 random(20240611);
    std::vector<uint8_t> buffer(65536);
    for (int i = 0; i < 300; ++i) {
        for (uint8_t& byte : buffer)
            byte = static_cast<uint8_t>(random() % 8 == 0 ? random() % 7 : random());
        const std::size_t fill = random() % 2 == 0 ? buffer.size() : random() % buffer.size();
        const auto table = static_cast<uint16_t>(random() % 0x10000);
        buffer[2] = static_cast<uint8_t>(table >> 8);
        buffer[3] = static_cast<uint8_t>(table);
        const DecodedUnit decoded = Decode(buffer, fill);
        EXPECT_GE(decoded.Bitmap.Width(), 1);
        EXPECT_LE(decoded.Bitmap.Width(), MaxSubPictureWidth);
        EXPECT_GE(decoded.Bitmap.Height(), 1);
        EXPECT_LE(decoded.Bitmap.Height(), MaxSubPictureHeight);
    }
}

// The first English unit of the sample title, made by an independent authoring tool, against the picture kept
// beside it (checked pixel by pixel against an independent decoder when it was made).
TEST(DecodeSubPicture, DecodesARealUnit)
{
    const std::string unit = ReadWholeFile(PELKIN_TEST_DATA "/imaging/title1-en-01.sup", 65536);
    std::vector<uint8_t> buffer(unit.begin(), unit.end());
    buffer.resize(65536);
    const DecodedUnit decoded = Decode(buffer, unit.size());
    EXPECT_EQ(decoded.First.Display, DisplayCommand::Start);
    EXPECT_EQ(decoded.First.DelayMs, 0);
    EXPECT_EQ(decoded.Second.Display, DisplayCommand::Stop);
    EXPECT_EQ(decoded.Second.DelayMs, 2400); // Shown from 1,000 to 3,400 ms.
    EXPECT_EQ(EncodeBmp4(decoded.Bitmap), ReadWholeFile(PELKIN_TEST_DATA "/imaging/title1-en-01.bmp", 1 << 20));
}

} // namespace
} // namespace pelkin
