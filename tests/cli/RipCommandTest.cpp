// pelkin-cli rip and export on the sample title: the bundled matrix against the ground truth, the exported files,
// and teaching sessions at the prompt, one driven like a person reading the truth and some fed from a text.
#include "CliRunner.h"
#include "PromptTeacher.h"
#include "core/CodePage.h"
#include "core/Ports.h"
#include "document/PelkinFormatReader.h"
#include "document/SubtitleDocument.h"
#include "matrix/MatrixFile.h"
#include "ocr/SampleUnits.h"
#include "ocr/TruthTeacher.h"
#include "support/Combinations.h"
#include "support/ScriptedPorts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace pelkin {
namespace {

using test::CliConversation;
using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;
using test::SampleSettings;
using test::SampleVob;

SubtitleList ReadSubtitles(const std::filesystem::path& file)
{
    SubtitleDocument document;
    test::LenientMessages messages({}, MessageAnswer::Ok);
    ReadPelkinRecords(document, test::FileText(file), messages);
    return document.List;
}

// Every subtitle's lines and start as the truth has them, and its end give or take the 1024/90 ms steps of the stop
// delay.
void ExpectTruth(const SubtitleList& got, const std::string& truthFile)
{
    const std::vector<test::TruthSubtitle> truth = test::ReadTruth(SamplePath(truthFile).string());
    ASSERT_EQ(got.Count(), truth.size());
    for (std::size_t i = 0; i < truth.size(); ++i) {
        SCOPED_TRACE(i + 1);
        std::vector<std::string> lines;
        for (const std::string_view line : got.Entry(i + 1).Lines)
            lines.push_back(Windows1252ToUtf8(line));
        EXPECT_EQ(lines, truth[i].Lines);
        EXPECT_EQ(TimeCodeToMs(got.Entry(i + 1).Start), truth[i].StartMs);
        EXPECT_NEAR(TimeCodeToMs(got.Entry(i + 1).End), truth[i].EndMs, 6);
    }
}

TEST(RipCommand, RipsTheSampleWithTheBundledMatricesAsTheTruthHasIt)
{
    struct Title {
        const char* Stream;
        const char* Matrix;
        const char* Truth;
    };
    const Title titles[] = {Title {"0x20", "title1/title1-en.sum", "title1/truth-en.tsv"},
        Title {"0x21", "title1/title1-fr.sum", "title1/truth-fr.tsv"}};
    // As numbers, automatic by name, and the defaults, which are automatic.
    const std::string settings[] = {SampleSettings, " --min-space-width auto --ocr MinInterLine=auto", ""};
    for (const auto& [title, setting] : test::Combinations(titles, settings)) {
        SCOPED_TRACE(title.Matrix + setting);
        test::TempFolder folder;
        std::filesystem::copy_file(SamplePath(title.Matrix), folder / "m.sum");
        const test::CliOutcome ripped = RunPelkinCli(
            folder, "rip " + SampleVob + " --matrix m.sum --stream " + title.Stream + setting + " -o ocr.plk");
        EXPECT_EQ(ripped.Status, 0) << ripped.Err;
        EXPECT_NE(
            ripped.Err.find("subtitles, 0 unknown glyphs given no text, 0 damaged packs skipped\n"), std::string::npos)
            << ripped.Err;
        EXPECT_EQ(test::FileText(folder / "m.sum"), test::FileText(SamplePath(title.Matrix)));
        // The font draws a double quote as two apostrophes, which the quote correction joins.
        const test::CliOutcome corrected = RunPelkinCli(folder, "correct --quotes -o text.plk ocr.plk");
        EXPECT_EQ(corrected.Status, 0) << corrected.Err;
        ExpectTruth(ReadSubtitles(folder / "text.plk"), title.Truth);
    }
}

TEST(ExportCommand, SavesEverySubPictureOfTheStream)
{
    struct Case {
        const char* Arguments;
        const char* Extension;
        int Files;
        const char* FirstBytes;
    };
    for (const Case& c : {Case {"--bmp out/x", "bmp", 18, "BM"}, Case {"--sup out/x --stream 0x21", "sup", 15, ""}}) {
        SCOPED_TRACE(c.Arguments);
        test::TempFolder folder;
        std::filesystem::create_directory(folder / "out");
        const test::CliOutcome outcome = RunPelkinCli(folder, std::string("export ") + c.Arguments + " " + SampleVob);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "out"), {}), c.Files);
        char last[16];
        std::snprintf(last, sizeof last, "x%06d.%s", c.Files, c.Extension);
        const std::string bytes = test::FileText(folder / "out" / last);
        EXPECT_EQ(bytes.rfind(c.FirstBytes, 0), 0u);
        EXPECT_GT(bytes.size(), 100u);
    }
}

