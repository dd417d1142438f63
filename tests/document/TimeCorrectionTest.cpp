/*
 * Runs the time correction over small documents and compares the resulting start and end times in
 * milliseconds. A correction goes through the list in a fixed order: first the offset, then the
 * stretch, then the new durations, each step working on the times the one before it left.
 * Questions and refusals go to a scripted message port, which records their text and can change
 * the document while a question is open. Helpers turn pairs of milliseconds into a document and
 * back, so that each case reads as times before and after.
 */
#include "document/TimeCorrection.h"

#include "document/ScriptedPorts.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TimeCode Ms(int64_t ms)
{
    return MsToTimeCode(ms);
}

// The defaulted comparison goes member by member and lets whole vectors of times be compared in
// one expectation.
struct Times {
    int64_t Start;
    int64_t End;
    friend bool operator==(const Times&, const Times&) = default;
};

// GoogleTest finds this function by its name and argument type and uses it to print the times when
// an expectation fails.
void PrintTo(const Times& t, std::ostream* out)
{
    *out << t.Start << "-" << t.End;
}

// Each subtitle gets two lines of five characters. The proportional durations further down rest on
// these ten characters, so a change of the text changes their expected times.
SubtitleDocument DocumentOf(std::initializer_list<Times> times)
{
    SubtitleDocument document;
    for (const Times& t : times)
        document.AppendSubtitle({"12345", "67890"}, false, Ms(t.Start), Ms(t.End));
    return document;
}

// Entries of the list are numbered from 1, hence the loop from 1 up to and including the count.
std::vector<Times> TimesOf(const SubtitleDocument& document)
{
    std::vector<Times> times;
    for (std::size_t i = 1; i <= document.List.Count(); ++i)
        times.push_back({TimeCodeToMs(document.List.Entry(i).Start), TimeCodeToMs(document.List.Entry(i).End)});
    return times;
}

// With default settings the times stay as they are, yet the text is built again and marked as not
// saved. An empty document has nothing to rebuild and keeps its flag clear.
TEST(CorrectTime, NothingAskedForStillRebuildsAndMarksNotSaved)
{
    SubtitleDocument document = DocumentOf({{1000, 2000}});
    test::LenientMessages messages;
    CorrectTime(document, {}, messages);
    EXPECT_EQ(TimesOf(document), std::vector<Times>({{1000, 2000}}));
    EXPECT_EQ(document.TextLines().size(), 5u);
    EXPECT_TRUE(document.TextNotSaved);

    SubtitleDocument empty;
    CorrectTime(empty, {}, messages);
    EXPECT_FALSE(empty.TextNotSaved);
}

TEST(CorrectTime, AnOffsetAsksForEachStartItTakesToZeroAndNoStopsItThere)
{
    TimeCorrectionSettings settings;
    settings.Offset = Ms(2000);
    settings.MinusOffset = true;
    const std::string question
        = "Warning : Time-Code 00:00:01,500 will be reduced to 00:00:00,000\rDo you want to continue ? ( No undo ! )";

    // With 2000 ms taken off, 3000 becomes 1000 without a question. The starts at 1500 and 2000
    // would reach zero or less, so both are asked about, which makes two questions. An end that
    // would fall below zero stops there as well: 1000 becomes 0.
    SubtitleDocument yes = DocumentOf({{3000, 5000}, {1500, 4000}, {6000, 7000}, {2000, 1000}});
    test::LenientMessages yesMessages;
    CorrectTime(yes, settings, yesMessages);
    EXPECT_EQ(TimesOf(yes), std::vector<Times>({{1000, 3000}, {0, 2000}, {4000, 5000}, {0, 0}}));
    ASSERT_EQ(yesMessages.Asked.size(), 2u);
    EXPECT_EQ(yesMessages.Asked[0], (test::AskedMessage {MessageKind::Warning, MessageButtons::YesNo, question}));

    // A No ends the offset at that subtitle. The first one keeps the change already made to it;
    // the second and third keep their old times.
    SubtitleDocument no = DocumentOf({{3000, 5000}, {1500, 4000}, {6000, 7000}});
    test::LenientMessages noMessages({MessageAnswer::No});
    CorrectTime(no, settings, noMessages);
    EXPECT_EQ(TimesOf(no), std::vector<Times>({{1000, 3000}, {1500, 4000}, {6000, 7000}}));

    // A start that would land exactly on zero asks too.
    settings.Offset = Ms(1500);
    SubtitleDocument exact = DocumentOf({{1500, 4000}});
    test::LenientMessages exactMessages;
    CorrectTime(exact, settings, exactMessages);
    EXPECT_EQ(exactMessages.Texts(), std::vector<std::string>({question}));
    EXPECT_EQ(TimesOf(exact), std::vector<Times>({{0, 2500}}));
}

