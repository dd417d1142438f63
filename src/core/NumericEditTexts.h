// The French texts of the numeric edit fields: their hint and the three messages of the check on leaving.
#pragma once

#include <string>

namespace pelkin {

inline std::string RangeHintText(const std::string& min, const std::string& max)
{
    return "Entier entre " + min + " et " + max;
}

inline std::string ValueExpectedText(const std::string& min, const std::string& max)
{
    return "Valeur comprise entre " + min + " et " + max + " attendue.";
}

inline std::string ValueTooSmallText(const std::string& min)
{
    return "Valeur trop petite : Valeur minimum = " + min;
}

inline std::string ValueTooLargeText(const std::string& max)
{
    return "Valeur trop grande : Valeur maximum = " + max;
}

} // namespace pelkin
