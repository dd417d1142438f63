// Repairs what the recogniser confuses in a subtitle font: two apostrophes or two double quotes taken for one
// double quote, and the capital I and the small l, by fixed text rules for English or French.
#pragma once

#include "document/SubtitleDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pelkin {

enum class IlLanguage : uint8_t { English = 0, French = 1 };

// The settings of the "Post OCR Correction" window, kept from one showing to the next.
struct PostOcrCorrectionSettings {
    // "Replace twice ' by a \"  AND \"\" by \" (Recommended)".
    bool CorrectTwiceAp = true;
    // "Try to correct I and l  (Use if they are confused)"; the language can be chosen only while it is ticked.
    bool CorrectIl = false;
    IlLanguage Language = IlLanguage::English;
    friend bool operator==(const PostOcrCorrectionSettings&, const PostOcrCorrectionSettings&) = default;
};

// Each pair of apostrophes and each pair of double quotes, from left to right and without overlapping, becomes one
// double quote.
void CorrectQuotes(std::string& line);

// Every capital I becomes a small l, then each small l that a rule of the language's set picks out becomes a
// capital I. The first line counts as following a full stop; a later line sees how the previous one ended. The
// rules read a word that quotes open as though the quotes were not there.
void CorrectIl(Subtitle& subtitle, IlLanguage language);

// The small l's at the candidate positions of text (in increasing order) that a rule of the language's set picks
// out become capital I's, from left to right, so that the rules of a later l see the I's before it. before is how
// the text before it ended ('.' for none). With no language the rules are the English set but for these: an l
// before an apostrophe is an I only where no vowel or h follows ("I'm", "I'M", but "l'été", "l'homme"); an l alone
// as a word is an I before a mark too ("So do I."); a word that starts with an l and a small consonant starts with
// an I ("In", "Ils", "d'Italie"), which takes the place of " lt "; a word starts after an opening bracket as after
// a blank, and a sentence after an opening guillemet; and an l in a word or a line of capitals ("HAWAII", "WORLD
// WAR II") or in a Roman numeral ("Henry VIII", "Part II") is an I.
void ChooseCapitalIs(
    std::string& text, char before, std::span<const std::size_t> candidates, std::optional<IlLanguage> language);

// "Correct This": the ticked corrections over every subtitle, the quotes first, then the text rebuilt. With
// neither ticked nothing happens.
void CorrectThis(SubtitleDocument& document, const PostOcrCorrectionSettings& settings);

} // namespace pelkin