// The message port runs a callback in the middle of the correction. After a question the list may
// have moved in memory or be empty, so the correction must not hold on to an entry or a count
// taken before it.
TEST(CorrectTime, TheListMayGrowOrBeClearedWhileAQuestionIsOpen)
{
    TimeCorrectionSettings settings;
    settings.Offset = Ms(2000);
    settings.MinusOffset = true;
    settings.Stretch = Ms(1000);

    // The start at 1000 raises the question. The thousand entries added meanwhile are corrected
    // too: their start goes from 8000 to 6000, and that is the last start the stretch is measured
    // against. The first end goes from 3000 to 1000 by the offset and then to 1000 + 1000 x 1000 /
    // 6000 = 1167.
    SubtitleDocument grown = DocumentOf({{1000, 3000}, {5000, 6000}});
    test::LenientMessages growing;
    growing.DuringAsk = [&] {
        for (int k = 0; k < 1000; ++k)
            grown.AppendSubtitle({"new"}, true, Ms(8000), Ms(9000));
    };
    CorrectTime(grown, settings, growing);
    EXPECT_EQ(grown.List.Count(), 1002u);
    EXPECT_EQ(TimesOf(grown)[0], (Times {0, 1167})); // Stretched by 1000 ms over 6000 ms.

    SubtitleDocument cleared = DocumentOf({{1000, 3000}, {5000, 6000}});
    test::LenientMessages clearing;
    clearing.DuringAsk = [&] {
        // Clearing takes a message port of its own, so that a question from it cannot run this
        // callback again.
        test::LenientMessages none;
        cleared.Clear(none);
    };
    CorrectTime(cleared, settings, clearing);
    EXPECT_EQ(cleared.List.Count(), 0u);
}

