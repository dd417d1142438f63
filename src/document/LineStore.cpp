/*
 * Fills and shortens the shared buffer, keeping one entry in ends_ for each line, with push_back
 * as the single way in for new text.
 */
#include "document/LineStore.h"

#include <limits>
#include <stdexcept>

namespace pelkin {

LineStore::LineStore(std::initializer_list<std::string_view> lines)
{
    for (const std::string_view line : lines)
        push_back(line);
}

LineStore::LineStore(const std::vector<std::string>& lines)
{
    append(lines);
}

void LineStore::push_back(std::string_view line)
{
    // Checked before anything is changed, so a refused line leaves the store as it was.
    if (bytes_.size() + line.size() > std::numeric_limits<uint32_t>::max())
        throw std::length_error("a text of more than 4 GiB");
    bytes_.append(line);
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
}

void LineStore::append(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        push_back(line);
}

void LineStore::append(const LineStore& lines)
{
    for (const std::string_view line : lines)
        push_back(line);
}

void LineStore::resize(std::size_t count)
{
    if (count >= size())
        return;
    // The ends are cut first, so that back() is the end of the last kept line: ends 3, 5, 9 cut to
    // two lines leave 5 bytes.
    ends_.resize(count);
    bytes_.resize(count == 0 ? 0 : ends_.back());
}

void LineStore::clear()
{
    bytes_.clear();
    ends_.clear();
}

} // namespace pelkin
