#include "matrix/MatrixFile.h"

#include "core/AtomicFile.h"
#include "matrix/MatrixTexts.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace pelkin {

namespace {

// Header fields: the identification at 0, the description at 23, the little-endian count at 278.
constexpr std::size_t DescriptionOffset = 23;
constexpr std::size_t CountOffset = 278;
// Entry fields: Top, Width and Height at 0, 1 and 2, the text at 3, the glyph's bits at 23.
constexpr std::size_t TextOffset = 3;
constexpr std::size_t GlyphOffset = 23;
constexpr std::size_t GlyphBytes = 254;
// The glyph's last byte holds cell 2024 in its highest bit and leaves seven bits over, which readers of the layout
// skip. The lowest of them marks an italic entry, so a file with italic entries reads everywhere, and a file that
// never had one has every entry upright.
constexpr uint8_t ItalicMask = 0x01;

uint8_t ByteAt(std::string_view bytes, std::size_t offset)
{
    return static_cast<uint8_t>(bytes[offset]);
}

// A fixed-size text field: its bytes, then the zero bytes already in the field up to its end.
void PutText(std::string_view text, std::size_t fieldSize, char* field)
{
    std::copy_n(text.begin(), std::min(text.size(), fieldSize), field);
}

// A text field holds the bytes before its first zero byte, or all of them when it has none.
std::string_view TextOfField(std::string_view field)
{
    return field.substr(0, field.find('\0'));
}

// Cell n of the glyph is bit n of the field, counted from the highest bit of its first byte: eight cells make a
// byte, the first in its highest bit, and the last byte holds cell 2024 alone. Eight cells are handled as one
// 64-bit word, read and written in little-endian order so that cell 8b + k is byte k of the word for byte b.
constexpr std::size_t WholeBytes = GlyphCells / 8;

uint64_t LoadCells(const uint8_t* cells)
{
    uint64_t word;
    std::memcpy(&word, cells, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

void StoreCells(uint64_t word, uint8_t* cells)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(cells, &word, sizeof word);
}

// One bit for each of eight cells, the first cell in the highest bit; any cell that is not 0 is ink.
uint8_t PackEightCells(uint64_t word)
{
    word |= word >> 4; // Folds every byte into its lowest bit.
    word |= word >> 2;
    word |= word >> 1;
    word &= 0x0101010101010101;
    // The product gathers byte k's bit at bit 63 - k, with no carry into the top byte.
    return static_cast<uint8_t>((word * 0x8040201008040201) >> 56);
}

// The eight cells of one byte, as 0 or 1 each.
constexpr std::array<uint64_t, 256> CellsOfByte = [] {
    std::array<uint64_t, 256> table {};
    for (unsigned bits = 0; bits < 256; ++bits)
        for (unsigned k = 0; k < 8; ++k)
            table[bits] |= uint64_t {(bits >> (7 - k)) & 1} << (8 * k);
    return table;
}();

void PackGlyph(const MatrixChar& entry, char* field)
{
    const uint8_t* cells = entry.Glyph.data();
    for (std::size_t byte = 0; byte < WholeBytes; ++byte)
        field[byte] = static_cast<char>(PackEightCells(LoadCells(cells + 8 * byte)));
    field[WholeBytes] = static_cast<char>((cells[GlyphCells - 1] != 0 ? 0x80 : 0) | (entry.Italic ? ItalicMask : 0));
}

void UnpackGlyph(std::string_view field, MatrixChar& entry)
{
    uint8_t* cells = entry.Glyph.data();
    for (std::size_t byte = 0; byte < WholeBytes; ++byte)
        StoreCells(CellsOfByte[static_cast<uint8_t>(field[byte])], cells + 8 * byte);
    const uint8_t last = static_cast<uint8_t>(field[WholeBytes]);
    cells[GlyphCells - 1] = last >> 7;
    entry.Italic = (last & ItalicMask) != 0; // The six bits between are not read.
}

std::string FaultText(const std::filesystem::path& file, const std::string& what)
{
    return file.string() + ": " + what;
}

void CheckGlyphSize(const std::filesystem::path& file, int index, const char* dimension, uint8_t value)
{
    if (value < 1 || value > GlyphSize)
        throw FileError(FaultText(file,
            "character " + std::to_string(index) + " has a " + dimension + " of " + std::to_string(value)
                + " pixels, where a glyph has 1 to 45"));
}

// At most the first maxBytes bytes of the file. A matrix file is never longer and what follows the entries is not
// read, so any other file chosen by mistake still gets the identification's message.
std::string ReadFileStart(const std::filesystem::path& file, std::size_t maxBytes)
{
    RefuseSpecialFile(file);
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw FileError(FaultText(file, errno != 0 ? std::strerror(errno) : "the file cannot be opened"));
    std::string bytes(maxBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(maxBytes));
    if (in.bad())
        throw FileError(FaultText(file, errno != 0 ? std::strerror(errno) : "the file cannot be read"));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

} // namespace

std::string MatrixFileBytes(const CharMatrix& matrix)
{
    std::string bytes(MatrixHeaderSize + MatrixEntrySize * matrix.Count, '\0');
    std::copy(MatrixIdentification.begin(), MatrixIdentification.end(), bytes.begin());
    PutText(matrix.Description, MaxDescriptionLength, &bytes[DescriptionOffset]);
    bytes[CountOffset] = static_cast<char>(matrix.Count & 0xFF);
    bytes[CountOffset + 1] = static_cast<char>(matrix.Count >> 8);
    for (int i = 1; i <= matrix.Count; ++i) {
        const MatrixChar& entry = matrix.CharAt(i);
        char* field = &bytes[MatrixHeaderSize + MatrixEntrySize * (i - 1)];
        field[0] = static_cast<char>(entry.Top);
        field[1] = static_cast<char>(entry.Width);
        field[2] = static_cast<char>(entry.Height);
        PutText(entry.Text, MaxCharTextLength, field + TextOffset);
        PackGlyph(entry, field + GlyphOffset);
    }
    return bytes;
}

CharMatrix ParseMatrixFile(std::string_view bytes, const std::filesystem::path& file)
{
    if (!bytes.starts_with(MatrixIdentification))
        throw FileError(NotValidMatrixFileText);
    if (bytes.size() < MatrixHeaderSize)
        throw FileError(FaultText(file, "the file ends inside its header"));
    const int count = ByteAt(bytes, CountOffset) | ByteAt(bytes, CountOffset + 1) << 8;
    if (count > MaxChars)
        throw FileError(FaultText(
            file, "the file announces " + std::to_string(count) + " characters, where a matrix holds at most 512"));
    const std::size_t wholeEntries = (bytes.size() - MatrixHeaderSize) / MatrixEntrySize;
    if (wholeEntries < static_cast<std::size_t>(count))
        throw FileError(FaultText(file,
            "the file ends inside character " + std::to_string(wholeEntries + 1) + " of the " + std::to_string(count)
                + " it announces"));

    CharMatrix matrix;
    matrix.Description = TextOfField(bytes.substr(DescriptionOffset, MaxDescriptionLength));
    matrix.Count = static_cast<uint16_t>(count);
    for (int i = 1; i <= count; ++i) {
        const std::string_view field = bytes.substr(MatrixHeaderSize + MatrixEntrySize * (i - 1), MatrixEntrySize);
        MatrixChar& entry = matrix.CharAt(i);
        entry.Top = ByteAt(field, 0);
        entry.Width = ByteAt(field, 1);
        entry.Height = ByteAt(field, 2);
        CheckGlyphSize(file, i, "width", entry.Width);
        CheckGlyphSize(file, i, "height", entry.Height);
        entry.Text = TextOfField(field.substr(TextOffset, MaxCharTextLength));
        UnpackGlyph(field.substr(GlyphOffset, GlyphBytes), entry);
    }
    return matrix;
}

CharMatrix ReadMatrixFile(const std::filesystem::path& file)
{
    // Taken first: a file replaced while it is read then counts as changed.
    const std::optional<FileStamp> stamp = StampOf(file);
    CharMatrix matrix = ParseMatrixFile(ReadFileStart(file, MaxMatrixFileSize), file);
    matrix.FileName = file;
    matrix.Stamp = stamp;
    return matrix;
}

void WriteMatrixFile(const CharMatrix& matrix, const std::filesystem::path& file)
{
    WriteFileAtomically(file, MatrixFileBytes(matrix));
}

std::filesystem::path MatrixFileBeside(const std::filesystem::path& file)
{
    for (int number = 1;; ++number) {
        std::filesystem::path beside = file;
        beside.replace_filename(file.stem().string() + "." + std::to_string(number) + file.extension().string());
        std::error_code error;
        if (!std::filesystem::exists(beside, error) && !std::filesystem::is_symlink(beside, error))
            return beside;
    }
}

std::filesystem::path SaveMatrixFile(CharMatrix& matrix, const std::filesystem::path& file)
{
    const bool changedSinceRead = file == matrix.FileName && StampOf(file) != matrix.Stamp;
    const std::filesystem::path written = changedSinceRead ? MatrixFileBeside(file) : file;
    WriteMatrixFile(matrix, written);
    matrix.FileName = written;
    matrix.Stamp = StampOf(written);
    matrix.Modified = false;
    return written;
}

} // namespace pelkin
