#include "SpinValue.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace controls {

namespace {

// The number Text holds, if it holds one that an int32 can take. Only ASCII can make one, so the
// text is read as ASCII, and the standard library does the rest.
template <typename TChar> std::optional<std::int32_t> NumberIn(std::basic_string_view<TChar> Text) {
    std::string Ascii;
    for (const TChar Char : Text) {
        if (static_cast<std::uint32_t>(Char) > 0x7F) {
            return std::nullopt;
        }
        Ascii += static_cast<char>(Char);
    }
    constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
    std::string_view Number = Ascii;
    Number.remove_prefix(std::min(Number.find_first_not_of(WhiteSpace), Number.size()));
    Number.remove_suffix(Number.size() - (Number.find_last_not_of(WhiteSpace) + 1));
    // from_chars takes a minus sign but no plus sign.
    if (Number.size() > 1 && Number[0] == '+' && Number[1] != '-') {
        Number.remove_prefix(1);
    }
    std::int32_t Value = 0;
    const char* const End = Number.data() + Number.size();
    const auto [Stop, Error] = std::from_chars(Number.data(), End, Value);
    if (Error != std::errc{} || Stop != End) {
        return std::nullopt;
    }
    return Value;
}

} // namespace

std::int32_t ValueOfText(std::u16string_view Text, std::int32_t Min) {
    return NumberIn(Text).value_or(Min);
}

std::int32_t ValueOfText(std::wstring_view Text, std::int32_t Min) {
    return NumberIn(Text).value_or(Min);
}

std::int32_t KeptInRange(std::int64_t Number, std::int32_t Min, std::int32_t Max) {
    if (Number < Min) {
        return Min;
    }
    if (Number > Max) {
        return Max;
    }
    return static_cast<std::int32_t>(Number);
}

std::int32_t SteppedValue(std::int32_t Value, std::int32_t Step, std::int32_t Min,
                          std::int32_t Max) {
    // In 64 bits, so that a step from the largest int does not wrap.
    return KeptInRange(std::int64_t{Value} + Step, Min, Max);
}

} // namespace controls
