// Reading the IFO file of a DVD title set (VTS_nn_0.IFO, or its copy VTS_nn_0.BUP): the languages of the title's
// subpicture streams and the sub-streams that carry them, the title's colour palette, the video standard and
// aspect, and the title's length. The file is untrusted: every offset and count is checked before it is used.
#pragma once

#include "extraction/TitleInfo.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace pelkin {

// The title of the set is its longest program chain: a set that holds a feature and its extras plays the
// feature longest. Throws TitleInfoError naming the offset of the first fault.
TitleInfo ParseIfo(std::string_view bytes);

struct TitleInfoLookup {
    std::optional<TitleInfo> Info;
    // Why no file was used, or what was wrong with the IFO when its copy was used; empty when all went well.
    std::string Notice;
};

// The IFO beside a VOB file named VTS_nn_m.VOB (in any letter case), or its BUP copy when the IFO is missing or
// cannot be read. A VOB of another name has no IFO, and that is no fault.
TitleInfoLookup FindIfo(const std::filesystem::path& vob);

} // namespace pelkin