// Each time t becomes t + t x stretch / last start, rounded to a millisecond. For "plus 10 s" the
// last start is 600'000, so 302'000 gains 5033.3 and becomes 307'033.
TEST(CorrectTime, AStretchMovesTheLastStartByItsAmountAndEveryTimeInProportion)
{
    struct Case {
        const char* Name;
        int64_t Stretch;
        bool Minus;
        std::vector<Times> Before;
        std::vector<Times> After;
    };
    // In "halves to even" 1000 becomes 1000.5 and is rounded down to 1000, while 3000 becomes
    // 3001.5 and is rounded up to 3002. In the last case the stretch is a quarter, which would
    // take 288'000'000 to 360'000'000, one millisecond past the limit.
    const Case cases[] = {
        {"plus 10 s", 10'000, false, {{300'000, 302'000}, {600'000, 601'000}},
            {{305'000, 307'033}, {610'000, 611'017}}},
        {"halves to even", 1, false, {{1000, 3000}, {2000, 2000}}, {{1000, 3002}, {2001, 2001}}},
        {"minus the whole file time", 9000, true, {{1000, 2000}, {9000, 10'000}}, {{0, 0}, {0, 0}}},
        // Past 99:59:59,999 the files hold no time: the times stop there.
        {"past the last time of a file", 72'000'000, false, {{36'000'000, 36'001'000}, {288'000'000, 299'000'000}},
            {{45'000'000, 45'001'250}, {359'999'999, 359'999'999}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SubtitleDocument document;
        for (const Times& t : c.Before)
            document.AppendSubtitle({"x"}, false, Ms(t.Start), Ms(t.End));
        TimeCorrectionSettings settings;
        settings.Stretch = Ms(c.Stretch);
        settings.MinusStretch = c.Minus;
        test::LenientMessages messages;
        CorrectTime(document, settings, messages);
        EXPECT_EQ(TimesOf(document), c.After);
        EXPECT_TRUE(messages.Asked.empty());
    }
}

// A refused stretch does not undo the offset and does not stop the durations, so the end shows a
// fixed duration of 4000 ms, the default, after the start the offset left.
TEST(CorrectTime, AStretchThatCannotBeAppliedIsRefusedAfterTheOffsetAndBeforeTheDurations)
{
    struct Case {
        int64_t Start;
        bool MinusOffset;
        bool MinusStretch;
        int64_t StartAfterOffset;
        const char* Message;
    };
    // In the first case 8000 + 1000 = 9000 is less than the 10'000 to be taken away. In the second
    // the offset brings the only start to zero, which leaves nothing to measure a proportion
    // against.
    const Case cases[] = {
        {8000, false, true, 9000,
            "You can't make a minus time Stretch with a time\rthat is larger than the total file time !"},
        {1000, true, false, 0, "You can't make a time Stretch when the last subtitle\rstarts at 00:00:00,000 !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        SubtitleDocument document = DocumentOf({{c.Start, c.Start + 1000}});
        TimeCorrectionSettings settings;
        settings.Offset = Ms(1000);
        settings.MinusOffset = c.MinusOffset;
        settings.Stretch = Ms(10'000);
        settings.MinusStretch = c.MinusStretch;
        settings.SubDuration = true;
        settings.Method = DurationMethod::FixedTime;
        test::LenientMessages messages;
        CorrectTime(document, settings, messages);
        // The second case asks about the start reduced to zero before it refuses the stretch, so
        // the refusal is looked up as the last message.
        ASSERT_FALSE(messages.Asked.empty());
        EXPECT_EQ(messages.Asked.back(), (test::AskedMessage {MessageKind::Warning, MessageButtons::Ok, c.Message}));
        EXPECT_EQ(TimesOf(document), std::vector<Times>({{c.StartAfterOffset, c.StartAfterOffset + 4000}}));
    }
}

TEST(CorrectTime, DurationsEndAtTheLatestAtTheNextStartAndTheLastAfter65535Ms)
{
    struct Case {
        const char* Name;
        DurationMethod Method;
        uint16_t FixedDuration;
        uint16_t OffsetDuration;
        std::vector<Times> After;
    };
    // In "fixed" the first subtitle would end at 5000 and is cut to 3000, where the next one
    // starts. The last has no next start, so its full duration applies: 100'000 + 4000.
    const Case cases[] = {
        {"fixed", DurationMethod::FixedTime, 4000, 500, {{1000, 3000}, {3000, 7000}, {100'000, 104'000}}},
        {"fixed to the limit", DurationMethod::FixedTime, 65535, 500,
            {{1000, 3000}, {3000, 68'535}, {100'000, 165'535}}},
        // Ten characters at 50 ms after a base of 500 ms.
        {"proportional", DurationMethod::ProportionalTime, 4000, 500, {{1000, 2000}, {3000, 4000}, {100'000, 101'000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SubtitleDocument document = DocumentOf({{1000, 0}, {3000, 0}, {100'000, 0}});
        TimeCorrectionSettings settings;
        settings.SubDuration = true;
        settings.Method = c.Method;
        settings.FixedDuration = c.FixedDuration;
        settings.OffsetDuration = c.OffsetDuration;
        test::LenientMessages messages;
        CorrectTime(document, settings, messages);
        EXPECT_EQ(TimesOf(document), c.After);
    }

    // 500 + 2000 x 50 ms is cut to 65535 ms on the last subtitle.
    SubtitleDocument longText;
    longText.AppendSubtitle({std::string(2000, 'x')}, false, Ms(1000), ZeroTimeCode);
    // The method is left at its default, which is the proportional one with a base of 500 ms and
    // 50 ms for each character.
    TimeCorrectionSettings settings;
    settings.SubDuration = true;
    test::LenientMessages messages;
    CorrectTime(longText, settings, messages);
    EXPECT_EQ(TimesOf(longText), std::vector<Times>({{1000, 66'535}}));
}

// The two amounts are zeroed and the request for new durations, the fifth value, is switched off
// as well. The minus signs, the method and its three numbers stay as they were.
TEST(PrepareTimeCorrection, ZeroesOffsetAndStretchAndKeepsTheRest)
{
    TimeCorrectionSettings settings {Ms(1), true, Ms(2), true, true, DurationMethod::FixedTime, 1, 2, 3};
    PrepareTimeCorrection(settings);
    EXPECT_EQ(settings,
        (TimeCorrectionSettings {ZeroTimeCode, true, ZeroTimeCode, true, false, DurationMethod::FixedTime, 1, 2, 3}));
    // Pins the defaults of fresh settings, on which other tests here rely when they set just a few
    // fields.
    EXPECT_EQ(TimeCorrectionSettings {},
        (TimeCorrectionSettings {
            ZeroTimeCode, false, ZeroTimeCode, false, false, DurationMethod::ProportionalTime, 4000, 500, 50}));
}

} // namespace
} // namespace pelkin
