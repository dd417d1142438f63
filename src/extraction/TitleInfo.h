// What a title's companion file says about its subpicture streams: the IFO file of a DVD title set, or the index
// of a VobSub pair. Either gives each stream's language and sub-stream id and the colour palette; the IFO also the
// video standard, the aspect and the title's length.
#pragma once

#include "core/Picture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelkin {

struct StreamInfo {
    uint8_t SubStreamId = 0x20;
    // Two lower-case letters, or empty when the file gives none.
    std::string Language;
};

enum class VideoStandard : uint8_t { Ntsc = 0, Pal = 1 };

struct VideoInfo {
    VideoStandard Standard = VideoStandard::Pal;
    bool Wide = false; // 16:9; otherwise 4:3.
    // 352 × 288 or 352 × 240: a picture of half the lines, in which the title's subpictures are placed.
    bool HalfHeight = false;
    int64_t LengthMs = 0;
};

struct TitleInfo {
    // The file read, for the messages.
    std::filesystem::path File;
    // In the file's order, which players number from 1.
    std::vector<StreamInfo> Streams;
    // An IFO file always has one; a VobSub index may lack it.
    std::optional<std::array<Rgb, 16>> Palette;
    // Only an IFO file describes the video.
    std::optional<VideoInfo> Video;
};

// A companion file that cannot be used; the text names the file and the offset or line of the fault.
class TitleInfoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The stream of that id, or nothing.
const StreamInfo* FindStream(const TitleInfo& info, uint8_t subStreamId);

// "0x20", "0x20 en English" or "0x20 xx" for a code that names no language.
std::string StreamLabel(uint8_t subStreamId, const TitleInfo* info);

// The colour of a palette entry stored as Y, Cr and Cb (the studio range of ITU-R BT.601).
Rgb YCrCbToRgb(uint8_t y, uint8_t cr, uint8_t cb);

} // namespace pelkin
