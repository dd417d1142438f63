// The 2048-byte pack of a VOB file and big-endian reads inside it.
// Every offset given to these readers is a constant of the pack layout or has been checked against the pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pelkin {

inline constexpr std::size_t PackSize = 2048;
using PackBytes = std::span<const uint8_t, PackSize>;

inline uint16_t ReadBe16(std::span<const uint8_t> bytes, std::size_t offset)
{
    return static_cast<uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

inline uint32_t ReadBe32(std::span<const uint8_t> bytes, std::size_t offset)
{
    return (uint32_t {bytes[offset]} << 24) | (uint32_t {bytes[offset + 1]} << 16) | (uint32_t {bytes[offset + 2]} << 8)
        | uint32_t {bytes[offset + 3]};
}

} // namespace pelkin
