// Tables as spreadsheets, Python's csv module and text editors write them.
#include "core/TsvFile.h"

#include <gtest/gtest.h>

namespace pelkin {
namespace {

TEST(TsvFields, ReadsQuotedFieldsAndKeepsAQuoteThatOpensNothing)
{
    struct Case {
        const char* Line;
        std::vector<std::string> Fields;
    };
    const Case cases[] = {
        {"a\tb\t", {"a", "b", ""}},
        {"", {""}},
        {"a\tb\r", {"a", "b"}},
        {"\"x\ty\"\t\"say \"\"hi\"\"\"", {"x\ty", "say \"hi\""}},
        {"\"\"\"\"", {"\""}},
        {"\"\"", {""}},
        {"\"", {"\""}}, // A lone quote, typed in a text editor.
        {"1\t\"\t2", {"1", "\"", "2"}},
        {"\"ab\"c\td", {"\"ab\"c", "d"}}, // Not closed before a tab: as it stands.
        {"'\t\"'", {"'", "\"'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(TsvFields(c.Line), c.Fields);
    }
}

TEST(TsvRow, QuotesOnlyWhatNeedsItAndReadsBackTheSame)
{
    const std::vector<std::string> fields {"plain", "", "tab\there", "\"", "line\nbreak", "é"};
    EXPECT_EQ(TsvRow(fields), "plain\t\t\"tab\there\"\t\"\"\"\"\t\"line\nbreak\"\té\n");
    const std::string row = TsvRow({"a", "\"", "b\tc"});
    EXPECT_EQ(TsvFields(row.substr(0, row.size() - 1)), (std::vector<std::string> {"a", "\"", "b\tc"}));
}

} // namespace
} // namespace pelkin
