/*
 * Writes a picture as a PNG file in memory, with its own compressor and checksums. PngFileBytes
 * lays the pixels out as scanlines, ZlibBytes packs them through BitWriter and the fixed Huffman
 * codes, and PutChunk wraps the results. Two checksums are involved: Adler-32 over the
 * uncompressed scanlines and CRC-32 over each chunk. The tables and bit orders follow the PNG and
 * deflate formats, so a change to them makes files that readers reject.
 */
#include "core/PngFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pelkin {

namespace {

// Works a byte at a time through a table built on the first call, each entry holding the effect of
// eight single-bit steps. Empty input gives 0.
uint32_t Crc32(std::string_view bytes)
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t {};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The low half sums the bytes from 1, the high half sums the low half's values: the single byte
// 0x61 gives 0x00620062.
uint32_t Adler32(const std::vector<uint8_t>& bytes)
{
    // 5552 bytes are the most that can be summed before b could overflow 32 bits.
    uint32_t a = 1;
    uint32_t b = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 5552) {
        const std::size_t end = std::min(bytes.size(), at + 5552);
        for (std::size_t i = at; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        // Both remainders fit in 16 bits, which lets the return value join them.
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>(value >> shift);
}

// The length counts the data alone, but the checksum covers the type as well, so the two are
// joined before it is taken.
void PutChunk(std::string& out, std::string_view type, std::string_view data)
{
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    PutBigEndian(out, Crc32(typed));
}

// Deflate's bit order: values go in from the least significant bit, Huffman codes from their most significant.
class BitWriter {
public:
    explicit BitWriter(std::string& out)
        : out_(out)
    {
    }
    // The value must have no bits above count. Fewer than 8 bits wait between calls, so the 13
    // bits that are the most sent here fit easily.
    void Bits(uint32_t value, int count)
    {
        bits_ |= value << used_;
        used_ += count;
        while (used_ >= 8) {
            out_ += static_cast<char>(bits_ & 0xFF);
            bits_ >>= 8;
            used_ -= 8;
        }
    }
    // Fills the last byte with zero bits; with nothing waiting it writes nothing.
    void Flush()
    {
        if (used_ > 0)
            Bits(0, 8 - used_);
    }

private:
    // Not owned: the string must outlive the writer, and bytes appended to it directly before
    // Flush would land ahead of the waiting bits.
    std::string& out_;
    uint32_t bits_ = 0;
    int used_ = 0;
};

struct HuffmanCode {
    uint32_t Bits; // Already reversed, to go in from the least significant bit.
    int Length;
};

// Reversing 0x30 over 8 bits turns 00110000 into 00001100, that is 0x0C.
HuffmanCode Reversed(uint32_t code, int length)
{
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= ((code >> i) & 1) << (length - 1 - i);
    return {reversed, length};
}

// A literal or length symbol 0..287 in the fixed Huffman code.
void FixedSymbol(BitWriter& bits, int symbol)
{
    // Symbols below 256 are literal bytes, 256 ends the block and those from 257 stand for
    // lengths. Symbol 256 comes out as seven zero bits.
    static const std::array<HuffmanCode, 288> codes = [] {
        std::array<HuffmanCode, 288> c {};
        for (uint32_t v = 0; v < 288; ++v) {
            if (v < 144)
                c[v] = Reversed(0x30 + v, 8);
            else if (v < 256)
                c[v] = Reversed(0x190 + v - 144, 9);
            else if (v < 280)
                c[v] = Reversed(v - 256, 7);
            else
                c[v] = Reversed(0xC0 + v - 280, 8);
        }
        return c;
    }();
    const HuffmanCode& code = codes[static_cast<std::size_t>(symbol)];
    bits.Bits(code.Bits, code.Length);
}

// Entry l belongs to symbol 257 + l and gives the shortest length it covers; LengthExtra tells how
// many further bits pick the exact one.
constexpr std::array<int, 29> LengthBase {
    3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> LengthExtra {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> DistanceBase {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513,
    769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> DistanceExtra {
    0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Length must be 3 to 258 and distance 1 to 32768, or the searches leave the tables. Length 20
// finds base 19 at index 12: symbol 269, then 1 in two bits. Distance 100 finds base 97 at index
// 13: code 13, then 3 in five bits.
void Match(BitWriter& bits, int length, int distance)
{
    int l = 28;
    while (LengthBase[l] > length)
        --l;
    FixedSymbol(bits, 257 + l);
    bits.Bits(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
    int d = 29;
    while (DistanceBase[d] > distance)
        --d;
    const HuffmanCode code = Reversed(static_cast<uint32_t>(d), 5);
    bits.Bits(code.Bits, code.Length);
    bits.Bits(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
}

// A zlib stream of one fixed-code deflate block. The hash keeps the last position of each three bytes, and a match
// runs as far as it agrees: one candidate only, which is plenty for pictures of a few colours. Within a match only
// its last positions are hashed, so that a long flat run costs little.
std::string ZlibBytes(const std::vector<uint8_t>& data)
{
    constexpr int Window = 32768;
    constexpr int MaxLength = 258;
    constexpr int HashBits = 15;
    // Announces deflate with a 32 KiB window. The pair has to be a multiple of 31: 0x7801 is
    // 30721, or 31 x 991.
    std::string out = "\x78\x01";
    BitWriter bits(out);
    bits.Bits(1, 1); // The last block.
    bits.Bits(1, 2); // Fixed Huffman codes.
    // -1 means not seen yet, as 0 is a real position.
    std::vector<int> last(std::size_t {1} << HashBits, -1);
    const int size = static_cast<int>(data.size());
    // Reads three bytes from i, so callers first make sure that they exist. Different bytes may
    // share a hash; the comparison in the loop sorts that out.
    const auto hashAt = [&](int i) {
        const uint32_t v = (uint32_t {data[i]} << 16) | (uint32_t {data[i + 1]} << 8) | data[i + 2];
        return (v * 2654435761u) >> (32 - HashBits);
    };
    int i = 0;
    while (i < size) {
        int length = 0;
        int distance = 0;
        if (i + 3 <= size) {
            const uint32_t hash = hashAt(i);
            const int candidate = last[hash];
            last[hash] = i;
            if (candidate >= 0 && i - candidate <= Window) {
                // The candidate may run into the bytes being matched, because a decoder copies one
                // byte at a time: in a run of zeros, position 1 matches position 0 at distance 1
                // for up to 258 bytes.
                while (length < MaxLength && i + length < size && data[candidate + length] == data[i + length])
                    ++length;
                distance = i - candidate;
            }
        }
        if (length >= 3) {
            Match(bits, length, distance);
            for (int k = std::max(i + 1, i + length - 3); k < i + length && k + 3 <= size; ++k)
                last[hashAt(k)] = k;
            i += length;
        } else {
            // Agreement over one or two bytes also ends here, as the format has no match shorter
            // than three.
            FixedSymbol(bits, data[i]);
            ++i;
        }
    }
    FixedSymbol(bits, 256);
    // The checksum has to start on a byte boundary, so the waiting bits go out first.
    bits.Flush();
    PutBigEndian(out, Adler32(data));
    return out;
}

} // namespace

std::string PngFileBytes(const Picture& picture)
{
    // PNG allows no zero width or height, so an empty picture becomes a single black pixel.
    const Picture shown = picture.Empty() ? Picture(1, 1) : picture;
    const int width = shown.Width();
    const int height = shown.Height();
    std::vector<uint8_t> scanlines;
    scanlines.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        scanlines.push_back(0); // No filter.
        for (const Rgb* p = shown.Row(y); p != shown.Row(y) + width; ++p) {
            scanlines.push_back(RedOf(*p));
            scanlines.push_back(GreenOf(*p));
            scanlines.push_back(BlueOf(*p));
        }
    }
    std::string header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // The length is given because the string contains zero bytes, at the first of which it would
    // otherwise end.
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, deflate, adaptive filters, no interlace.
    std::string out = "\x89PNG\r\n\x1A\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", ZlibBytes(scanlines));
    PutChunk(out, "IEND", "");
    return out;
}

// Repeats pixels without blending: with factor 3, columns 0 to 2 show source column 0. Factor 0
// gives an empty picture, and the division is not reached.
Picture Scaled(const Picture& picture, int factor)
{
    Picture scaled(picture.Width() * factor, picture.Height() * factor);
    for (int y = 0; y < scaled.Height(); ++y) {
        for (int x = 0; x < scaled.Width(); ++x)
            scaled.Set(x, y, picture.At(x / factor, y / factor));
    }
    return scaled;
}

} // namespace pelkin
