// The hand-made malformed files of tests/data/malformed, each read by the core as the program reads it: what the
// user is told, what is kept, and that nothing good is lost.
#include "core/AtomicFile.h"
#include "document/DocumentTexts.h"
#include "document/PelkinFormatReader.h"
#include "extraction/ExtractionRun.h"
#include "extraction/RunTexts.h"
#include "imaging/SubPictureDecoder.h"
#include "matrix/MatrixFile.h"
#include "matrix/MatrixTexts.h"
#include "regress/HostilePorts.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>

namespace pelkin {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::StartsWith;

std::filesystem::path Malformed(const std::string& name)
{
    return std::filesystem::path(PELKIN_TEST_DATA) / "malformed" / name;
}

std::vector<uint8_t> Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The unit from which the damaged files were made: record 61 of the first sample title carries it whole, in a
// packet whose payload begins at byte 32.
std::vector<uint8_t> SampleUnit()
{
    const std::vector<uint8_t> vob = Contents(std::filesystem::path(PELKIN_SAMPLES) / "title1/VIDEO_TS/VTS_01_1.VOB");
    // The payload starts at 61 * 2048 + 32 = 124,960. Its 1554 bytes end at byte 1586 of the
    // record, so they do not run into the next one.
    const auto payload = vob.begin() + 61 * 2048 + 32;
    return std::vector<uint8_t>(payload, payload + 1554);
}

// What one run leaves behind: the complete units in the order they were delivered, and the text of
// each message shown.
struct RunResult {
    std::vector<std::vector<uint8_t>> Units;
    std::vector<std::string> Messages;
};

// Runs the extraction over one file, with no window, and gives back what came out. The answer goes
// to each question that has more than an OK button, so a case can choose between going on and
// stopping.
RunResult ReadAsRun(const std::filesystem::path& file, MessageAnswer answer)
{
    const auto run = std::make_unique<ExtractionRun>();
    hostile::CollectingSink sink;
    test::LenientMessages messages({}, answer);
    // One object fills two roles here: it is the silent view of the run and also the sink that
    // stores the units.
    RunPorts ports {sink, messages, sink};
    StartRun(*run, sink, {file});
    RunReadingStep(*run, ports);
    // Only one file was given, so index 2 lies just past it; a single reading step has to get
    // there.
    EXPECT_EQ(run->FileIndex, 2); // The file was read to its end, or ended by the user.
    return {std::move(sink.Units), messages.Texts()};
}

TEST(MalformedVobFile, DamagedPacksAreSkippedAndTheNextUnitIsReadWhole)
{
    struct Case {
        const char* File;
        MessageAnswer Answer;
        std::size_t Units; // Each of them the sample unit.
        std::vector<std::string> Messages;
    };
    // The wrong start code comes twice because the answer decides the outcome: after Yes the run
    // goes on and finds the unit, after No it stops with none. The message is the same in both.
    const Case cases[] = {
        {"truncated-pack.vob", MessageAnswer::Yes, 0, {}}, // The partial record is never read.
        {"wrong-start-code.vob", MessageAnswer::Yes, 1, {BadPackHeaderText(1)}},
        {"wrong-start-code.vob", MessageAnswer::No, 0, {BadPackHeaderText(1)}},
        {"pes-length-0.vob", MessageAnswer::Yes, 1, {}}, {"pes-length-above-2042.vob", MessageAnswer::Yes, 1, {}},
        {"header-length-past-pack.vob", MessageAnswer::Yes, 1, {}},
        {"payload-overflows-unit.vob", MessageAnswer::Yes, 1, {}}, // The overflowing unit is dropped.
    };
    const std::vector<uint8_t> unit = SampleUnit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const RunResult result = ReadAsRun(Malformed(c.File), c.Answer);
        EXPECT_EQ(result.Messages, c.Messages);
        // Compares whole units byte for byte: a count of 1 expects exactly one copy of the sample,
        // and a count of 0 an empty list, so a partial or extra unit fails the case.
        EXPECT_EQ(result.Units, std::vector<std::vector<uint8_t>>(c.Units, unit));
    }
}

TEST(MalformedUnit, DecodesToABoundedPictureWhateverItsOffsetsSay)
{
    struct Case {
        const char* File;
        int Width;
        int Height;
        bool SecondSequence;
    };
    const Case cases[] = {
        {"control-offsets-beyond-unit.sup", 1, 1, false}, // No sequence sets an area: no picture.
        {"field-offsets-beyond-unit.sup", 416, 34, true},
        {"sequence-chain-loops.sup", 416, 34, true}, // Only two sequences are ever read.
        {"zero-size-area.sup", 1, 1, true}, {"rle-cut-off.sup", 416, 34, true},
        {"unit-cut-off.sup", 1, 1, false}, // The control table lies beyond the assembled bytes.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const std::vector<uint8_t> bytes = Contents(Malformed(c.File));
        // The unit's buffer as the assembly leaves it: stale bytes of earlier units beyond the fill.
        std::array<uint8_t, 65'536> data;
        // With 0xFF beyond the fill, stale bytes differ from a zeroed buffer, so the decoder
        // cannot count on finding zeros there.
        data.fill(0xFF);
        std::copy(bytes.begin(), bytes.end(), data.begin());
        Picture picture;
        ControlSequence first;
        ControlSequence second;
        // The decoder gets the whole buffer of 65,536 bytes, and the file's size separately as the
        // fill; only that size tells it where the unit ends.
        DecodeSubPicture(data, bytes.size(), picture, first, second);
        EXPECT_EQ(picture.Width(), c.Width);
        EXPECT_EQ(picture.Height(), c.Height);
        // The first sequence counts as present even where the picture stays at 1 by 1; only the
        // second one depends on the file.
        EXPECT_TRUE(first.Present);
        EXPECT_EQ(second.Present, c.SecondSequence);
    }
}

