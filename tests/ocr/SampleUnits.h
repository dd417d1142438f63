// Collects the subpicture units of one sub-stream of a sample VOB file for the recogniser's real-world tests.
// A few lines that walk 2048-byte packs and the packets of private stream 1; the run's own reader is not needed.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelkin::test {

struct SampleUnit {
    int64_t Pts = 0;
    std::vector<uint8_t> Bytes;
};

inline std::vector<SampleUnit> ReadSampleUnits(const std::string& vobPath, uint8_t subStreamId)
{
    std::ifstream file(vobPath, std::ios::binary);
    const std::vector<uint8_t> vob {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<SampleUnit> units;
    std::size_t unitSize = 0;
    for (std::size_t pack = 0; pack + 2048 <= vob.size(); pack += 2048) {
        const uint8_t* p = vob.data() + pack;
        if (p[0] != 0 || p[1] != 0 || p[2] != 1 || p[3] != 0xBA)
            continue;
        std::size_t at = 14 + (p[13] & 7);
        while (at + 6 <= 2048 && p[at] == 0 && p[at + 1] == 0 && p[at + 2] == 1) {
            const uint8_t streamId = p[at + 3];
            const std::size_t end = std::min<std::size_t>(at + 6 + (p[at + 4] << 8 | p[at + 5]), 2048);
            if (streamId == 0xBD && at + 9 < end) {
                const std::size_t payload = at + 9 + p[at + 8];
                if (payload < end && p[payload] == subStreamId) {
                    // A time stamp opens a new unit, whose first two bytes give its size.
                    if ((p[at + 7] & 0x80) && p[at + 8] >= 5 && payload + 3 <= end && unitSize == 0) {
                        const uint8_t* t = p + at + 9;
                        SampleUnit unit;
                        unit.Pts = (int64_t {t[0] >> 1 & 7} << 30) | (t[1] << 22) | (t[2] >> 1 << 15) | (t[3] << 7)
                            | (t[4] >> 1);
                        units.push_back(unit);
                        unitSize = p[payload + 1] << 8 | p[payload + 2];
                    }
                    if (unitSize > 0) {
                        std::vector<uint8_t>& bytes = units.back().Bytes;
                        bytes.insert(bytes.end(), p + payload + 1, p + end);
                        if (bytes.size() >= unitSize) {
                            bytes.resize(unitSize);
                            unitSize = 0;
                        }
                    }
                }
            }
            at = end;
        }
    }
    return units;
}

// The ground truth of a sample title: one subtitle per line, start_ms TAB end_ms TAB line1|line2, in UTF-8.
struct TruthSubtitle {
    int StartMs;
    int EndMs;
    std::vector<std::string> Lines;
};

inline std::vector<TruthSubtitle> ReadTruth(const std::string& tsvPath)
{
    std::ifstream file(tsvPath);
    std::vector<TruthSubtitle> truth;
    std::string row;
    while (std::getline(file, row)) {
        const std::size_t tab1 = row.find('\t');
        const std::size_t tab2 = row.find('\t', tab1 + 1);
        if (tab2 == std::string::npos)
            continue;
        TruthSubtitle subtitle {std::stoi(row.substr(0, tab1)), std::stoi(row.substr(tab1 + 1, tab2 - tab1 - 1)), {}};
        std::string text = row.substr(tab2 + 1);
        for (std::size_t bar; (bar = text.find('|')) != std::string::npos; text.erase(0, bar + 1))
            subtitle.Lines.push_back(text.substr(0, bar));
        subtitle.Lines.push_back(text);
        truth.push_back(subtitle);
    }
    return truth;
}

} // namespace pelkin::test
