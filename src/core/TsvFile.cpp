/*
 * Writes and reads single rows of a tab-separated table. TsvFields walks the line from field to
 * field, trying QuotedField at each opening quote and falling back to a plain cut at the next tab
 * when that gives nothing.
 */
#include "core/TsvFile.h"

#include <optional>
#include <utility>

namespace pelkin {

namespace {

// The quoted field that begins at the quote at, and where it ends (its closing quote); nothing when it is not
// closed by a quote followed by a tab or the end of the line.
std::optional<std::pair<std::string, std::size_t>> QuotedField(std::string_view line, std::size_t at)
{
    std::string field;
    for (std::size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] != '"') {
            field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            ++i;
        } else if (i + 1 == line.size() || line[i + 1] == '\t') {
            return std::pair {std::move(field), i};
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

std::string TsvRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += '\t';
        const std::string& field = fields[i];
        if (field.find_first_of("\t\"\r\n") == std::string::npos) {
            row += field;
            continue;
        }
        row += '"';
        for (const char c : field)
            row += c == '"' ? std::string("\"\"") : std::string(1, c);
        row += '"';
    }
    return row + "\n";
}

std::vector<std::string> TsvFields(std::string_view line)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        if (line.substr(at).starts_with('"')) {
            if (auto quoted = QuotedField(line, at)) {
                fields.push_back(std::move(quoted->first));
                // Otherwise a tab follows the closing quote, and adding 2 passes both. If that tab
                // ends the line, the next round adds an empty last field.
                if (quoted->second + 1 == line.size())
                    return fields;
                at = quoted->second + 2;
                continue;
            }
        }
        const std::size_t tab = line.find('\t', at);
        // Without a tab, npos as the length takes the rest of the line; an empty line thus gives
        // one empty field.
        fields.emplace_back(line.substr(at, tab == std::string_view::npos ? tab : tab - at));
        if (tab == std::string_view::npos)
            return fields;
        at = tab + 1;
    }
}

} // namespace pelkin
