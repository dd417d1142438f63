// Every pairing of an item of one list with an item of another, for a table of cases run under several settings.
#pragma once

#include <ranges>
#include <utility>
#include <vector>

namespace pelkin::test {

template <typename As, typename Bs> auto Combinations(const As& as, const Bs& bs)
{
    std::vector<std::pair<std::ranges::range_value_t<As>, std::ranges::range_value_t<Bs>>> pairs;
    for (const auto& a : as)
        for (const auto& b : bs)
            pairs.emplace_back(a, b);
    return pairs;
}

} // namespace pelkin::test
