// A title set's IFO file built field by field: one sector of header, then the title PGC table in sector 1 with
// the program chains given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelkin::test {

struct PgcSpec {
    // Hours, minutes, seconds and frames as BCD bytes; 0x40 in the frames' byte marks 25 frames per second.
    uint8_t Time[4] = {0x00, 0x01, 0x00, 0x40};
    // Per stream: the four sub-stream numbers (4:3, wide, letterbox, pan-scan) with bit 7 of the first set.
    std::vector<std::array<uint8_t, 4>> SubPictureControl;
    // Y, Cr and Cb of entry 0; the other entries are black.
    uint8_t FirstColour[3] = {0xEB, 0x80, 0x80};
};

class IfoBuilder {
public:
    // Standard 0 NTSC, 1 PAL; aspect 0 for 4:3, 3 for 16:9.
    IfoBuilder(unsigned standard = 1, unsigned aspect = 0)
        : bytes_(2048, '\0')
    {
        bytes_.replace(0, 12, "DVDVIDEO-VTS");
        bytes_[0x200] = static_cast<char>((standard << 4) | (aspect << 2));
        Put(0x0CC, 1, 4); // The title PGC table in sector 1.
    }
    // A stream's attributes: the language code, or "" for none.
    IfoBuilder& Stream(const std::string& language)
    {
        const std::size_t at = 0x256 + 6 * streams_++;
        if (!language.empty()) {
            bytes_[at] = 1;
            bytes_[at + 2] = language[0];
            bytes_[at + 3] = language[1];
        }
        Put(0x254, streams_, 2);
        return *this;
    }
    IfoBuilder& Pgc(PgcSpec pgc)
    {
        pgcs_.push_back(std::move(pgc));
        return *this;
    }
    std::string Bytes() const
    {
        std::string bytes = bytes_;
        const std::size_t table = 2048;
        const std::size_t pgcSize = 0xEC;
        bytes.resize(table + 8 + 8 * pgcs_.size() + pgcSize * pgcs_.size(), '\0');
        PutAt(bytes, table, pgcs_.size(), 2);
        for (std::size_t i = 0; i < pgcs_.size(); ++i) {
            const std::size_t pgc = 8 + 8 * pgcs_.size() + pgcSize * i;
            PutAt(bytes, table + 8 + 8 * i + 4, pgc, 4);
            for (int k = 0; k < 4; ++k)
                bytes[table + pgc + 4 + k] = static_cast<char>(pgcs_[i].Time[k]);
            for (std::size_t s = 0; s < pgcs_[i].SubPictureControl.size(); ++s) {
                for (int k = 0; k < 4; ++k)
                    bytes[table + pgc + 0x1C + 4 * s + k] = static_cast<char>(pgcs_[i].SubPictureControl[s][k]);
            }
            for (int k = 0; k < 3; ++k)
                bytes[table + pgc + 0xA4 + 1 + k] = static_cast<char>(pgcs_[i].FirstColour[k]);
            for (std::size_t entry = 1; entry < 16; ++entry) {
                bytes[table + pgc + 0xA4 + 4 * entry + 1] = 0x10;
                bytes[table + pgc + 0xA4 + 4 * entry + 2] = static_cast<char>(0x80);
                bytes[table + pgc + 0xA4 + 4 * entry + 3] = static_cast<char>(0x80);
            }
        }
        return bytes;
    }

private:
    void Put(std::size_t at, std::size_t value, int size) { PutAt(bytes_, at, value, size); }
    static void PutAt(std::string& bytes, std::size_t at, std::size_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * (size - 1 - i))) & 0xFF);
    }

    std::string bytes_;
    std::size_t streams_ = 0;
    std::vector<PgcSpec> pgcs_;
};

} // namespace pelkin::test
