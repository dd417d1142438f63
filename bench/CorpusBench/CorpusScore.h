// How far a recognised subtitle list is from a labelled title: character errors, lost subtitles, italics,
// position and times.
#pragma once

#include "CorpusLabels.h"
#include "document/SubtitleList.h"
#include "support/EditDistance.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace pelkin::corpus {

using test::EditDistance; // The fewest characters to insert, delete or replace to turn a into b.

struct TitleScore {
    int Subtitles = 0;
    int Lost = 0; // Labelled subtitles that no recognised one matches.
    int Extra = 0; // Recognised subtitles that match none.
    int64_t TruthCharacters = 0; // Of the plain text, the line breaks counted.
    int64_t Errors = 0; // Edit distance: over matched pairs, and all of a lost or extra subtitle's text.
    int ItalicChecked = 0; // Characters (not spaces) of the lines read exactly, and of those
    int ItalicErrors = 0; // the ones tagged italic or not unlike the labels.
    int ItalicWords = 0; // Words (their letters and digits) of the same lines labelled italic, and of those
    int ItalicWordsMissed = 0; // the ones not tagged;
    int UprightWords = 0; // words labelled upright, and of those
    int UprightWordsTagged = 0; // the ones tagged italic.
    int PositionErrors = 0; // Matched subtitles marked top unlike the labels.
    int MaxTimeErrorMs = 0; // Largest difference of a matched start or end from the labels.

    // The score of both titles together.
    TitleScore& operator+=(const TitleScore& other);
};

// Pairs each labelled subtitle with the recognised one that starts at its time plus the one offset that pairs
// the most (the time line may start elsewhere than the film), within 45 ms.
TitleScore ScoreTitle(const std::vector<LabelSubtitle>& labelled, const SubtitleList& recognised);

} // namespace pelkin::corpus
