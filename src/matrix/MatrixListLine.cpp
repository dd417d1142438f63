/*
 * Ends each list line with its entry's index, so that a row leads back to the matrix, whose text
 * the search compares instead of the quoted copy.
 */
#include "matrix/MatrixListLine.h"

#include <algorithm>

namespace pelkin {

std::string MatrixListLine(const CharMatrix& matrix, int index)
{
    return "\"" + matrix.CharAt(index).Text + "\"    " + std::to_string(index);
}

int IndexOfListLine(std::string_view line)
{
    if (line.size() < 3)
        return 0;
    std::string_view digits = line.substr(line.size() - 3);
    // For three spaces the search gives npos, which the minimum cuts to 3, leaving digits empty.
    digits.remove_prefix(std::min(digits.find_first_not_of(' '), digits.size()));
    if (digits.empty())
        return 0;
    int index = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        index = index * 10 + (c - '0');
    }
    return index;
}

std::optional<int> FindTypedChar(const CharMatrix& matrix, std::span<const std::string> lines, char typed)
{
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const int index = IndexOfListLine(lines[row]);
        // The range test must come first: 0 or an index past Count names no entry.
        if (index >= 1 && index <= matrix.Count && matrix.CharAt(index).Text.starts_with(typed))
            return static_cast<int>(row);
    }
    return std::nullopt;
}

} // namespace pelkin
