// The document at its largest size of normal use, 15,000 subtitles: rebuilding the text, saving it and reading
// the file back.
#include "document/PelkinFormatReader.h"
#include "document/SaveAs.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace pelkin {
namespace {

// Answers at once, so that no question can hold up a timed loop.
class YesToEverything : public MessagePort {
public:
    MessageAnswer Ask(MessageKind, MessageButtons, const std::string&) override { return MessageAnswer::Yes; }
};

// Gives the same path for opening and saving and never reports a cancelled dialog, so what SaveAs
// writes is what OpenPelkinFormat is pointed at.
class ChosenFile : public FileDialogPort {
public:
    explicit ChosenFile(std::filesystem::path path)
        : path_(std::move(path))
    {
    }
    std::optional<std::filesystem::path> OpenFile(const FileDialogRequest&) override { return path_; }
    std::optional<std::filesystem::path> SaveFile(const FileDialogRequest&) override { return path_; }

private:
    std::filesystem::path path_;
};

void AppendFilm(SubtitleDocument& document)
{
    // Subtitles start 6 seconds apart and last 3333 ms: the first runs from 1234 to 4567 ms, the
    // second from 7234 to 10567 ms. They never overlap, and the last ends just under 25 hours.
    for (int k = 0; k < 15'000; ++k)
        document.AppendSubtitle({"- Where were you last night, John?", "- At the pictures, with Mary."}, true,
            MsToTimeCode(k * 6000LL + 1234), MsToTimeCode(k * 6000LL + 4567));
}

const std::filesystem::path& FilmFile()
{
    static const std::filesystem::path path = std::filesystem::temp_directory_path() / "pelkin-bench-film.plk";
    return path;
}

void BM_RebuildText15000(benchmark::State& state)
{
    SubtitleDocument document;
    AppendFilm(document);
    // The document is filled before the loop, so only the rebuilding is timed.
    for (auto _ : state) {
        document.RebuildText();
        benchmark::DoNotOptimize(document.TextLines().size());
    }
}
BENCHMARK(BM_RebuildText15000)->Unit(benchmark::kMillisecond);

void BM_SaveAs15000(benchmark::State& state)
{
    SubtitleDocument document;
    AppendFilm(document);
    YesToEverything messages;
    ChosenFile dialogs(FilmFile());
    for (auto _ : state) {
        // Set before each save, so that every pass starts with the document marked unsaved,
        // whatever the previous pass left in the flag.
        document.TextNotSaved = true;
        SaveAs(document, messages, dialogs);
    }
    // The size of the last file written stands for every pass, as the same document is saved each
    // time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(FilmFile())));
}
BENCHMARK(BM_SaveAs15000)->Unit(benchmark::kMillisecond);

void BM_OpenPelkinFormat15000(benchmark::State& state)
{
    SubtitleDocument written;
    AppendFilm(written);
    YesToEverything messages;
    ChosenFile dialogs(FilmFile());
    // Writes its own file before timing, so this benchmark does not depend on the save benchmark
    // having run.
    SaveAs(written, messages, dialogs);
    SubtitleDocument document;
    for (auto _ : state) {
        OpenPelkinFormat(document, messages, dialogs);
        benchmark::DoNotOptimize(document.TextLines().size());
    }
    // The same document is read into on each pass, so this also catches a reader that appends: a
    // second pass would then leave 30,000 subtitles.
    if (document.List.Count() != 15'000)
        state.SkipWithError("the file did not read back");
    std::filesystem::remove(FilmFile());
}
BENCHMARK(BM_OpenPelkinFormat15000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pelkin
