/*
 * Checks the matrix file format byte by byte, and that writing and reading are each other's
 * inverse. A file is a header of 280 bytes followed by entries of 277 bytes, whose glyph is a run
 * of bits without padding between rows. Offsets and masks are written out in the tests, and a file
 * made by hand is read as well, so an error shared by writer and reader does not cancel itself
 * out. The last tests cover the spare bits after the glyph, one of which carries the italic flag.
 */
#include "matrix/MatrixFile.h"

#include "core/AtomicFile.h"
#include "matrix/MatrixTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace pelkin {
namespace {

// After 3 bytes of sizes and 20 of text. The 254 bytes left in the entry give 2032 bits for 45 *
// 45 = 2025 cells, so 7 bits are spare.
constexpr std::size_t GlyphField = 23; // Offset of the glyph's bits in an entry.

// The index starts at 1: entry 2 begins at 280 + 277 = 557. The result is a view into the given
// string, which must outlive it and stay unchanged.
std::string_view EntryBytes(const std::string& file, int index)
{
    return std::string_view(file).substr(MatrixHeaderSize + MatrixEntrySize * (index - 1), MatrixEntrySize);
}

TEST(MatrixFile, HeaderAndEntriesFollowTheLayout)
{
    CharMatrix matrix = test::SampleMatrix(3);
    matrix.SetCharText(2, "");
    const std::string bytes = MatrixFileBytes(matrix);

    // 280 + 3 * 277 = 1111.
    ASSERT_EQ(bytes.size(), 1111u);
    EXPECT_EQ(bytes.substr(0, 23), "Pelkin_Char_Matrix_File");
    EXPECT_EQ(bytes.substr(23, 255), "Sample matrix" + std::string(242, '\0'));
    // The length is given because the second byte is zero, which would otherwise end the literal.
    // The count is stored low byte first.
    EXPECT_EQ(bytes.substr(278, 2), std::string("\x03\x00", 2));
    const std::string_view second = EntryBytes(bytes, 2);
    // Top, width and height, one byte each and in this order.
    EXPECT_EQ(second.substr(0, 3), std::string({2, 3, 43}));
    EXPECT_EQ(second.substr(3, 20), std::string(20, '\0'));
    EXPECT_EQ(std::string(EntryBytes(bytes, 3).substr(3, 20)), "c3" + std::string(18, '\0'));
    EXPECT_EQ(MatrixFileBytes(CharMatrix {}).size(), 280u);
}

struct BitCase {
    int X;
    int Y;
    std::size_t Byte;
    uint8_t Mask;
};

// A cell's number is y * 45 + x; its byte is that divided by 8 and its mask 0x80 shifted right by
// the remainder. Cell (0, 1) is number 45: byte 5, remainder 5, mask 0x04. Cell (44, 44) is number
// 2024: byte 253, remainder 0, mask 0x80.
constexpr BitCase BitCases[] = {
    {0, 0, 0, 0x80},
    {44, 44, 253, 0x80},
    {8, 0, 1, 0x80},
    {0, 1, 5, 0x04},
    {7, 0, 0, 0x01},
};

TEST(MatrixFile, GlyphCellsAreBitsFromTheHighestBitOfTheFirstByte)
{
    for (const BitCase& c : BitCases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        test::RecordingEditor editor;
        CharMatrix matrix;
        Picture glyph(45, 45);
        glyph.Set(c.X, c.Y, White);
        matrix.AddChar(glyph, White, 0, "", editor);

        const std::string bytes = MatrixFileBytes(matrix);
        const std::string_view field = EntryBytes(bytes, 1).substr(GlyphField);
        ASSERT_EQ(field.size(), 254u);
        // The whole field is compared, so a second bit set anywhere, the spare ones included,
        // fails the test.
        std::string expected(254, '\0');
        expected[c.Byte] = static_cast<char>(c.Mask);
        EXPECT_EQ(field, expected);
        EXPECT_EQ(ParseMatrixFile(bytes, "bits.sum").CharAt(1), matrix.CharAt(1));
    }
}

struct LengthCase {
    std::size_t DescriptionLength;
    std::size_t TextLength;
};

// A full field has no zero to mark its end, so the reader must stop at the field's width; one byte
// less leaves a single zero, and an empty one is all zeros.
constexpr LengthCase LengthCases[] = {{255, 20}, {254, 19}, {0, 0}};

TEST(MatrixFile, FullLengthFieldsHaveNoZeroByteAndReadBackWhole)
{
    for (const LengthCase& c : LengthCases) {
        SCOPED_TRACE(c.DescriptionLength);
        CharMatrix matrix = test::SampleMatrix(1);
        matrix.SetDescription(std::string(c.DescriptionLength, 'D'));
        matrix.SetCharText(1, std::string(c.TextLength, 'T'));

        const std::string bytes = MatrixFileBytes(matrix);
        EXPECT_EQ(bytes.substr(23, 255),
            std::string(c.DescriptionLength, 'D') + std::string(255 - c.DescriptionLength, '\0'));
        EXPECT_EQ(
            EntryBytes(bytes, 1).substr(3, 20), std::string(c.TextLength, 'T') + std::string(20 - c.TextLength, '\0'));
        const CharMatrix read = ParseMatrixFile(bytes, "lengths.sum");
        EXPECT_EQ(read.Description, matrix.Description);
        EXPECT_EQ(read.CharAt(1).Text, matrix.CharAt(1).Text);
    }
}

TEST(MatrixFile, SavedReadAndSavedAgainGivesTheSameBytes)
{
    test::TempFolder folder;
    const auto path = folder / "full.sum";
    const CharMatrix matrix = test::SampleMatrix(MaxChars);
    WriteMatrixFile(matrix, path);

    const CharMatrix read = ReadMatrixFile(path);
    EXPECT_EQ(read.Count, MaxChars);
    EXPECT_EQ(read.Description, "Sample matrix");
    EXPECT_EQ(read.FileName, path);
    EXPECT_FALSE(read.Modified);
    for (int i = 1; i <= MaxChars; ++i)
        ASSERT_EQ(read.CharAt(i), matrix.CharAt(i)) << i; // All 45 x 45 cells, those outside the size too.
    // Compares with the bytes on disk, so nothing the format holds may be lost or altered by
    // reading.
    EXPECT_EQ(MatrixFileBytes(read), ReadWholeFile(path, MaxMatrixFileSize));
}

TEST(MatrixFile, ReadsAFileMadeByHandFromTheLayout)
{
    const std::filesystem::path path = PELKIN_TEST_DATA "/matrix/two-chars.sum";
    const CharMatrix matrix = ReadMatrixFile(path);

    EXPECT_EQ(matrix.Description, "hand made");
    ASSERT_EQ(matrix.Count, 2);
    const MatrixChar& first = matrix.CharAt(1);
    EXPECT_EQ(first.Top, 3);
    EXPECT_EQ(first.Width, 2);
    EXPECT_EQ(first.Height, 3);
    EXPECT_EQ(first.Text, "ab");
    const MatrixChar& second = matrix.CharAt(2);
    EXPECT_EQ(second.Top, 0);
    EXPECT_EQ(second.Width, 45);
    EXPECT_EQ(second.Height, 45);
    EXPECT_EQ(second.Text, "ABCDEFGHIJKLMNOPQRST");
    for (int y = 0; y < GlyphSize; ++y)
        for (int x = 0; x < GlyphSize; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Cell (10, 0) lies outside the glyph's width of 2 and must still be read: the size
            // does not limit which cells are kept.
            const bool firstInk = (x == 0 && y == 0) || (x == 1 && y == 2) || (x == 10 && y == 0);
            const bool secondInk = (x == 8 && y == 0) || (x == 0 && y == 1) || (x == 44 && y == 44);
            ASSERT_EQ(first.Cell(x, y), firstInk ? 1 : 0);
            ASSERT_EQ(second.Cell(x, y), secondInk ? 1 : 0);
        }
    EXPECT_FALSE(first.Italic);
    EXPECT_FALSE(second.Italic); // Its last glyph byte is 0x80: cell 2024 alone.
    EXPECT_EQ(MatrixFileBytes(matrix), ReadWholeFile(path, MaxMatrixFileSize));
}

// Decodes one entry exactly as the layout describes it, looking at nothing but the 2025 cells, the three sizes and
// the text: what any reader of the layout takes from the entry.
struct LayoutEntry {
    std::string Sizes;
    std::string Text;
    std::string Cells;
    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// Does not use the parser under test. It stops after cell 2024, so the 7 spare bits cannot affect
// the result, and it keeps the text with its zero padding.
LayoutEntry ReadAsLayout(std::string_view entry)
{
    LayoutEntry read {std::string(entry.substr(0, 3)), std::string(entry.substr(3, 20)), std::string(GlyphCells, 0)};
    for (int n = 0; n < GlyphCells; ++n)
        read.Cells[n] = (static_cast<uint8_t>(entry[GlyphField + n / 8]) & (0x80 >> (n % 8))) != 0 ? 1 : 0;
    return read;
}

TEST(MatrixFile, AnItalicEntryIsOneSpareBitThatAReaderOfTheLayoutSkips)
{
    const CharMatrix upright
        = ParseMatrixFile(ReadWholeFile(PELKIN_TEST_DATA "/matrix/two-chars.sum", MaxMatrixFileSize), "two-chars.sum");
    CharMatrix italic = upright;
    italic.CharAt(1).Italic = true;
    italic.CharAt(2).Italic = true;
    const std::string uprightBytes = MatrixFileBytes(upright);
    const std::string italicBytes = MatrixFileBytes(italic);

    ASSERT_EQ(italicBytes.size(), uprightBytes.size());
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const std::string_view entry = EntryBytes(italicBytes, i);
        EXPECT_EQ(ReadAsLayout(entry), ReadAsLayout(EntryBytes(uprightBytes, i)));
        // Exactly the lowest bit of the entry's last byte differs; for the second entry 0x80
        // becomes 0x81, leaving cell 2024 set.
        EXPECT_EQ(static_cast<uint8_t>(entry.back()) ^ static_cast<uint8_t>(EntryBytes(uprightBytes, i).back()), 1);
        EXPECT_EQ(entry.substr(0, MatrixEntrySize - 1), EntryBytes(uprightBytes, i).substr(0, MatrixEntrySize - 1));
    }
    EXPECT_EQ(ParseMatrixFile(italicBytes, "italic.sum"), italic);
}

TEST(MatrixFile, OtherSpareBitsOfTheLastGlyphByteChangeNothing)
{
    std::string bytes = ReadWholeFile(PELKIN_TEST_DATA "/matrix/two-chars.sum", MaxMatrixFileSize);
    const CharMatrix before = ParseMatrixFile(bytes, "two-chars.sum");
    // The last byte of entry i, 280 + 277 - 1 = 556 for the first. 0x7E sets the six spare bits
    // between cell 2024 (0x80) and the italic flag (0x01), and leaves those two alone.
    for (int i = 1; i <= 2; ++i)
        bytes[MatrixHeaderSize + MatrixEntrySize * i - 1] |= 0x7E;
    EXPECT_EQ(ParseMatrixFile(bytes, "two-chars.sum"), before);
}

} // namespace
} // namespace pelkin
