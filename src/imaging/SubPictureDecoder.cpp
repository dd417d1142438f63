#include "imaging/SubPictureDecoder.h"

#include <algorithm>
#include <array>
#include <bit>

namespace pelkin {

namespace {

// The assembled bytes of a unit. Every read of the decoder goes through Byte, which gives 0 outside them, so that
// no offset of the unit can lead a read out of its buffer or into the stale bytes of an earlier unit.
class UnitBytes {
public:
    explicit UnitBytes(std::span<const uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    std::size_t Size() const { return bytes_.size(); }
    bool Holds(std::size_t offset, std::size_t count) const { return offset + count <= bytes_.size(); }
    uint8_t Byte(std::size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    // Big-endian, as every number of a unit.
    std::size_t Word(std::size_t offset) const { return (std::size_t {Byte(offset)} << 8) | Byte(offset + 1); }

private:
    std::span<const uint8_t> bytes_;
};

// Command bytes of a control sequence.
constexpr uint8_t ForcedStartDisplayCommand = 0x00; // Marks the unit as forced; the display starts as it would.
constexpr uint8_t StartDisplayCommand = 0x01;
constexpr uint8_t StopDisplayCommand = 0x02;
constexpr uint8_t PaletteCommand = 0x03; // Two bytes, kept aside: a pixel's grey is fixed by its code.
constexpr uint8_t ContrastCommand = 0x04;
constexpr uint8_t AreaCommand = 0x05;
constexpr uint8_t FieldOffsetsCommand = 0x06;
constexpr uint8_t EndCommand = 0xFF;

// A control sequence's delay counts ticks of 1024 periods of the 90 kHz clock.
constexpr int32_t DelayTickTicks90kHz = 1024;
constexpr int32_t TicksPerMs = 90;

std::size_t ParameterCount(uint8_t command)
{
    switch (command) {
    case PaletteCommand:
    case ContrastCommand:
        return 2;
    case AreaCommand:
        return 6;
    case FieldOffsetsCommand:
        return 4;
    default:
        return 0; // Unknown bytes, 0x00 among them, are skipped as commands without parameters.
    }
}

struct ParsedSequence {
    ControlSequence Sequence;
    bool SetsArea = false;
    bool SetsFieldOffsets = false;
};

void ApplyCommand(uint8_t command, const UnitBytes& unit, std::size_t p, ParsedSequence& parsed)
{
    ControlSequence& sequence = parsed.Sequence;
    switch (command) {
    case ForcedStartDisplayCommand:
        sequence.Forced = true;
        break;
    case StartDisplayCommand:
        sequence.Display = DisplayCommand::Start;
        break;
    case PaletteCommand:
        sequence.Colours = static_cast<uint16_t>(unit.Word(p));
        break;
    case StopDisplayCommand:
        sequence.Display = DisplayCommand::Stop;
        break;
    case ContrastCommand:
        sequence.Contrast = static_cast<uint16_t>(unit.Word(p));
        break;
    case AreaCommand: // Four 12-bit numbers: x1, x2, y1, y2.
        sequence.AreaX1 = static_cast<int32_t>((unit.Byte(p) << 4) | (unit.Byte(p + 1) >> 4));
        sequence.AreaX2 = static_cast<int32_t>(((unit.Byte(p + 1) & 0x0F) << 8) | unit.Byte(p + 2));
        sequence.AreaY1 = static_cast<int32_t>((unit.Byte(p + 3) << 4) | (unit.Byte(p + 4) >> 4));
        sequence.AreaY2 = static_cast<int32_t>(((unit.Byte(p + 4) & 0x0F) << 8) | unit.Byte(p + 5));
        parsed.SetsArea = true;
        break;
    case FieldOffsetsCommand:
        sequence.TopFieldOffset = static_cast<uint16_t>(unit.Word(p));
        sequence.BottomFieldOffset = static_cast<uint16_t>(unit.Word(p + 2));
        parsed.SetsFieldOffsets = true;
        break;
    default:
        break;
    }
}

// The sequence at start: delay, next offset, then commands up to the end command or the unit size.
ParsedSequence ParseControlSequence(const UnitBytes& unit, std::size_t start, std::size_t unitSize)
{
    ParsedSequence parsed;
    ControlSequence& sequence = parsed.Sequence;
    sequence.Present = true;
    sequence.Display = DisplayCommand::Start;
    sequence.Contrast = NoContrast;
    sequence.DelayMs = static_cast<int32_t>(unit.Word(start) * DelayTickTicks90kHz / TicksPerMs);
    sequence.NextOffset = static_cast<uint16_t>(unit.Word(start + 2));
    // The position is wider than the unit's 16-bit offsets and stops at the end of the assembled bytes: a command
    // running to the end of a 65,535-byte unit would otherwise wrap it round to the beginning, for ever.
    std::size_t p = start + 4;
    do { // The first command is read even when p lies at or beyond the unit size.
        if (p >= unit.Size())
            break;
        const uint8_t command = unit.Byte(p++);
        if (command == EndCommand)
            break;
        const std::size_t parameters = ParameterCount(command);
        if (!unit.Holds(p, parameters))
            break; // Parameters cut off by the end of the bytes are not applied.
        ApplyCommand(command, unit, p, parsed);
        p += parameters;
    } while (p < unitSize);
    if (sequence.Contrast == 0)
        sequence.Display = DisplayCommand::Stop; // Fully transparent: nothing is shown, whatever the commands said.
    return parsed;
}

// Width or height of the display area, taken modulo 65536 as the unit's 16-bit numbers are: a right edge left of
// the left edge gives the largest picture, an edge just left of the other gives the smallest.
int AreaLength(int32_t from, int32_t to, int largest)
{
    const int length = (to - from + 1) & 0xFFFF;
    return length == 0 ? 1 : std::min(length, largest);
}

// The bytes of a field as 2-bit pairs, the most significant pair of each byte first. The next bits wait
// left-aligned in a 64-bit window, so that a code is told apart and taken off without going back to memory.
class PairReader {
public:
    PairReader(const UnitBytes& unit, std::size_t begin, std::size_t end)
        : unit_(unit)
        , nextByte_(begin)
        , pair_(begin * 4)
        , end_(std::min(end, unit.Size()) * 4)
    {
    }

    // The next 32 bits; bits beyond the unit read as zero.
    uint32_t Peek()
    {
        if (buffered_ < 32) { // No code is longer than 28 bits: four more bytes suffice.
            const uint64_t bytes = (uint64_t {unit_.Byte(nextByte_)} << 24)
                | (uint64_t {unit_.Byte(nextByte_ + 1)} << 16) | (uint64_t {unit_.Byte(nextByte_ + 2)} << 8)
                | unit_.Byte(nextByte_ + 3);
            window_ |= bytes << (32 - buffered_);
            nextByte_ += 4;
            buffered_ += 32;
        }
        return static_cast<uint32_t>(window_ >> 32);
    }
    bool Holds(std::size_t pairs) const { return pair_ + pairs <= end_; }
    void Skip(std::size_t pairs)
    {
        window_ <<= 2 * pairs;
        buffered_ -= static_cast<int>(2 * pairs);
        pair_ += pairs;
    }
    // A row ends at a byte boundary: the remaining pairs of the current byte are skipped.
    void SkipRestOfByte() { Skip((4 - pair_ % 4) % 4); }

private:
    const UnitBytes& unit_;
    std::size_t nextByte_;
    std::size_t pair_;
    std::size_t end_;
    uint64_t window_ = 0;
    int buffered_ = 0; // Bits waiting in the window.
};

// The zero pairs that begin a code starting with a byte that is not zero, looked up rather than counted: this
// lies on the path from one code to the next.
constexpr std::array<uint8_t, 256> ZeroPairsOfFirstByte = [] {
    std::array<uint8_t, 256> zeros {};
    for (unsigned b = 1; b < 256; ++b)
        zeros[b] = static_cast<uint8_t>(b >= 0x40 ? 0 : b >= 0x10 ? 1 : b >= 0x04 ? 2 : 3);
    return zeros;
}();

struct Run {
    int Count = 0;
    unsigned Colour = 0;
};

// One run-length code. The number k of zero pairs that begin it gives its form: k + 1 pairs of count, then the
// colour pair, so 4, 8, 12 and 16 bits for k = 0..3 and 20, 24 and 28 bits for the rare k = 4..6; seven zero pairs
// (fourteen zero bits) and a colour fill the rest of the row. False when the field's bytes end inside the code.
bool ReadRun(PairReader& pairs, int restOfRow, Run& run)
{
    const uint32_t bits = pairs.Peek();
    const unsigned first = bits >> 24;
    const int zeros = first != 0 ? ZeroPairsOfFirstByte[first] : std::min(std::countl_zero(bits | 1u) / 2, 7);
    const int length = zeros == 7 ? 8 : 2 * zeros + 2;
    if (!pairs.Holds(static_cast<std::size_t>(length)))
        return false;
    run.Colour = (bits >> (32 - 2 * length)) & 3u;
    run.Count = zeros == 7 ? restOfRow : static_cast<int>((bits >> (30 - 4 * zeros)) & ((4u << (2 * zeros)) - 1));
    pairs.Skip(static_cast<std::size_t>(length));
    return true;
}

// Draws one field into every second row of the picture from firstRow on; a run never continues onto the next row.
void DecodeField(const UnitBytes& unit, std::size_t begin, std::size_t length, int firstRow, Picture& picture)
{
    PairReader pairs(unit, begin, begin + length);
    const int width = picture.Width();
    const int height = picture.Height();
    for (int row = firstRow; row < height; row += 2) {
        Rgb* pixels = picture.Row(row);
        Run run;
        for (int x = 0; x < width; x += run.Count) {
            if (!ReadRun(pairs, width - x, run))
                return;
            if (run.Colour != 0)
                std::fill(pixels + x, pixels + std::min(x + run.Count, width), GreyOfCode(run.Colour));
        }
        pairs.SkipRestOfByte();
    }
}

} // namespace

namespace {

// The first two sequences of the unit; the first as parsed, with what it set.
ParsedSequence ParseSequences(const UnitBytes& unit, ControlSequence& first, ControlSequence& second)
{
    const std::size_t unitSize = unit.Word(0); // Only the limit of command parsing.
    const std::size_t table = unit.Word(2);
    const ParsedSequence parsed = ParseControlSequence(unit, table, unitSize);
    first = parsed.Sequence;
    second = first.NextOffset >= table + 4 ? ParseControlSequence(unit, first.NextOffset, unitSize).Sequence
                                           : ControlSequence {};
    return parsed;
}

} // namespace

void ReadControlSequences(
    std::span<const uint8_t> data, std::size_t fill, ControlSequence& first, ControlSequence& second)
{
    ParseSequences(UnitBytes(data.first(std::min(fill, data.size()))), first, second);
}

void DecodeSubPicture(
    std::span<const uint8_t> data, std::size_t fill, Picture& picture, ControlSequence& first, ControlSequence& second)
{
    const UnitBytes unit(data.first(std::min(fill, data.size())));
    const ParsedSequence parsed = ParseSequences(unit, first, second);
    const std::size_t table = unit.Word(2);
    if (!parsed.SetsArea || !parsed.SetsFieldOffsets) {
        picture.Reset(1, 1); // No picture is defined; a black pixel holds no text.
        return;
    }
    picture.Reset(AreaLength(first.AreaX1, first.AreaX2, MaxSubPictureWidth),
        AreaLength(first.AreaY1, first.AreaY2, MaxSubPictureHeight));
    // The top field runs up to the bottom field, the bottom field up to the control table; lengths wrap at 65536.
    const std::size_t top = first.TopFieldOffset;
    const std::size_t bottom = first.BottomFieldOffset;
    DecodeField(unit, top, (bottom - top) & 0xFFFF, 0, picture);
    DecodeField(unit, bottom, (table - bottom) & 0xFFFF, 1, picture);
}

} // namespace pelkin
