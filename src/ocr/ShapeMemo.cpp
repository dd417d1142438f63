/*
 * Looks up earlier readings in a hash map under a byte string made from each glyph's pixels. Find
 * has to come before Keep, since it alone compares the revision and settings and empties the map
 * when either differs.
 */
#include "ocr/ShapeMemo.h"

#include <cstddef>
#include <cstring>

namespace pelkin {

namespace {

// The character's size, its Top and its ink, a byte a pixel: all that the matching and the readings see of it.
std::string ShapeKey(const Picture& character, Rgb ink, int top)
{
    // The numbers keep a 2 x 3 glyph apart from a 3 x 2 one with the same ink bytes; with
    // four-byte ints either key takes 12 + 6 = 18 bytes.
    constexpr std::size_t Numbers = 3 * sizeof(int);
    const auto width = static_cast<std::size_t>(character.Width());
    std::string key(Numbers + width * static_cast<std::size_t>(character.Height()), '\0');
    const int numbers[] = {character.Width(), character.Height(), top};
    std::memcpy(key.data(), numbers, Numbers);
    char* pixels = key.data() + Numbers;
    for (int y = 0; y < character.Height(); ++y, pixels += width) {
        const Rgb* row = character.Row(y);
        for (std::size_t x = 0; x < width; ++x)
            pixels[x] = row[x] == ink;
    }
    return key;
}

} // namespace

const std::optional<RecognisedChar>* ShapeMemo::Find(
    const CharMatrix& matrix, const OcrSettings& settings, const Picture& character, Rgb ink, int top)
{
    if (matrix.Revision() != revision_ || settings != settings_) {
        reads_.clear();
        revision_ = matrix.Revision();
        settings_ = settings;
    }
    // Spares building a key that nothing can match, as right after a reset.
    if (reads_.empty())
        return nullptr;
    // The pointer returned leads into the map: a later Keep leaves it valid, even on a rehash, but
    // clearing ends it.
    const auto known = reads_.find(ShapeKey(character, ink, top));
    return known == reads_.end() ? nullptr : &known->second;
}

void ShapeMemo::Keep(const Picture& character, Rgb ink, int top, const std::optional<RecognisedChar>& read)
{
    // A full map drops new shapes and evicts none; emplace leaves a shape already held as it was.
    if (reads_.size() < MaxShapes)
        reads_.emplace(ShapeKey(character, ink, top), read);
}

void ShapeMemo::Clear()
{
    reads_.clear();
}

} // namespace pelkin
