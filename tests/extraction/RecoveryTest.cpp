/*
 * One PelkinState plays the program that ended and writes its unsaved work to a folder; a fresh
 * one plays the next start and is offered it through scripted messages. Writing depends on the
 * matrix's Modified flag and the document's TextNotSaved, and the offer empties the folder
 * whatever the answer.
 */
#include "extraction/Recovery.h"

#include "core/AtomicFile.h"
#include "matrix/MatrixTestKit.h"
#include "support/ScriptedPorts.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelkin {
namespace {

// The program ended by the system with a taught matrix and subtitles not saved: the next start offers them, and
// Yes gives back both, still to be saved.
TEST(Recovery, WhatWasNotSavedComesBackAtTheNextStartOnYes)
{
    test::TempFolder folder;
    const auto ended = std::make_unique<PelkinState>();
    ended->Matrix = test::SampleMatrix(3);
    ended->Matrix.Modified = true;
    ended->Document.OutputFormat = SubtitleFormat::SubViewer;
    ended->Document.AppendSubtitle({"first", "line"}, true, MsToTimeCode(1000), MsToTimeCode(2000));
    ended->Document.AppendSubtitle({"second"}, true, MsToTimeCode(3000), MsToTimeCode(4000));
    WriteRecoveryFiles(*ended, folder / "data");

    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        SCOPED_TRACE(answer == MessageAnswer::Yes ? "Yes" : "No");
        // The No round has already removed the files, so they must be written again before Yes can
        // bring anything back.
        if (answer == MessageAnswer::Yes)
            WriteRecoveryFiles(*ended, folder / "data");
        const auto started = std::make_unique<PelkinState>();
        test::ScriptedMessages messages({answer});
        OfferRecoveryFiles(*started, folder / "data", messages);
        EXPECT_EQ(messages.Texts(), std::vector<std::string> {RecoveryQuestionText});
        EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));
        const bool yes = answer == MessageAnswer::Yes;
        EXPECT_EQ(started->Matrix.Count, yes ? 3 : 0);
        EXPECT_EQ(started->Matrix.Modified, yes);
        // The matrix comes back without a file name, so the recovery file, now removed, does not
        // pass for the file it belongs to.
        EXPECT_TRUE(started->Matrix.FileName.empty());
        EXPECT_EQ(started->Document.List, yes ? ended->Document.List : SubtitleList {});
        EXPECT_EQ(started->Document.TextNotSaved, yes);
    }

    // Nothing kept: nothing asked.
    const auto again = std::make_unique<PelkinState>();
    // With no answers scripted, the check below rests on the folder left empty by the Yes round.
    test::ScriptedMessages none;
    OfferRecoveryFiles(*again, folder / "data", none);
    EXPECT_TRUE(none.Asked.empty());
}

TEST(Recovery, WritesOnlyWhatIsNotSaved)
{
    test::TempFolder folder;
    const auto state = std::make_unique<PelkinState>();
    state->Matrix = test::SampleMatrix(2);
    state->Matrix.Modified = false; // As read from its file, or saved.
    state->Document.AppendSubtitle({"saved"}, true, ZeroTimeCode, ZeroTimeCode);
    // Cleared after the subtitle is added, so that adding it cannot leave the text marked as
    // unsaved.
    state->Document.TextNotSaved = false;
    // The existing folder is passed, not a subfolder, because is_empty throws on a path that does
    // not exist.
    WriteRecoveryFiles(*state, folder.Path);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path));
}

} // namespace
} // namespace pelkin