TEST(RipCommand, GlyphsTaughtItalicAtThePromptGiveItalicLinesThatTheWritersCanLeaveOut)
{
    test::TempFolder folder;
    std::string transcript;
    const int status = test::TeachThroughThePrompt(folder,
        "rip " + SampleVob + " --matrix new.sum" + SampleSettings + " -o italic.plk", "title1/truth-en.tsv", transcript,
        ":i");
    ASSERT_EQ(status, 0) << transcript;
    const CharMatrix taught = ReadMatrixFile(folder / "new.sum");
    for (int i = 1; i <= taught.Count; ++i)
        EXPECT_TRUE(taught.CharAt(i).Italic) << i;
    const SubtitleList italic = ReadSubtitles(folder / "italic.plk");
    ASSERT_GT(italic.Count(), 0u);
    for (std::size_t i = 1; i <= italic.Count(); ++i) {
        for (const std::string_view line : italic.Entry(i).Lines) {
            EXPECT_TRUE(line.starts_with("<i>") && line.ends_with("</i>")) << line;
            EXPECT_EQ(line.find("<i>", 1), std::string::npos) << line; // One run: the spaces stay inside.
        }
    }

    // Corrected with the tags kept, then without them: the plain text is the truth.
    ASSERT_EQ(RunPelkinCli(folder, "correct --quotes -o kept.plk italic.plk").Status, 0);
    EXPECT_EQ(ReadSubtitles(folder / "kept.plk").Entry(1).Lines.front().substr(0, 3), "<i>");
    ASSERT_EQ(RunPelkinCli(folder, "correct --quotes --no-italics -o plain.plk kept.plk").Status, 0);
    ExpectTruth(ReadSubtitles(folder / "plain.plk"), "title1/truth-en.tsv");
    ASSERT_EQ(RunPelkinCli(folder, "convert --format sub -o italic.sub kept.plk").Status, 0);
    EXPECT_EQ(test::FileText(folder / "italic.sub").find("<i>"), std::string::npos);
}

TEST(RipCommand, LearnsAWholeTitleAtThePromptAndThenAsksNothing)
{
    test::TempFolder folder;
    std::string transcript;
    const int status = test::TeachThroughThePrompt(folder,
        "rip " + SampleVob + " --matrix new.sum" + SampleSettings + " -o taught.plk", "title1/truth-en.tsv",
        transcript);
    EXPECT_EQ(status, 0) << transcript;
    EXPECT_EQ(transcript.find("character: :line\n"), std::string::npos) << "every box paired off with the truth";
    EXPECT_NE(
        transcript.find("Font color selection: subpicture 1 at 00:00:01,000, 416 x 34 pixels\n"), std::string::npos);
    EXPECT_NE(transcript.find("Proposal (auto detect): Color 2\n"), std::string::npos);
    EXPECT_NE(transcript.find("New Character(s): subpicture 1 at 00:00:01,000, line 1 of 1, character 1 of 21\n"),
        std::string::npos);
    EXPECT_NE(transcript.find("Symbol index : 1\n"), std::string::npos);
    const CharMatrix taught = ReadMatrixFile(folder / "new.sum");
    EXPECT_GT(taught.Count, 60);
    EXPECT_NE(
        transcript.find("matrix of " + std::to_string(taught.Count) + " glyphs saved to new.sum\n"), std::string::npos);

    const test::CliOutcome again = RunPelkinCli(
        folder, "rip " + SampleVob + " --matrix new.sum --text-color 2" + SampleSettings + " --teach -o again.plk");
    EXPECT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(again.Err.find("pelkin> "), std::string::npos) << again.Err;
    EXPECT_EQ(test::FileText(folder / "again.plk"), test::FileText(folder / "taught.plk"));
    EXPECT_EQ(RunPelkinCli(folder, "correct --quotes -o text.plk again.plk").Status, 0);
    ExpectTruth(ReadSubtitles(folder / "text.plk"), "title1/truth-en.tsv");
}

