// The subtitles of the document: when each is shown, when it is taken away and its text lines.
// Entries are numbered from 1 to Count; the storage grows, so no subtitle and no line is ever refused.
#pragma once

#include "core/TimeCode.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace pelkin {

struct Subtitle {
    TimeCode Start;
    // On the last entry, ZeroTimeCode means that the end is still to come.
    TimeCode End;
    // Top line first; a line held in the list is never empty.
    std::vector<std::string> Lines;

    std::size_t LineCount() const { return Lines.size(); }
    friend bool operator==(const Subtitle&, const Subtitle&) = default;
};

class SubtitleList {
public:
    std::size_t Count() const { return entries_.size(); }
    // Entry i for 1 <= i <= Count; any other number throws std::out_of_range.
    Subtitle& Entry(std::size_t i) { return entries_.at(i - 1); }
    const Subtitle& Entry(std::size_t i) const { return entries_.at(i - 1); }

    void Add(Subtitle subtitle) { entries_.push_back(std::move(subtitle)); }
    void Clear() { entries_.clear(); }
    // Keeps entries 1..count only.
    void KeepFirst(std::size_t count) { entries_.resize(std::min(count, entries_.size())); }

    friend bool operator==(const SubtitleList&, const SubtitleList&) = default;

private:
    std::vector<Subtitle> entries_;
};

} // namespace pelkin
