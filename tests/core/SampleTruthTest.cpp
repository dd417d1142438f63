// The ground truth of the sample titles: every line parses, times are ordered, and the texts fit Windows-1252.
#include "core/AtomicFile.h"
#include "core/CodePage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace pelkin {
namespace {

struct TruthLine {
    std::int64_t StartMs = 0;
    std::int64_t EndMs = 0;
    std::vector<std::string> Lines;
};

// An empty part in the middle is kept, but one after the last separator is not: "a||b" gives three
// parts, "a|" gives one and an empty text none. The newline that ends a file therefore adds no
// line.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// Fails the test on a line that is not start_ms, end_ms and the text lines joined by '|'.
std::vector<TruthLine> ReadTruth(const std::string& path)
{
    std::vector<TruthLine> truth;
    for (const std::string& line : Split(ReadWholeFile(path, 1 << 20), '\n')) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = Split(line, '\t');
        // ASSERT_EQ cannot be used in a function that returns a value, so the failure is recorded
        // here and the line skipped below.
        EXPECT_EQ(fields.size(), 3u);
        if (fields.size() != 3)
            continue;
        // std::stoll stops at the first character that is no digit: "120x" gives 120 with 3
        // characters used out of 4, which the comparison below catches. A field without a leading
        // number throws.
        std::size_t startDigits = 0;
        std::size_t endDigits = 0;
        TruthLine entry {std::stoll(fields[0], &startDigits), std::stoll(fields[1], &endDigits), Split(fields[2], '|')};
        EXPECT_EQ(startDigits, fields[0].size());
        EXPECT_EQ(endDigits, fields[1].size());
        truth.push_back(entry);
    }
    return truth;
}

TEST(SampleTruthTest, EveryTitleHasOrderedSubtitlesOfOneOrTwoLinesInWindows1252)
{
    struct Case {
        const char* File;
        std::size_t Count;
    };
    for (const Case& c :
        {Case {"title1/truth-en.tsv", 18}, Case {"title1/truth-fr.tsv", 15}, Case {"title2/truth-en.tsv", 14}}) {
        SCOPED_TRACE(c.File);
        const std::vector<TruthLine> truth = ReadTruth(std::string(PELKIN_SAMPLES) + "/" + c.File);
        // ReadTruth leaves out lines with a wrong number of fields, so the count also shows a line
        // lost that way.
        ASSERT_EQ(truth.size(), c.Count);
        std::int64_t previousEnd = 0;
        for (const TruthLine& entry : truth) {
            SCOPED_TRACE(entry.StartMs);
            // A subtitle may start at the very millisecond the previous one ends, but not earlier.
            EXPECT_GE(entry.StartMs, previousEnd);
            EXPECT_LT(entry.StartMs, entry.EndMs);
            EXPECT_LE(entry.EndMs, 60000);
            previousEnd = entry.EndMs;
            EXPECT_GE(entry.Lines.size(), 1u);
            EXPECT_LE(entry.Lines.size(), 2u);
            for (const std::string& text : entry.Lines) {
                EXPECT_FALSE(text.empty());
                // A character outside Windows-1252 would come back as '?' and differ from the
                // text.
                EXPECT_EQ(Windows1252ToUtf8(Utf8ToWindows1252(text)), text);
            }
        }
    }
}

} // namespace
} // namespace pelkin