TEST(RipCommand, StopsWhereTheUserOrTheInputStopsAndKeepsWhatItHas)
{
    struct Case {
        const char* Options;
        const char* Input;
        int Glyphs; // Saved in the new matrix.
        std::vector<const char*> Said;
    };
    const Case cases[] = {
        {"--text-color 2", "G\n:pause\nstop\n", 1,
            {"Symbol index : 1\n", "Symbol index : 2\n", "pelkin> paused: continue or stop? ",
                "0 subpictures, 0 subtitles", "; stopped before the end\n"}},
        {"--text-color 2", "G\n:pause\ncontinue\n:sub\n", 1,
            {"pelkin> paused: continue or stop? New Character(s): subpicture 1 at 00:00:01,000, line 1 of 1, "
             "character 2 of 21\n",
                "New Character(s): subpicture 1 at 00:00:04,000, line 1 of 2"}}, // A skipped one is not counted.
        {"--text-color 2", "G\n", 1, {"Symbol index : 2\n", "pelkin> character: \n", "; stopped before the end\n"}},
        {"--text-color 2", "", 0, {"Symbol index : 1\n"}},
        // The new choice of the text colour comes for the same subpicture, read again.
        {"", "\nG\n:color\n1\n\n", 1,
            {"Proposal (auto detect): Color 2\n", "Enter to take Color 2, skip to skip it: New Character(s)",
                "Enter to take Color 2, skip to skip it: Preview of Color 1 as white text on black:\n",
                "Enter to take Color 1, skip to skip it: New Character(s): subpicture 1 at 00:00:01,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Input);
        test::TempFolder folder;
        const test::CliOutcome outcome = RunPelkinCli(folder,
            "rip " + SampleVob + " --matrix new.sum --teach " + c.Options + SampleSettings + " -o out.plk", c.Input);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        for (const char* said : c.Said)
            EXPECT_NE(outcome.Err.find(said), std::string::npos) << said << "\n" << outcome.Err;
        EXPECT_TRUE(std::filesystem::exists(folder / "out.plk"));
        EXPECT_EQ(ReadMatrixFile(folder / "new.sum").Count, c.Glyphs);
    }
}

TEST(RipCommand, AsksAboutADamagedPackAtThePromptOrSkipsItAndCounts)
{
    struct Case {
        const char* Options;
        const char* Input;
        std::size_t Subtitles; // No ends the file there.
        const char* Said;
    };
    for (const Case& c : {Case {"--teach", "maybe\nyes\n", 18, "\npelkin> yes or no? pelkin> yes or no? "},
             Case {"--teach", "no\n", 0, "\npelkin> yes or no? "},
             Case {"--no-teach", "", 18, "18 subtitles, 0 unknown glyphs given no text, 1 damaged pack skipped\n"}}) {
        SCOPED_TRACE(c.Input);
        test::TempFolder folder;
        std::filesystem::copy_file(SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"), folder / "damaged.vob");
        std::string bytes = test::FileText(folder / "damaged.vob");
        bytes[2048] = '\xFF'; // The start code of pack 1.
        test::WriteText(folder / "damaged.vob", bytes);
        const test::CliOutcome outcome = RunPelkinCli(folder,
            "rip damaged.vob --matrix " + Quoted(SamplePath("title1/title1-en.sum")) + " --text-color 2 " + c.Options
                + SampleSettings + " -o out.plk",
            c.Input);
        EXPECT_EQ(outcome.Status, 0) << outcome.Err;
        EXPECT_EQ(
            outcome.Err.find("pelkin-cli rip: warning: Bad packet header at LBA: 1\nDo you want to continue ?"), 0u)
            << outcome.Err;
        EXPECT_NE(outcome.Err.find(c.Said), std::string::npos) << outcome.Err;
        EXPECT_EQ(ReadSubtitles(folder / "out.plk").Count(), c.Subtitles);
    }
}

// Starts a teaching rip, types "G" for the first new character and sends the signal at the second prompt, after
// meanwhile() has run: the status the shell sees, and what the program wrote on stderr.
std::pair<int, std::string> SignalAtTheSecondPrompt(
    const test::TempFolder& folder, int signal, const std::function<void()>& meanwhile = {})
{
    CliConversation cli(
        folder, "rip " + SampleVob + " --matrix new.sum --text-color 2 --teach" + SampleSettings + " -o out.plk");
    std::string transcript;
    int prompts = 0;
    while (const std::optional<char> byte = cli.Read()) {
        transcript += *byte;
        if (!transcript.ends_with("pelkin> character: "))
            continue;
        if (++prompts == 1 && !cli.Write("G\n"))
            break;
        if (prompts == 2 && meanwhile)
            meanwhile();
        if (prompts == 2)
            kill(cli.Child, signal);
    }
    return {cli.Finish(), transcript};
}

// A closed terminal or a polite kill stops the run like Ctrl-C: the glyph taught is saved, the subtitles are
// written, and the status says which signal came.
TEST(RipCommand, SavesTheTeachingOnCtrlCAClosedTerminalOrAKill)
{
    for (const auto& [signal, status] : {std::pair {SIGINT, 130}, {SIGHUP, 129}, {SIGTERM, 143}}) {
        SCOPED_TRACE(signal);
        test::TempFolder folder;
        const auto [exited, transcript] = SignalAtTheSecondPrompt(folder, signal);
        EXPECT_EQ(exited, status) << transcript;
        EXPECT_NE(transcript.find("matrix of 1 glyph saved to new.sum\n"), std::string::npos) << transcript;
        EXPECT_NE(transcript.find("subtitles written to out.plk\n"), std::string::npos) << transcript;
        EXPECT_EQ(ReadMatrixFile(folder / "new.sum").Count, 1);
    }
}

// A matrix of 512 glyphs that match nothing on the title.
void WriteFullMatrix(const std::filesystem::path& file)
{
    std::string bytes = "Pelkin_Char_Matrix_File" + std::string(255, '\0') + std::string("\x00\x02", 2);
    for (int i = 0; i < 512; ++i)
        bytes += std::string("\x00\x01\x01x", 4) + std::string(19 + 254, '\0');
    test::WriteText(file, bytes);
}

// Glyphs that an unattended run gives no text leave blanks that must not end a record of the file it writes; a full
// matrix, which such a run never needs to grow, asks nothing and the run recognises on.
TEST(RipCommand, AnUnattendedRunWithUnknownGlyphsWritesAFileThatReadsBackWhole)
{
    test::TempFolder folder;
    WriteFullMatrix(folder / "full.sum");
    const std::string full = test::FileText(folder / "full.sum");
    for (const char* matrix : {"new.sum", "full.sum"}) {
        SCOPED_TRACE(matrix);
        const test::CliOutcome ripped = RunPelkinCli(
            folder, "rip " + SampleVob + " --no-teach --matrix " + matrix + SampleSettings + " -o out.plk");
        EXPECT_EQ(ripped.Status, 0) << ripped.Err;
        EXPECT_NE(ripped.Err.find("18 subpictures, 18 subtitles, "), std::string::npos) << ripped.Err;
        EXPECT_EQ(ripped.Err.find("warning"), std::string::npos) << ripped.Err;
        const test::CliOutcome converted = RunPelkinCli(folder, "convert --format plk -o again.plk out.plk");
        EXPECT_EQ(converted.Status, 0) << converted.Err;
        EXPECT_EQ(ReadSubtitles(folder / "again.plk").Count(), 18u);
        EXPECT_EQ(test::FileText(folder / "again.plk"), test::FileText(folder / "out.plk"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "new.sum"));
    EXPECT_EQ(test::FileText(folder / "full.sum"), full);
}

// Another run made the matrix file while this one taught: it is kept, and this run's matrix goes beside it.
TEST(RipCommand, KeepsAMatrixFileThatAnotherRunWroteMeanwhile)
{
    test::TempFolder folder;
    const auto [exited, transcript] = SignalAtTheSecondPrompt(
        folder, SIGINT, [&] { std::filesystem::copy_file(SamplePath("title1/title1-en.sum"), folder / "new.sum"); });
    EXPECT_EQ(exited, 130) << transcript;
    EXPECT_NE(transcript.find("new.sum was changed by another run since it was read, and is kept as it is\n"),
        std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("matrix of 1 glyph saved to new.1.sum\n"), std::string::npos) << transcript;
    EXPECT_EQ(test::FileText(folder / "new.sum"), test::FileText(SamplePath("title1/title1-en.sum")));
    EXPECT_EQ(ReadMatrixFile(folder / "new.1.sum").Count, 1);
}

// Zeros, a text or nothing at all: no VOB file, whatever its name. The run says so and replaces nothing.
TEST(RipCommand, WritesNothingWhenNoFileHeldASingleValidPack)
{
    test::TempFolder folder;
    test::WriteText(folder / "zeros.vob", std::string(64 * 2048, '\0'));
    test::WriteText(folder / "text.vob", std::string(3 * 2048, 'x'));
    test::WriteText(folder / "empty.vob", "");
    test::WriteText(folder / "out.plk", "the previous subtitles");
    const test::CliOutcome outcome
        = RunPelkinCli(folder, "rip zeros.vob text.vob empty.vob --matrix new.sum -o out.plk");
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_NE(outcome.Err.find("67 damaged packs skipped\n"), std::string::npos) << outcome.Err;
    EXPECT_TRUE(outcome.Err.ends_with("no file held a single valid pack; nothing written\n")) << outcome.Err;
    EXPECT_EQ(test::FileText(folder / "out.plk"), "the previous subtitles");
    EXPECT_FALSE(std::filesystem::exists(folder / "new.sum"));
}

} // namespace
} // namespace pelkin
