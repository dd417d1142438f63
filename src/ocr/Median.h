// The middle of a set of measures (heights, widths), found in place.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace pelkin {

// The value with as many others at or below it as at or above it: of an even count, the upper of the two middle
// ones. Reorders values, which must not be empty.
inline int Median(std::vector<int>& values)
{
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

} // namespace pelkin
