// Ripping without sitting by it: the unknown glyphs gathered into a folder that other programs read, named in its
// table and taught, or asked once each at the end; and the review page. Each way must teach what answering at
// every prompt teaches, and give the same text.
#include "CliRunner.h"
#include "PromptTeacher.h"
#include "matrix/MatrixFile.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

using test::Quoted;
using test::RunPelkinCli;
using test::SamplePath;

const std::string SampleSettings = " --min-space-width 11 --min-inter-line 2";
const std::string SampleVob = Quoted(SamplePath("title1/VIDEO_TS/VTS_01_1.VOB"));

// The matrix and the text of a run taught at every prompt, made once for the tests that compare with it.
struct PromptTaught {
    std::string Matrix;
    std::string Text;
    std::string Transcript;
};

const PromptTaught& TaughtAtEveryPrompt()
{
    static const PromptTaught taught = [] {
        test::TempFolder folder;
        PromptTaught t;
        test::TeachThroughThePrompt(folder, "rip " + SampleVob + " --matrix m.sum" + SampleSettings + " -o out.plk",
            "title1/truth-en.tsv", t.Transcript);
        t.Matrix = test::FileText(folder / "m.sum");
        t.Text = test::FileText(folder / "out.plk");
        return t;
    }();
    return taught;
}

std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(AskAtEnd, AsksEachShapeOnceAndTeachesAndWritesWhatEveryPromptWould)
{
    const PromptTaught& everyPrompt = TaughtAtEveryPrompt();
    ASSERT_FALSE(everyPrompt.Matrix.empty()) << everyPrompt.Transcript;
    test::TempFolder folder;
    std::string transcript;
    const int status = test::TeachThroughThePrompt(folder,
        "rip " + SampleVob + " --matrix m.sum --ask-at-end" + SampleSettings + " -o out.plk", "title1/truth-en.tsv",
        transcript);
    EXPECT_EQ(status, 0) << transcript;
    const std::size_t questions = Count(transcript, "pelkin> character: ");
    EXPECT_EQ(questions, Count(everyPrompt.Transcript, "pelkin> character: "));
    EXPECT_EQ(transcript.find("Unknown characters 1 of " + std::to_string(questions) + ": "), 0u) << transcript;
    EXPECT_NE(transcript.find(std::to_string(questions) + " glyphs taught at the end\n"), std::string::npos);
    EXPECT_NE(transcript.find("0 unknown glyphs given no text"), std::string::npos) << transcript;
    EXPECT_TRUE(test::FileText(folder / "m.sum") == everyPrompt.Matrix);
    EXPECT_EQ(test::FileText(folder / "out.plk"), everyPrompt.Text);
}

} // namespace
} // namespace pelkin
