// Reading a VobSub pair, film.idx with film.sub: the .sub holds the subpicture units in 2048-byte packs as a VOB
// file does, and the .idx gives the size of the picture, the palette, and for each language stream its
// sub-stream and the time and file position of each of its subpictures. The index is untrusted: a line that
// cannot be read refuses the pair, and the refusal names the line.
#pragma once

#include "core/TimeCode.h"
#include "extraction/SubPictureUnit.h"
#include "extraction/TitleInfo.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>

namespace pelkin {

struct VobSubIndex {
    // The streams in the order of their "id:" lines, the sub-stream 0x20 + their index; the palette.
    TitleInfo Title;
    int Width = 720;
    int Height = 576;
    // Per sub-stream: the time of the subpicture that begins in each pack of the .sub, by the pack's record.
    VobSubTimes Times;
    // The .sub beside the .idx.
    std::filesystem::path SubFile;
};

// Throws TitleInfoError with "line N: " and what is wrong. Positions are checked against subBytes, the size of
// the .sub.
VobSubIndex ParseVobSubIndex(std::string_view text, uintmax_t subBytes);

// Whether the file's name ends in ".idx", in any letter case.
bool IsVobSubIndex(const std::filesystem::path& file);

// Reads film.idx and finds film.sub beside it (its extension in any letter case). Throws FileError when either
// cannot be read, TitleInfoError when the index is damaged; both name the file.
VobSubIndex ReadVobSubIndex(const std::filesystem::path& idx);

} // namespace pelkin
