// Tab-separated tables, as spreadsheets and Python's csv module write and read them: a field holding a tab, a
// quote or a line break is quoted, with its quotes doubled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

// One row and its line feed.
std::string TsvRow(const std::vector<std::string>& fields);

// The fields of one line, without its line break (a CR before it is dropped). A field in quotes is taken whole,
// with its doubled quotes made single; one that is not closed by a quote before a tab or the end (a lone quote,
// as a text editor's user types it) is kept as it stands, up to the next tab.
std::vector<std::string> TsvFields(std::string_view line);

} // namespace pelkin
