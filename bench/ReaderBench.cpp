// The reading step over a synthetic VOB of 32 MiB in the page cache, and the sorting and assembly of the same
// packs already in memory: packs per second and bytes per second.
#include "ReaderSyntheticVob.h"
#include "extraction/ExtractionRun.h"
#include "extraction/PackLayout.h"
#include "extraction/SubPictureAssembly.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace pelkin {
namespace {

// 32 MiB at 512 packs to the MiB: 16,384 packs.
constexpr uint64_t BenchPacks = 32 * 512;

class NoMessages final : public MessagePort {
public:
    // Answers Yes to every question, so a run under measurement never waits for a person.
    MessageAnswer Ask(MessageKind, MessageButtons, const std::string&) override { return MessageAnswer::Yes; }
};

class CountingSink final : public SubPictureSink {
public:
    void OnSubPictureUnit(const ExtractionRun& run) override { Bytes += run.Unit.Fill; }
    uint64_t Bytes = 0;
};

void ReadVobFileOverSyntheticVob(benchmark::State& state)
{
    const test::TempFolder folder;
    const auto path = folder / "synthetic.vob";
    // Written before the timed loop, so the measurement covers reading only.
    bench::WriteSyntheticVob(path, BenchPacks);
    const auto run = std::make_unique<ExtractionRun>();
    SilentRunView view;
    NoMessages messages;
    CountingSink sink;
    RunPorts ports {view, messages, sink};
    for (auto _ : state) {
        StartRun(*run, view, {path});
        // FileIndex has to pass Files.size(), not just reach it: with the one file here the loop
        // goes on while it is 0 or 1.
        while (run->FileIndex <= run->Files.size())
            RunReadingStep(*run, ports);
    }
    benchmark::DoNotOptimize(sink.Bytes);
    state.SetItemsProcessed(int64_t(state.iterations() * BenchPacks));
    state.SetBytesProcessed(int64_t(state.iterations() * BenchPacks * PackSize));
}
BENCHMARK(ReadVobFileOverSyntheticVob)->Unit(benchmark::kMillisecond);

void SortAndAssemblePacksInMemory(benchmark::State& state)
{
    bench::SyntheticVob vob;
    // 4,096 packs are 13 whole GOPs of 300 and 196 packs of the next; GOPs 0, 6 and 12 carry
    // units, so a pass meets nine packets of 0x20.
    std::vector<test::Pack> packs(4096);
    for (test::Pack& pack : packs)
        pack = vob.NextPack();
    const auto unit = std::make_unique<SubPictureUnit>();
    StreamClock clock;
    SilentRunView view;
    int64_t units = 0;
    for (auto _ : state) {
        for (const test::Pack& bytes : packs) {
            const PackBytes pack(bytes);
            if (!HasPackStartCode(pack))
                continue;
            // Every pack with a start code goes to the clock first, navigation packs included,
            // before the branches below use it.
            OnPackClock(clock, ZeroTimeCode, pack);
            if (IsNavigationPack(pack)) {
                OnNavigationPack(clock, view, pack);
                continue;
            }
            const auto packet = FindSubPicturePacket(pack);
            // The order of the tests matters: packets of 0x21, which interleave with those of
            // 0x20, and the audio under 0x80 are dropped before they could be appended to the one
            // unit.
            if (packet && packet->SubStreamId == 0x20 && AppendSubPicturePacket(*unit, pack, *packet, clock)) {
                ++units;
                unit->Fill = 0;
            }
        }
    }
    benchmark::DoNotOptimize(units);
    state.SetItemsProcessed(int64_t(state.iterations() * packs.size()));
    state.SetBytesProcessed(int64_t(state.iterations() * packs.size() * PackSize));
}
BENCHMARK(SortAndAssemblePacksInMemory);

} // namespace
} // namespace pelkin
