/*
 * Drives an extraction run over small VOB files made of hand-built 2048-byte packs and checks what
 * comes out. A test writes its packs into a temporary folder, hands the paths to F.Start, then
 * calls RunReadingStep or TickUntilStopped. Dispatched units gather in F.Sink.Units, questions in
 * F.Messages.Asked, with the replies queued in Answers beforehand. The OnUnit and OnEvents hooks
 * act from inside the reading, the way a user or a timer would. FileIndex counts from 1 and ends
 * one past the last file, while ResumePosition and FirstPack count records from 0.
 */
#include "extraction/ExtractionRun.h"

#include "extraction/PackBuilder.h"
#include "extraction/RunFakes.h"
#include "extraction/RunTexts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <sys/stat.h>

namespace pelkin {
namespace {

using test::Pack;
using test::PackBuilder;
using test::UnitBytes;

// A one-packet unit of the sub-stream whose bytes tell which one it is.
Pack OneUnit(uint8_t mark, uint8_t subStreamId = 0x20)
{
    // The PTS runs at 90,000 ticks a second, so the mark is also the unit's time in seconds: mark
    // 1 is expected at 00:00:01,000.
    return PackBuilder().SubPicture(subStreamId, UnitBytes(100, 100, mark), 90'000u * mark).Padding();
}

// Serves as filler that yields no unit, and as a place where a requested pause can take effect.
Pack Video()
{
    return PackBuilder().Video();
}

std::vector<Pack> Packs(std::size_t count, const Pack& pack)
{
    return std::vector<Pack>(count, pack);
}

uint8_t MarkOf(const test::CollectedUnit& unit)
{
    // Undoes the offset of 2 with which the mark sits in the third byte. Meant for units built by
    // OneUnit; at() throws on a unit shorter than three bytes.
    return unit.Bytes.at(2) - 2;
}

class ExtractionRunTest : public testing::Test {
protected:
    // The extra bytes follow the last pack and leave an incomplete record at the end of the file.
    // The position of a pack in the list is its record number.
    std::filesystem::path Vob(const std::string& name, const std::vector<Pack>& packs, std::size_t extraBytes = 0)
    {
        const auto path = Folder / name;
        test::WriteVob(path, packs, extraBytes);
        return path;
    }

    test::TempFolder Folder;
    // Declared after Folder, so it is destroyed before the folder is.
    test::RunFixture F;
};

TEST_F(ExtractionRunTest, StartRunSetsTheRunGoingFromItsFirstFile)
{
    // Stale values from an earlier run, so that each reset checked below is seen to happen.
    F.Run.SubPicturesTotal = 5;
    F.Run.ResumePosition = 9;
    F.Run.SubPictureFirstPack = 8;
    F.Run.Unit.Fill = 10;
    F.Run.Clock.FrameStep = 3;
    F.Run.Clock.FrameRate = NtscMode;
    F.Start({"a.vob", "b.vob"});
    EXPECT_EQ(F.Run.SubPicturesTotal, 0);
    EXPECT_EQ(F.Run.Files.size(), 2u);
    EXPECT_EQ(F.Run.FileIndex, 1);
    EXPECT_EQ(F.Run.ResumePosition, 0);
    EXPECT_EQ(F.Run.SubPictureFirstPack, 0);
    EXPECT_EQ(F.Run.Unit.Fill, 10); // Kept while no navigation time has passed.
    EXPECT_EQ(F.Run.Clock.FrameStep, 0);
    EXPECT_EQ(F.Run.Clock.FrameRate.FpsTimes100, FrameRateUndetected);
    EXPECT_FALSE(F.Run.Paused);
    EXPECT_EQ(F.View.PauseCaption, PauseCaption);

    // One unit of cell time is enough to count as navigation time passed, and now the same Start
    // must empty the unit that it kept above.
    F.Run.Clock.CellTotal = CellTime {0, 0, 0, 1};
    F.Start({"a.vob"});
    EXPECT_EQ(F.Run.Unit.Fill, 0);
    EXPECT_FALSE(F.Run.Paused); // Not paused: nothing to toggle.
}

TEST_F(ExtractionRunTest, TogglePauseSwitchesTheCaption)
{
    // A new run begins paused, so the first toggle sets it going and the second one pauses it. The
    // caption names what the next press will do, not the present state.
    TogglePause(F.Run, F.View);
    EXPECT_FALSE(F.Run.Paused);
    EXPECT_EQ(F.View.PauseCaption, "&Pause \x7f");
    TogglePause(F.Run, F.View);
    EXPECT_TRUE(F.Run.Paused);
    EXPECT_EQ(F.View.PauseCaption, "&Continue >");
}

TEST_F(ExtractionRunTest, ReadsEveryFileInTurnAndThenDoesNothing)
{
    // The unit marked 2 belongs to sub-stream 0x21 and must be neither dispatched nor counted,
    // which is why mark 3 comes out as the second unit of its file.
    const auto a = Vob("a.vob", {Video(), OneUnit(1), Video(), OneUnit(2, 0x21), OneUnit(3)});
    const auto b = Vob("VTS_01_2.VOB", {OneUnit(4)});
    F.Start({a, b});
    // One step reads a whole file when nothing pauses it: FileIndex goes from 1 to 2 here and to 3
    // after the next step.
    RunReadingStep(F.Run, F.Ports);
    EXPECT_EQ(F.View.Labels[RunLabel::LabelVobFile], "a.vob");
    EXPECT_EQ(F.View.Labels[RunLabel::LabelVobNum], "1");
    EXPECT_EQ(F.View.Labels[RunLabel::LabelVobNb], "2");
    EXPECT_EQ(F.Run.FileIndex, 2);
    RunReadingStep(F.Run, F.Ports);
    EXPECT_EQ(F.View.Labels[RunLabel::LabelVobFile], "VTS_01_2.VOB");
    ASSERT_EQ(F.Sink.Units.size(), 3u);
    EXPECT_EQ(MarkOf(F.Sink.Units[0]), 1);
    EXPECT_EQ(F.Sink.Units[0].FirstPack, 1);
    EXPECT_EQ(F.Sink.Units[0].Time, (TimeCode {0, 0, 1, 0}));
    EXPECT_EQ(MarkOf(F.Sink.Units[1]), 3);
    EXPECT_EQ(F.Sink.Units[1].InVob, 2);
    EXPECT_EQ(MarkOf(F.Sink.Units[2]), 4);
    // The count within the file starts again at 1 with the second file, while the total goes on to
    // 3.
    EXPECT_EQ(F.Sink.Units[2].InVob, 1);
    EXPECT_EQ(F.Sink.Units[2].Total, 3);
    EXPECT_EQ(F.View.Labels[RunLabel::LabelTotalNbSup], "2"); // Shown when the second file began.

    // Finished: the Pause button is disabled, "Open Vob(s)" enabled, and further ticks do nothing.
    EXPECT_EQ(F.Run.FileIndex, 3);
    EXPECT_FALSE(F.Run.Reading);
    EXPECT_FALSE(F.View.PauseEnabled);
    EXPECT_TRUE(F.View.OpenVobsEnabled);
    // Compared after one more step, to show that a finished run returns before it even lets events
    // run.
    const int eventRuns = F.View.EventRuns;
    RunReadingStep(F.Run, F.Ports);
    EXPECT_EQ(F.View.EventRuns, eventRuns);
    EXPECT_EQ(F.Sink.Units.size(), 3u);
}

TEST_F(ExtractionRunTest, PausesAtAPackOfAnotherStreamAndResumesAfterItAcrossFiles)
{
    const auto a = Vob("1.vob", {OneUnit(1), Video()});
    // Records 0 to 4. The pause is requested at record 0, yet unit 3 at record 2 is still
    // dispatched, because the run stops at the video pack at record 3.
    const auto b = Vob("2.vob", {OneUnit(2), PackBuilder().Navigation(0, 0, 0, 0x40), OneUnit(3), Video(), OneUnit(4)});
    const auto c = Vob("3.vob", {OneUnit(5)});
    F.Start({a, b, c});
    // The user presses Pause while unit 2 is being dispatched.
    F.Sink.OnUnit = [&] {
        if (MarkOf(F.Sink.Units.back()) == 2)
            TogglePause(F.Run, F.View);
    };
    F.TickUntilStopped();
    ASSERT_TRUE(F.Run.Paused);
    EXPECT_FALSE(F.Run.Reading);
    // A pause leaves FileIndex on the file being read, so that resuming goes back into it.
    EXPECT_EQ(F.Run.FileIndex, 2);
    EXPECT_EQ(F.Run.ResumePosition, 4); // After the video pack at 3; the navigation pack is no pause point.
    EXPECT_EQ(F.Sink.Units.size(), 3u);
    EXPECT_TRUE(F.View.PauseEnabled);
    EXPECT_TRUE(F.View.OpenVobsEnabled);
    EXPECT_EQ(F.View.PauseCaption, ContinueCaption);

    RunReadingStep(F.Run, F.Ports); // Paused: nothing happens.
    EXPECT_EQ(F.Sink.Units.size(), 3u);

    TogglePause(F.Run, F.View);
    F.TickUntilStopped();
    ASSERT_EQ(F.Sink.Units.size(), 5u);
    EXPECT_EQ(MarkOf(F.Sink.Units[3]), 4);
    EXPECT_EQ(F.Sink.Units[3].FirstPack, 4);
    EXPECT_EQ(F.Sink.Units[3].InVob, 3); // The count of file 2 goes on.
    EXPECT_EQ(MarkOf(F.Sink.Units[4]), 5);
    EXPECT_EQ(F.Run.FileIndex, 4);
}

TEST_F(ExtractionRunTest, APauseRequestedInsideAUnitWaitsForTheUnitToEnd)
{
    // Events run at record 512, in the middle of a unit of three packets.
    std::vector<Pack> packs = Packs(520, Video());
    const std::vector<uint8_t> bytes = UnitBytes(3000, 3000);
    const std::span<const uint8_t> all(bytes);
    // The 3000 bytes are split 1500, 1000 and 500, and just the first packet has a PTS. Record 511
    // is the last of the first 512, so events run while half of the unit is assembled.
    packs[511] = PackBuilder().SubPicture(0x20, all.first(1500), 0);
    packs[512] = PackBuilder().SubPicture(0x20, all.subspan(1500, 1000), std::nullopt);
    packs[513] = PackBuilder().SubPicture(0x20, all.subspan(2500), std::nullopt).Padding();
    packs[514] = PackBuilder().Navigation(0, 0, 1, 0x40);
    const auto a = Vob("a.vob", packs);
    F.Start({a});
    F.View.OnEvents = [&] {
        // A filled unit buffer picks out the event call that falls inside the unit. The test on
        // Paused keeps a later call from toggling the pause off again.
        if (!F.Run.Paused && F.Run.Unit.Fill > 0)
            TogglePause(F.Run, F.View);
    };
    F.TickUntilStopped();
    ASSERT_TRUE(F.Run.Paused);
    ASSERT_EQ(F.Sink.Units.size(), 1u);
    EXPECT_EQ(F.Sink.Units[0].Bytes, bytes);
    EXPECT_EQ(F.Run.ResumePosition, 516); // Stopped at the video pack 515.
}

TEST_F(ExtractionRunTest, AUnitToReadAgainResumesAtItsFirstPackEvenAtRecordZero)
{
    // What the learning step does when the user pauses on a new character.
    const auto a = Vob("a.vob", {OneUnit(1), Video(), OneUnit(2)});
    F.Start({a});
    F.Sink.OnUnit = [&] {
        // True for the first dispatch alone; without it the second reading of the unit would pause
        // the run again.
        if (F.Sink.Units.size() == 1) {
            // The unit starts at record 0, so 0 must count as a real resume position here. If it
            // were taken for "none set", the run would go on behind the video pack and unit 1
            // would not come again.
            F.Run.ResumePosition = F.Run.SubPictureFirstPack;
            // Both counts are taken back because the unit will be counted again when it is reread:
            // its second dispatch must still have Total 1.
            --F.Run.SubPicturesInVob;
            --F.Run.SubPicturesTotal;
            TogglePause(F.Run, F.View);
        }
    };
    F.TickUntilStopped();
    ASSERT_TRUE(F.Run.Paused);
    EXPECT_EQ(F.Run.ResumePosition, 0);
    TogglePause(F.Run, F.View);
    F.TickUntilStopped();
    ASSERT_EQ(F.Sink.Units.size(), 3u);
    EXPECT_EQ(MarkOf(F.Sink.Units[1]), 1);
    EXPECT_EQ(F.Sink.Units[1].Total, 1);
    EXPECT_EQ(MarkOf(F.Sink.Units[2]), 2);
}

TEST_F(ExtractionRunTest, CompletesAUnitCutByTheEndOfAFileFromTheNextFile)
{
    const std::vector<uint8_t> bytes = UnitBytes(3000, 3000);
    const std::span<const uint8_t> all(bytes);
    // The file ends with 2000 of the 3000 bytes read, so the partly filled unit has to survive the
    // change of file.
    const auto a = Vob("a.vob", {Video(), PackBuilder().SubPicture(0x20, all.first(2000), 0)});
    const auto b = Vob("b.vob", {PackBuilder().SubPicture(0x20, all.subspan(2000), std::nullopt), Video()});
    F.Start({a, b});
    F.TickUntilStopped();
    ASSERT_EQ(F.Sink.Units.size(), 1u);
    EXPECT_EQ(F.Sink.Units[0].Bytes, bytes);
    // The unit belongs to the file in which it is completed, and is the first one counted there.
    EXPECT_EQ(F.Sink.Units[0].FileIndex, 2);
    EXPECT_EQ(F.Sink.Units[0].InVob, 1);
}

TEST_F(ExtractionRunTest, AsksAboutABadPackHeaderAndSkipsOnlyThatPackOnYes)
{
    for (const MessageAnswer answer : {MessageAnswer::Yes, MessageAnswer::No}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        // A fixture of its own for each answer, so that units, questions and counters from the
        // first pass don't reach the second.
        test::RunFixture f;
        std::vector<Pack> packs = Packs(10, Video());
        // An all-zero pack has no pack start code. The unit right behind it tells the answers
        // apart: Yes gives units 8 and 9, No gives up the rest of the file and leaves just 9.
        packs[7] = Pack {};
        packs[8] = OneUnit(8);
        const auto a = Vob("a.vob", packs);
        const auto b = Vob("b.vob", {OneUnit(9)});
        f.Messages.Answers = {answer};
        f.Start({a, b});
        f.TickUntilStopped();
        ASSERT_EQ(f.Messages.Asked.size(), 1u);
        EXPECT_EQ(f.Messages.Asked[0].Text, "Bad packet header at LBA: 7\rDo you want to continue ?");
        EXPECT_EQ(f.Messages.Asked[0].Kind, MessageKind::Warning);
        EXPECT_EQ(f.Messages.Asked[0].Buttons, MessageButtons::YesNo);
        ASSERT_EQ(f.Sink.Units.size(), answer == MessageAnswer::Yes ? 2u : 1u);
        EXPECT_EQ(MarkOf(f.Sink.Units.back()), 9); // No ends the file only: the run goes on.
        EXPECT_EQ(f.Run.FileIndex, 3);
    }
}

TEST_F(ExtractionRunTest, EndsAFileThatCannotBeReadWithTheCryptedMessage)
{
    // A directory exists under its name but can't be read as a file, so it gets the message,
    // unlike a missing file, which is waited for in silence.
    std::filesystem::create_directory(Folder / "folder.vob");
    const auto b = Vob("b.vob", {OneUnit(1)});
    F.Messages.Answers = {MessageAnswer::Ok};
    F.Start({Folder / "folder.vob", b});
    F.TickUntilStopped();
    ASSERT_EQ(F.Messages.Asked.size(), 1u);
    EXPECT_EQ(F.Messages.Asked[0].Text,
        "Can't open file " + (Folder / "folder.vob").string()
            + "\rIt might be crypted, you can try to copy it with DECSS");
    EXPECT_EQ(F.Messages.Asked[0].Buttons, MessageButtons::Ok);
    EXPECT_EQ(F.Sink.Units.size(), 1u);
    EXPECT_EQ(F.Run.FileIndex, 3);
}

TEST_F(ExtractionRunTest, AFailedDispatchEndsTheFileAndEmptiesTheUnit)
{
    const auto a = Vob("a.vob", {OneUnit(1), OneUnit(2)});
    const auto b = Vob("b.vob", {OneUnit(3)});
    F.Messages.Answers = {MessageAnswer::Ok};
    F.Sink.OnUnit = [&] {
        // The sink has already stored the unit when the hook throws, so unit 1 stays in the list.
        // Unit 2 of the same file is never dispatched.
        if (F.Sink.Units.size() == 1)
            throw std::runtime_error("export failed");
    };
    F.Start({a, b});
    F.TickUntilStopped();
    ASSERT_EQ(F.Messages.Asked.size(), 1u);
    // rfind from position 0 can match at the very start alone, so this checks how the text begins.
    EXPECT_EQ(F.Messages.Asked[0].Text.rfind("Can't open file " + a.string(), 0), 0u);
    ASSERT_EQ(F.Sink.Units.size(), 2u);
    EXPECT_EQ(MarkOf(F.Sink.Units[1]), 3);
    // Exactly 100 bytes: anything left over from the failed unit would have been put in front of
    // these.
    EXPECT_EQ(F.Sink.Units[1].Bytes.size(), 100u);
}

// A file cut while it is read (or a bad sector): the records that arrived are read, then the file is given up.
TEST_F(ExtractionRunTest, AShortReadDispatchesTheRecordsThatArrivedThenGivesTheFileUp)
{
    std::vector<Pack> packs = Packs(1100, Video());
    // The mark is a tenth of the record number, which keeps it within a byte: record 690 gives 69.
    // Record 900 lies beyond the later cut and must not appear.
    for (const int record : {10, 600, 690, 900})
        packs[record] = OneUnit(uint8_t(record / 10));
    const auto a = Vob("a.vob", packs);
    const auto b = Vob("b.vob", {OneUnit(1)});
    F.Messages.Answers = {MessageAnswer::Ok};
    // The first block (512 records) is read by the time the first unit comes; then the file loses its end.
    F.Sink.OnUnit = [&] {
        // Leaves 700 whole records and a piece of 100 bytes. The condition makes the cut happen
        // once.
        if (F.Sink.Units.size() == 1)
            std::filesystem::resize_file(a, 700 * 2048 + 100);
    };
    F.Start({a, b});
    F.TickUntilStopped();
    ASSERT_EQ(F.Sink.Units.size(), 4u);
    EXPECT_EQ(MarkOf(F.Sink.Units[1]), 60);
    EXPECT_EQ(MarkOf(F.Sink.Units[2]), 69);
    EXPECT_EQ(MarkOf(F.Sink.Units[3]), 1);
    ASSERT_EQ(F.Messages.Asked.size(), 1u);
    EXPECT_EQ(F.Messages.Asked[0].Text, CantOpenFileText(a));
    EXPECT_EQ(F.Run.Report.FailedFiles, std::vector<std::filesystem::path> {a});
    // 700 records of the cut file and one of the second; the 100-byte piece doesn't count as a
    // pack.
    EXPECT_EQ(F.Run.Report.ValidPacks, 701);
}

TEST_F(ExtractionRunTest, ReportsTheFilesGivenUpAndThePacksSkippedUntilTheNextStart)
{
    std::vector<Pack> packs = Packs(5, Video());
    packs[1] = packs[3] = Pack {};
    const auto a = Vob("a.vob", packs);
    std::filesystem::create_directory(Folder / "folder.vob");
    // Nothing writes to this pipe, so an ordinary blocking open for reading would hang the test.
    // The run has to list it as failed instead.
    ASSERT_EQ(mkfifo((Folder / "pipe.vob").c_str(), 0600), 0);
    // In the order asked: two bad packs in the first file, then the folder, then the pipe.
    F.Messages.Answers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Ok};
    F.Start({a, Folder / "folder.vob", Folder / "pipe.vob"});
    F.TickUntilStopped();
    EXPECT_EQ(F.Run.Report.SkippedPacks, 2);
    EXPECT_EQ(F.Run.Report.ValidPacks, 3);
    EXPECT_EQ(
        F.Run.Report.FailedFiles, (std::vector<std::filesystem::path> {Folder / "folder.vob", Folder / "pipe.vob"}));
    // Start alone clears the report; no reading step follows before the checks.
    F.Start({a});
    EXPECT_EQ(F.Run.Report.FailedFiles.size(), 0u);
    EXPECT_EQ(F.Run.Report.SkippedPacks, 0);
}

TEST_F(ExtractionRunTest, WaitsSilentlyForAMissingFile)
{
    F.Start({Folder / "later.vob"});
    RunReadingStep(F.Run, F.Ports);
    // FileIndex stays on the missing file, so each later step tries it again. Once the file
    // exists, the next step reads it.
    EXPECT_EQ(F.Run.FileIndex, 1);
    EXPECT_FALSE(F.Run.Reading);
    EXPECT_TRUE(F.View.Progress.empty());
    Vob("later.vob", {OneUnit(1)});
    RunReadingStep(F.Run, F.Ports);
    EXPECT_EQ(F.Sink.Units.size(), 1u);
}

TEST_F(ExtractionRunTest, ReadsWholeRecordsOnlyAndEndsShortFilesAtOnce)
{
    struct Case {
        std::size_t Packs;
        std::size_t ExtraBytes;
        std::size_t Units;
    };
    // The trailing piece is not a valid pack: reading it would ask about its header.
    const Case cases[] = {{0, 0, 0}, {0, 100, 0}, {0, 2047, 0}, {3, 100, 3}, {1, 2047, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Packs * 2048 + c.ExtraBytes);
        test::RunFixture f;
        f.Start({Vob("a.vob", Packs(c.Packs, OneUnit(1)), c.ExtraBytes)});
        f.TickUntilStopped();
        EXPECT_TRUE(f.Messages.Asked.empty());
        EXPECT_EQ(f.Sink.Units.size(), c.Units);
        EXPECT_EQ(f.Run.FileIndex, 2);
        ASSERT_FALSE(f.View.Progress.empty());
        // A file without one whole record must also finish at 100.
        EXPECT_EQ(f.View.Progress.back(), 100);
    }
}

TEST_F(ExtractionRunTest, ShowsTheProgressEvery512PacksAndLetsEventsRun)
{
    F.Start({Vob("a.vob", Packs(1100, Video()))});
    // The timer fires while events run, and finds Reading set.
    F.View.OnEvents = [&] { RunReadingStep(F.Run, F.Ports); };
    F.TickUntilStopped();
    EXPECT_EQ(F.View.Positions, (std::vector<std::string> {"0/2 MB", "1/2 MB", "2/2 MB"}));
    // The first 0 is the reset for a new file, the second the report at record 0. Then 512 of 1100
    // records give 46 and 1024 give 93, both rounded down.
    EXPECT_EQ(F.View.Progress, (std::vector<int> {0, 0, 46, 93, 100}));
    EXPECT_EQ(F.View.EventRuns, 3);
}

TEST_F(ExtractionRunTest, ResumingAtRecord1024ShowsTwoMiBBeforeTheFirstRead)
{
    F.Start({Vob("a.vob", Packs(1100, Video()))});
    // Set after Start, which puts the position back to 0. 1024 records of 2048 bytes are 2 MiB.
    F.Run.ResumePosition = 1024;
    F.Run.SubPicturesInVob = 4;
    F.TickUntilStopped();
    EXPECT_EQ(F.View.Positions, (std::vector<std::string> {"2/2 MB"}));
    EXPECT_EQ(F.View.Progress, (std::vector<int> {93, 100})); // Not reset to 0: the file is not started anew.
    // The count is kept when a file is resumed in the middle.
    EXPECT_EQ(F.Run.SubPicturesInVob, 4);
}

TEST_F(ExtractionRunTest, GoesThroughZerosAndRandomBytes)
{
    // Random bytes behind valid pack and packet start codes, so that every length the assembly trusts is random;
    // the PES lengths mostly fit the pack, or the assembly would see too few packets.
    std::mt19937 random(2024);
    std::vector<Pack> packs(600);
    for (Pack& pack : packs) {
        for (uint8_t& byte : pack)
            byte = uint8_t(random());
        PackBuilder header(static_cast<uint32_t>(random()));
        std::copy_n(header.Bytes.begin(), 14, pack.begin());
        pack[14] = 0, pack[15] = 0, pack[16] = 1, pack[17] = 0xBD;
        // From 0 to 2099, while 2028 bytes are left behind the length field: lengths from 2029 up
        // run past the end of the pack.
        const uint16_t length = uint16_t(random() % 2100);
        pack[18] = uint8_t(length >> 8), pack[19] = uint8_t(length);
        // Byte 22 is the length of the PES header data, so the sub-stream number lies right behind
        // that data. The index is at most 23 + 255 = 278 and stays inside the pack.
        pack[23 + pack[22]] = 0x20;
    }
    const auto noise = Vob("noise.vob", packs);
    std::vector<Pack> raw(5);
    for (Pack& pack : raw)
        for (uint8_t& byte : pack)
            byte = uint8_t(random());
    const auto zeros = Vob("zeros.vob", Packs(3, Pack {}));
    const auto rawNoise = Vob("raw.vob", raw);
    // One Yes for each of the 3 zero packs and 5 raw ones. The 600 noise packs have valid headers
    // and raise no question.
    F.Messages.Answers.assign(8, MessageAnswer::Yes);
    F.Start({noise, zeros, rawNoise});
    F.TickUntilStopped();
    EXPECT_EQ(F.Messages.Asked.size(), 8u);
    EXPECT_EQ(F.Run.FileIndex, 4);
    EXPECT_FALSE(F.Sink.Units.empty());
    for (const test::CollectedUnit& unit : F.Sink.Units)
        EXPECT_LE(unit.Bytes.size(), 65'535u);
}

TEST_F(ExtractionRunTest, GoesOnAfterAFileThatBeginsInsideAUnit)
{
    // The second file of a title read on its own: a continuation packet, without a PTS, comes first.
    const std::vector<uint8_t> tail = UnitBytes(700, 0x0100, 5);
    const std::vector<uint8_t> next = UnitBytes(200, 200, 7);
    const auto a = Vob("VTS_01_2.VOB",
        {PackBuilder().SubPicture(0x20, tail, std::nullopt).Padding(), Video(),
            PackBuilder().SubPicture(0x20, next, 90'000).Padding()});
    F.Start({a});
    F.TickUntilStopped();
    ASSERT_EQ(F.Sink.Units.size(), 2u);
    EXPECT_EQ(F.Sink.Units[0].Size, 0x0100);
    EXPECT_EQ(F.Sink.Units[1].Bytes, next);
    EXPECT_EQ(F.Sink.Units[1].Time, (TimeCode {0, 0, 1, 0}));
}

TEST_F(ExtractionRunTest, SaysOnceARunThatItsFirstUnitsAreTimedByTheStreamClock)
{
    // Two units before the first navigation pack, one after it; the same file again in a second run.
    const auto a = Vob("a.vob",
        {Video(), OneUnit(1), OneUnit(2),
            PackBuilder(90'000 * 3).Navigation(0, 0, 0, 0x40).Vobu(90'000 * 3, 90'000 * 4, 1), OneUnit(4)});
    // The message belongs to the film's time line, which needs a navigation pack before it can
    // time a unit.
    F.Run.Clock.Choice = TimeLine::Film;
    F.Messages.Answers = {MessageAnswer::Ok, MessageAnswer::Ok};
    F.Start({a});
    F.TickUntilStopped();
    // Two units are timed by the stream clock, but the question comes once.
    ASSERT_EQ(F.Messages.Asked.size(), 1u);
    EXPECT_EQ(F.Messages.Asked[0].Kind, MessageKind::Information);
    EXPECT_EQ(F.Messages.Asked[0].Text, StreamClockFallbackText);
    ASSERT_EQ(F.Sink.Units.size(), 3u);
    // The navigation pack starts at 3 seconds; a time line begun at zero there would give this
    // unit 1 second instead of 4.
    EXPECT_EQ(F.Sink.Units[2].Time, (TimeCode {0, 0, 4, 0})); // The film's time line goes on from the stream's.
    // After a reset the clock anchors again at the next pack, and the next run says it again.
    ResetTimeBase(F.Run.Clock, F.Run.LastTimeCode, F.View);
    F.Start({a});
    F.TickUntilStopped();
    EXPECT_EQ(F.Messages.Asked.size(), 2u);
}

} // namespace
} // namespace pelkin
