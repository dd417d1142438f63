// The subtitles of the document: when each is shown, when it is taken away and its text lines.
// Entries are numbered from 1 to Count; the storage grows, so no subtitle and no line is ever refused.
#pragma once

#include "core/TimeCode.h"
#include "document/LineStore.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

struct Subtitle {
    TimeCode Start;
    // On the last entry, ZeroTimeCode means that the end is still to come.
    TimeCode End;
    // Top line first; a line held in the list is never empty. Kept end to end, so that a file of many short
    // lines does not cost many times its size.
    LineStore Lines;

    std::size_t LineCount() const { return Lines.size(); }
    friend bool operator==(const Subtitle&, const Subtitle&) = default;
};

// Codes 0..32: what a reader of the text formats takes off the ends of a line, and what ends a record when a line
// holds nothing else.
inline bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// A text line as the writers write it: without trailing blanks. Empty when the line is all blanks (an unknown
// glyph given no text leaves spaces): such a line is not written, since it would end its record.
inline std::string_view WrittenLine(std::string_view line)
{
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line.empty() || std::all_of(line.begin(), line.end(), IsBlank) ? std::string_view {} : line;
}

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
