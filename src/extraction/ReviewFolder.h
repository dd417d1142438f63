// The review of a run that kept its units: one page with every recognised subpicture beside its times and its
// text, those with glyphs left unknown flagged, and one picture file per subpicture.
#pragma once

#include "extraction/PelkinState.h"

#include <filesystem>
#include <string>

namespace pelkin {

inline constexpr char ReviewPageName[] = "index.html";

// "sub-000012.png" for subpicture 12.
std::string SubPicturePictureName(int32_t subPicture);

// Decodes every recognised kept unit again (into the state's CurrentPicture, cut to the run's text colour, in the
// disc's colours when the state has a DiscPalette) and writes the page, with the pictures beside it, each file
// through a temporary file; throws FileError.
void WriteReviewPage(PelkinState& state, const std::filesystem::path& page);

// The page as ReviewPageName in the folder, made when missing.
void WriteReviewFolder(PelkinState& state, const std::filesystem::path& folder);

} // namespace pelkin
