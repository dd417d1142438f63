// Lines of text kept end to end in one buffer, each found by where it ends: a line costs its bytes and four more,
// where a std::string costs 32 and an allocation. The rendered text of a large document would otherwise take
// many times the size of its file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace pelkin {

class LineStore {
public:
    class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        Iterator() = default;
        Iterator(const LineStore* store, std::size_t index)
            : store_(store)
            , index_(index)
        {
        }
        std::string_view operator*() const { return (*store_)[index_]; }
        std::string_view operator[](difference_type n) const { return (*store_)[Moved(n)]; }
        Iterator& operator++() { return ++index_, *this; }
        Iterator operator++(int) { return {store_, index_++}; }
        Iterator& operator--() { return --index_, *this; }
        Iterator operator--(int) { return {store_, index_--}; }
        Iterator& operator+=(difference_type n) { return index_ = Moved(n), *this; }
        Iterator& operator-=(difference_type n) { return index_ = Moved(-n), *this; }
        friend Iterator operator+(Iterator i, difference_type n) { return i += n; }
        friend Iterator operator+(difference_type n, Iterator i) { return i += n; }
        friend Iterator operator-(Iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

    private:
        std::size_t Moved(difference_type n) const
        {
            return static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        }

        const LineStore* store_ = nullptr;
        std::size_t index_ = 0;
    };

    LineStore() = default;
    LineStore(std::initializer_list<std::string_view> lines);
    LineStore(const std::vector<std::string>& lines); // NOLINT: a list of lines is a store of them.

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    // Line i, 0 <= i < size(), valid until the store changes.
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
        return std::string_view(bytes_).substr(begin, ends_[i] - begin);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    void push_back(std::string_view line);
    void append(const std::vector<std::string>& lines);
    void append(const LineStore& lines);
    // Keeps the first count lines.
    void resize(std::size_t count);
    void clear();

    operator std::vector<std::string>() const { return {begin(), end()}; }
    friend bool operator==(const LineStore&, const LineStore&) = default;
    friend bool operator==(const LineStore& store, const std::vector<std::string>& lines)
    {
        return store.size() == lines.size() && std::equal(store.begin(), store.end(), lines.begin());
    }

private:
    std::string bytes_;
    std::vector<uint32_t> ends_; // Where each line ends in bytes_; a document's text stays far below 4 GiB.
};

} // namespace pelkin
