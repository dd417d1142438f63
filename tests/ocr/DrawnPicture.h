// Small pictures for the recogniser's tests, drawn as rows of characters: '#' is text, anything else background.
// Marked pictures read back the same way, with '0' and '1' for the two marks.
#pragma once

#include "core/Picture.h"
#include "ocr/MarkColors.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin::test {

inline constexpr Rgb DrawnText = White;

inline Picture DrawPicture(std::initializer_list<std::string_view> rows)
{
    Picture picture(rows.size() == 0 ? 0 : static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
    int y = 0;
    for (std::string_view row : rows) {
        // A row shorter than the first would be read past its end.
        if (static_cast<int>(row.size()) != picture.Width())
            throw std::invalid_argument("row " + std::to_string(y) + " of a drawn picture is not as wide as the first");
        for (int x = 0; x < picture.Width(); ++x)
            picture.Set(x, y, row[x] == '#' ? DrawnText : Black);
        ++y;
    }
    return picture;
}

inline std::vector<std::string> ReadMarks(const Picture& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.Height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb pixel = picture.At(x, y);
            row += pixel == MarkColors[0] ? '0' : pixel == MarkColors[1] ? '1' : pixel == DrawnText ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace pelkin::test