// The table above checks only the size of this picture; here its pixels are compared too. The
// buffer is exactly as long as the unit, with no stale bytes behind it.
TEST(MalformedUnit, FieldsBeyondTheUnitLeaveThePictureBlack)
{
    const std::vector<uint8_t> bytes = Contents(Malformed("field-offsets-beyond-unit.sup"));
    Picture picture;
    ControlSequence first;
    ControlSequence second;
    DecodeSubPicture(bytes, bytes.size(), picture, first, second);
    EXPECT_EQ(picture, Picture(416, 34, Black));
}

TEST(MalformedMatrixFile, IsRefusedWithWhatIsWrongAndTheMatrixStaysAsItWas)
{
    struct Case {
        const char* File;
        std::string What; // After the file's path and ": ".
    };
    const Case cases[] = {
        {"count-above-512.sum", "the file announces 513 characters, where a matrix holds at most 512"},
        {"width-0.sum", "character 1 has a width of 0 pixels, where a glyph has 1 to 45"},
        {"width-46.sum", "character 2 has a width of 46 pixels, where a glyph has 1 to 45"},
        {"short-last-entry.sum", "the file ends inside character 2 of the 2 it announces"},
    };
    const std::filesystem::path good = std::filesystem::path(PELKIN_TEST_DATA) / "matrix" / "two-chars.sum";
    // Each call starts from a freshly read good matrix, tries to open the bad file over it and
    // compares the result with a copy taken before. It returns the messages, so that the callers
    // check only the wording.
    const auto open = [&](const std::filesystem::path& file) {
        CharMatrix matrix = ReadMatrixFile(good);
        const CharMatrix before = matrix;
        MatrixDialogFolder folder;
        test::LenientMessages messages;
        auto dialogs = test::AlwaysChoosing(file);
        hostile::NoMatrixWindows windows;
        OpenMatrix(matrix, folder, MatrixPorts {messages, dialogs, windows, windows});
        EXPECT_EQ(matrix, before);
        return messages.Texts();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        // ElementsAre asks for exactly one message, so a second complaint about the same file
        // would fail as well.
        EXPECT_THAT(open(Malformed(c.File)), ElementsAre(Malformed(c.File).string() + ": " + c.What));
    }
    // A file that is not recognised as a matrix at all gets one fixed text, without the path or
    // the detail that the cases above carry.
    EXPECT_THAT(open(Malformed("wrong-identification.sum")), ElementsAre(NotValidMatrixFileText));
    EXPECT_THAT(open(Malformed("binary-noise.plk")), ElementsAre(NotValidMatrixFileText));
}

TEST(MalformedSubtitleFile, BinaryNoiseCostsAMessageForEachRecordItSpoils)
{
    SubtitleDocument document;
    test::LenientMessages messages;
    auto dialogs = test::AlwaysChoosing(Malformed("binary-noise.plk"));
    OpenPelkinFormat(document, messages, dialogs);
    EXPECT_FALSE(messages.Texts().empty());
    // Only the start of each text is compared, as the subtitle number after it depends on where
    // the noise happens to break.
    EXPECT_THAT(messages.Texts(), Each(StartsWith("Error in file at subtitle ")));
    EXPECT_EQ(document.List.Count(), 0u);
}

TEST(MalformedSubtitleFile, ALineOfTenMegabytesIsReadAsAnyOther)
{
    // 10 << 20 is 10,485,760 bytes, all on one line.
    const std::string longLine(10 << 20, 'x');
    struct Case {
        std::string Bytes;
        std::size_t Subtitles;
        std::vector<std::string> Messages;
    };
    // The long line stands once as the text of a subtitle, where it must be kept whole, and once
    // where the subtitle's number belongs, where it costs one message and yields nothing.
    const Case cases[] = {
        {"1\r\n00:00:01,000 --> 00:00:02,000\r\n" + longLine + "\r\n\r\n", 1, {}},
        {longLine + "\r\n", 0, {ErrorInFileText(1)}}, // Not a number.
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Subtitles);
        WriteFileAtomically(folder / "long-line.plk", c.Bytes);
        SubtitleDocument document;
        test::LenientMessages messages;
        auto dialogs = test::AlwaysChoosing(folder / "long-line.plk");
        OpenPelkinFormat(document, messages, dialogs);
        EXPECT_EQ(messages.Texts(), c.Messages);
        // An ASSERT, because Entry(1) below may only be read when the list holds a subtitle;
        // entries count from 1.
        ASSERT_EQ(document.List.Count(), c.Subtitles);
        if (c.Subtitles == 1) {
            EXPECT_EQ(document.List.Entry(1).Lines, std::vector<std::string> {longLine});
        }
    }
}

} // namespace
} // namespace pelkin
