/*
 * Holds the logic of a numeric edit field apart from any widget. Typed text goes through Read,
 * which stores the number without holding it to the range; CheckOnLeave then compares it with the
 * bounds and, where needed, reports it and puts a bound in its place through Write. The setters
 * keep the lower bound at or below the upper one and refresh the hint, so the clamping in Write
 * has a valid range.
 */
#include "core/NumericEdit.h"

#include "core/NumericEditTexts.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <optional>
#include <type_traits>

namespace pelkin {

namespace {

// A 32-bit decimal after optional leading blanks and one sign; nothing may follow the digits.
std::optional<int32_t> ParseInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view digits = text.substr(i);
    // Checked by hand because from_chars takes a minus sign itself and would let "--5" through.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Held in 64 bits, since the magnitude of -2147483648 does not fit in 32.
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    if (error != std::errc {} || end != digits.data() + digits.size())
        return std::nullopt;
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Signedness tells the two instantiations apart: true for int32_t, false for uint16_t.
template <typename Value> constexpr bool IsInteger = std::is_signed_v<Value>;

// The bounds in the messages are cut to this many characters.
template <typename Value> constexpr std::size_t BoundWidth = IsInteger<Value> ? 6 : 5;

template <typename Value> std::string BoundText(Value bound)
{
    return std::to_string(bound).substr(0, BoundWidth<Value>);
}

} // namespace

// Eleven characters are the length of "-2147483647", five that of "65535". The hint is built last
// because it quotes the bounds.
template <typename Value>
NumericEdit<Value>::NumericEdit()
    : valMin_(IsInteger<Value> ? -std::numeric_limits<Value>::max() : 0)
    , valMax_(std::numeric_limits<Value>::max())
    , maxLength_(IsInteger<Value> ? 11 : 5)
{
    UpdateHint();
}

template <typename Value> Value NumericEdit<Value>::Read(std::string_view text)
{
    const std::optional<int32_t> number = ParseInteger(text);
    // For example, 70000 is stored as 4464.
    stored_ = number ? static_cast<Value>(*number) : valMin_; // TWord_u keeps the low 16 bits.
    return stored_;
}

template <typename Value> std::string NumericEdit<Value>::Write(Value value)
{
    stored_ = std::clamp(value, valMin_, valMax_);
    return std::to_string(stored_);
}

template <typename Value> void NumericEdit<Value>::SetValMin(Value value)
{
    // A bound gives way to the stored value: with 5 stored, asking for a minimum of 10 sets 5.
    // Write the new value before narrowing the range.
    valMin_ = std::min({value, valMax_, stored_});
    UpdateHint();
    if constexpr (IsInteger<Value>)
        UpdateMaxLength();
}

template <typename Value> void NumericEdit<Value>::SetValMax(Value value)
{
    valMax_ = std::max({value, valMin_, stored_});
    UpdateHint();
    UpdateMaxLength();
}

template <typename Value> bool NumericEdit<Value>::AcceptsKey(char typed)
{
    constexpr char Backspace = 8;
    constexpr char Return = 13;
    return (typed >= '0' && typed <= '9') || typed == Backspace || typed == Return
        || (IsInteger<Value> && typed == '-');
}

template <typename Value> bool NumericEdit<Value>::CheckOnLeave(std::string& text, MessagePort& messages)
{
    const std::string minText = BoundText(valMin_);
    const std::string maxText = BoundText(valMax_);
    bool valid = true;
    // Replacing the text also settles the tests that follow: they read the bound just written, so
    // one visit brings at most one message.
    const auto correct = [&](const std::string& message, Value bound) {
        if (ErrorMsg)
            messages.Ask(MessageKind::Warning, MessageButtons::Ok, message);
        text = Write(bound);
        valid = false;
    };
    if (text.empty())
        correct(ValueExpectedText(minText, maxText), valMin_);
    if (Read(text) < valMin_)
        correct(ValueTooSmallText(minText), valMin_);
    if (Read(text) > valMax_)
        correct(ValueTooLargeText(maxText), valMax_);
    return valid;
}

template <typename Value> void NumericEdit<Value>::UpdateHint()
{
    hint_ = RangeHintText(std::to_string(valMin_), std::to_string(valMax_));
}

template <typename Value> void NumericEdit<Value>::UpdateMaxLength()
{
    // For TInteger_u the longer bound decides: a range of -100 to 50 allows four characters.
    const std::size_t maxDigits = std::to_string(valMax_).size();
    if constexpr (IsInteger<Value>)
        maxLength_ = static_cast<int>(std::max(std::to_string(valMin_).size(), maxDigits));
    else
        maxLength_ = static_cast<int>(maxDigits);
}

// The member definitions are in this source file, so a further Value type has to be instantiated
// here or it will not link.
template class NumericEdit<uint16_t>;
template class NumericEdit<int32_t>;

} // namespace pelkin
