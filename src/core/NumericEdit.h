// What the numeric edit fields TWord_u and TInteger_u know: their value, range, hint and length limit, the keys
// they let through and the check made when they lose the focus. The widgets only wire this to an edit box.
#pragma once

#include "core/Ports.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelkin {

// Value is uint16_t for TWord_u and int32_t for TInteger_u; the two differ only where the type decides.
template <typename Value> class NumericEdit {
public:
    // The range at creation is the whole type (TInteger_u leaves out its lowest value), the value 0, text "0".
    NumericEdit();

    // Reading valeur: the text as a number, cut to the value's width, or ValMin when it is no number.
    Value Read(std::string_view text);
    // Writing valeur: the value brought into the range; returns the text the field then shows.
    std::string Write(Value value);

    Value ValMin() const { return valMin_; }
    Value ValMax() const { return valMax_; }
    void SetValMin(Value value);
    void SetValMax(Value value);

    bool ErrorMsg = true;
    const std::string& Hint() const { return hint_; }
    int MaxLength() const { return maxLength_; }

    // Digits, backspace and return pass; TInteger_u also lets "-" through, anywhere in the text.
    static bool AcceptsKey(char typed);

    // The check on leaving the field. An empty or out-of-range text is reported (when ErrorMsg is set) and
    // replaced by the nearest bound; false tells the field to take the focus back.
    bool CheckOnLeave(std::string& text, MessagePort& messages);

private:
    void UpdateHint();
    void UpdateMaxLength();

    Value valMin_;
    Value valMax_;
    Value stored_ = 0;
    std::string hint_;
    int maxLength_;
};

using WordEdit = NumericEdit<uint16_t>;
using IntegerEdit = NumericEdit<int32_t>;

} // namespace pelkin
