// Decoding, text colour detection and crop of a typical subtitle unit: a 720 x 100 area holding two lines of
// outlined text, run-length coded here the way an authoring tool codes it; and its repainting in a disc's colours.
#include "core/Picture.h"
#include "imaging/SubPictureDecoder.h"
#include "imaging/SubPictureExport.h"
#include "imaging/TextColor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace pelkin {
namespace {

struct Stroke {
    int X;
    int Y;
    int Width;
    int Height;
};

// Letter-like shapes 10 pixels wide, 22 high with an x-height of 16, drawn with strokes 3 pixels wide.
const std::vector<std::vector<Stroke>> Letters {
    {{0, 0, 3, 22}}, // l
    {{0, 6, 3, 16}, {7, 6, 3, 16}, {0, 6, 10, 3}, {0, 19, 10, 3}}, // o
    {{0, 6, 3, 16}, {7, 6, 3, 16}, {0, 6, 10, 3}}, // n
    {{0, 6, 3, 16}, {0, 0, 3, 3}}, // i
    {{0, 6, 3, 16}, {0, 6, 10, 3}, {0, 12, 10, 3}, {0, 19, 10, 3}, {7, 6, 3, 9}}, // e
    {}, // space
};

// Two centred lines of 32 letters in a 720 x 100 area, as an authoring tool draws text: the fill in code 2, an
// outline 2 pixels wide in code 1 around it, the background in code 0.
Picture TwoLinesOfText()
{
    Picture picture(720, 100);
    for (int line = 0; line < 2; ++line)
        for (int letter = 0; letter < 32; ++letter)
            for (const Stroke& stroke : Letters[(letter * 7 + line) % Letters.size()])
                picture.FillRect(136 + letter * 14 + stroke.X, 14 + line * 35 + stroke.Y, stroke.Width, stroke.Height,
                    GreyOfCode(2));
    Picture outlined = picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (picture.At(x, y) == Black && picture.Contains(x + dx, y + dy)
                        && picture.At(x + dx, y + dy) == GreyOfCode(2))
                        outlined.Set(x, y, GreyOfCode(1));
    return outlined;
}

class PairWriter {
public:
    void Put(unsigned pair)
    {
        if (pairs_ % 4 == 0)
            Bytes.push_back(0);
        Bytes.back() = static_cast<uint8_t>(Bytes.back() | (pair << (6 - 2 * (pairs_ % 4))));
        ++pairs_;
    }
    void AlignToByte() { pairs_ = (pairs_ + 3) / 4 * 4; }

    std::vector<uint8_t> Bytes;

private:
    int pairs_ = 0;
};

// The shortest code for a run of 1..255 pixels: 4, 8, 12 or 16 bits.
void PutRun(PairWriter& writer, int count, unsigned code)
{
    const int countPairs = count < 4 ? 1 : count < 16 ? 2 : count < 64 ? 3 : 4;
    for (int i = 1; i < countPairs; ++i)
        writer.Put(0);
    for (int i = countPairs - 1; i >= 0; --i)
        writer.Put(static_cast<unsigned>(count >> (2 * i)) & 3);
    writer.Put(code);
}

std::vector<uint8_t> EncodeField(const Picture& picture, int firstRow)
{
    PairWriter writer;
    for (int y = firstRow; y < picture.Height(); y += 2) {
        const Rgb* row = picture.Row(y);
        for (int x = 0; x < picture.Width();) {
            const int end = static_cast<int>(
                std::find_if(row + x, row + picture.Width(), [&](Rgb p) { return p != row[x]; }) - row);
            const unsigned code = row[x] / 0x555555;
            if (end == picture.Width()) {
                for (int i = 0; i < 7; ++i) // The rest of the row.
                    writer.Put(0);
                writer.Put(code);
            } else {
                for (int left = end - x; left > 0; left -= 255)
                    PutRun(writer, std::min(left, 255), code);
            }
            x = end;
        }
        writer.AlignToByte();
    }
    return writer.Bytes;
}

std::vector<uint8_t> TypicalUnit()
{
    const Picture picture = TwoLinesOfText();
    const std::vector<uint8_t> top = EncodeField(picture, 0);
    const std::vector<uint8_t> bottom = EncodeField(picture, 1);
    const auto bottomOffset = static_cast<uint16_t>(4 + top.size());
    const auto table = static_cast<uint16_t>(bottomOffset + bottom.size());
    const auto second = static_cast<uint16_t>(table + 24);
    std::vector<uint8_t> unit {0, 0, static_cast<uint8_t>(table >> 8), static_cast<uint8_t>(table)};
    unit.insert(unit.end(), top.begin(), top.end());
    unit.insert(unit.end(), bottom.begin(), bottom.end());
    const std::vector<uint8_t> sequences {0x00, 0x00, static_cast<uint8_t>(second >> 8), static_cast<uint8_t>(second),
        0x01, 0x03, 0x10, 0x11, 0x04, 0x0F, 0xF0, 0x05, 0x00, 0x02, 0xCF, 0x00, 0x00, 0x63, 0x06, 0x00, 0x04,
        static_cast<uint8_t>(bottomOffset >> 8), static_cast<uint8_t>(bottomOffset), 0xFF, 0x00, 0xD3,
        static_cast<uint8_t>(second >> 8), static_cast<uint8_t>(second), 0x02, 0xFF};
    unit.insert(unit.end(), sequences.begin(), sequences.end());
    unit[0] = static_cast<uint8_t>(unit.size() >> 8);
    unit[1] = static_cast<uint8_t>(unit.size());
    return unit;
}

void DecodeDetectAndCrop(benchmark::State& state)
{
    const std::vector<uint8_t> unit = TypicalUnit();
    std::vector<uint8_t> buffer(unit);
    buffer.resize(65536);
    Picture picture;
    ControlSequence first;
    ControlSequence second;
    for (auto _ : state) {
        DecodeSubPicture(buffer, unit.size(), picture, first, second);
        CropToText(picture, GreyOfCode(DetectTextColor(picture)));
        benchmark::DoNotOptimize(picture.Row(0));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["unit_bytes"] = static_cast<double>(unit.size());
    state.counters["cropped_width"] = picture.Width();
}
BENCHMARK(DecodeDetectAndCrop);

// A shown picture in the disc's colours: the decoded area copied, then repainted, as the main window shows it.
void CopyAndPaintInDiscColours(benchmark::State& state)
{
    const Picture decoded = TwoLinesOfText();
    const DiscColours disc {{0x000000, 0x3050C0, 0xF0D020, 0xFFFFFF}, 0x3210, 0xFFF0};
    for (auto _ : state) {
        Picture shown = decoded;
        PaintInDiscColours(shown, disc);
        benchmark::DoNotOptimize(shown.Row(0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CopyAndPaintInDiscColours);

} // namespace
} // namespace pelkin
