#include "ocr/ShapeMemo.h"

#include <cstddef>

namespace pelkin {

namespace {

// Beyond this many shapes a run's new ones are read every time, so that a run of shapes never alike keeps its
// memory bounded.
constexpr std::size_t MaxShapes = 1 << 16;

// The character's size, its Top and its ink, one bit a pixel: all that the matching and the readings see of it.
std::string ShapeKey(const Picture& character, Rgb ink, int top)
{
    std::string key;
    for (const int number : {character.Width(), character.Height(), top})
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    unsigned char bits = 0;
    int filled = 0;
    for (int y = 0; y < character.Height(); ++y) {
        const Rgb* row = character.Row(y);
        for (int x = 0; x < character.Width(); ++x) {
            bits = static_cast<unsigned char>(bits << 1 | (row[x] == ink));
            if (++filled == 8) {
                key.push_back(static_cast<char>(bits));
                bits = 0;
                filled = 0;
            }
        }
    }
    key.push_back(static_cast<char>(bits));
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
    if (reads_.empty())
        return nullptr;
    const auto known = reads_.find(ShapeKey(character, ink, top));
    return known == reads_.end() ? nullptr : &known->second;
}

void ShapeMemo::Keep(const Picture& character, Rgb ink, int top, const std::optional<RecognisedChar>& read)
{
    if (reads_.size() < MaxShapes)
        reads_.emplace(ShapeKey(character, ink, top), read);
}

void ShapeMemo::Clear()
{
    reads_.clear();
}

} // namespace pelkin
