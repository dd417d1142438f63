// Writing and reading a full matrix of 512 glyphs: as bytes in memory, and as a file saved and read back.
#include "matrix/MatrixFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

using namespace pelkin;

// AddChar needs an editor to notify; this one ignores it, so no window takes part in filling the
// matrix.
class NoEditor : public MatrixEditorView {
public:
    void ReloadEditor() override { }
    void EditorCharAdded(int) override { }
};

CharMatrix FullMatrix()
{
    NoEditor editor;
    CharMatrix matrix;
    // The fixed seed and the direct use of the engine's output, which the standard defines, give
    // the same glyphs on every call, so runs can be compared.
    std::mt19937 random(512);
    Picture glyph(GlyphSize, GlyphSize);
    for (int i = 1; i <= MaxChars; ++i) {
        // Sets every pixel, about a third of them White, so nothing of the previous glyph remains
        // in the reused picture.
        for (int y = 0; y < GlyphSize; ++y)
            for (int x = 0; x < GlyphSize; ++x)
                glyph.Set(x, y, random() % 3 == 0 ? White : Black);
        // The number passed cycles through 0 to 44: glyph 44 gets 44, glyph 45 gets 0 and glyph 46
        // gets 1.
        matrix.AddChar(glyph, White, static_cast<uint8_t>(i % 45), "glyph " + std::to_string(i), editor);
    }
    matrix.SetDescription("A full matrix");
    return matrix;
}

void BM_MatrixFileBytes(benchmark::State& state)
{
    const CharMatrix matrix = FullMatrix();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatrixFileBytes(matrix));
}
BENCHMARK(BM_MatrixFileBytes)->Unit(benchmark::kMicrosecond);

void BM_ParseMatrixFile(benchmark::State& state)
{
    const std::string bytes = MatrixFileBytes(FullMatrix());
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMatrixFile(bytes, "full.sum"));
}
BENCHMARK(BM_ParseMatrixFile)->Unit(benchmark::kMicrosecond);

// Draws a new random name on each call, so a caller must keep the path to write, read and remove
// the same file.
std::filesystem::path BenchFile()
{
    return std::filesystem::temp_directory_path()
        / ("pelkin-bench-" + std::to_string(std::random_device {}()) + ".sum");
}

void BM_WriteMatrixFile(benchmark::State& state)
{
    const CharMatrix matrix = FullMatrix();
    const std::filesystem::path file = BenchFile();
    // The path stays the same, so passes after the first write over an existing file.
    for (auto _ : state)
        WriteMatrixFile(matrix, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_WriteMatrixFile)->Unit(benchmark::kMicrosecond);

void BM_ReadMatrixFile(benchmark::State& state)
{
    const std::filesystem::path file = BenchFile();
    // Saved once before the loop, which leaves only the reading to be timed.
    WriteMatrixFile(FullMatrix(), file);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadMatrixFile(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadMatrixFile)->Unit(benchmark::kMicrosecond);

} // namespace
