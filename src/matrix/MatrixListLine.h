// The lines of the matrix editor's list and what the editor window reads back from them, so that the window only
// shows them. A line is the entry's text in double quotes, four spaces and the entry's index.
#pragma once

#include "matrix/CharMatrix.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelkin {

// For entry 12 with the text ab: "ab"    12 (with the quotes).
std::string MatrixListLine(const CharMatrix& matrix, int index);

// The entry behind a line, read from its last three characters, leading spaces allowed: the index never has more
// than three digits and four spaces come before it. 0 when they hold no number.
int IndexOfListLine(std::string_view line);

// The row, counted from 0 at the top of the list, of the first line whose entry's text begins with the typed byte;
// case counts and an empty text never matches.
std::optional<int> FindTypedChar(const CharMatrix& matrix, std::span<const std::string> lines, char typed);

} // namespace pelkin
