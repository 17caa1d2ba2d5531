#include "SpinValue.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace controls {

namespace {

template <typename TChar> bool IsWhiteSpace(TChar Char) {
    return Char == ' ' || Char == '\t' || Char == '\n' || Char == '\v' || Char == '\f' ||
           Char == '\r';
}

template <typename TChar> bool IsDigit(TChar Char) {
    return Char >= '0' && Char <= '9';
}

// The number Text holds, if it holds one that an int32 can take.
template <typename TChar> std::optional<std::int32_t> NumberIn(std::basic_string_view<TChar> Text) {
    std::size_t At = 0;
    while (At < Text.size() && IsWhiteSpace(Text[At])) {
        ++At;
    }
    const bool Negative = At < Text.size() && Text[At] == '-';
    if (At < Text.size() && (Text[At] == '-' || Text[At] == '+')) {
        ++At;
    }
    const std::size_t FirstDigit = At;
    // One past the largest magnitude, so that a longer number stays out of range however long.
    constexpr std::int64_t Beyond = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 2;
    std::int64_t Magnitude = 0;
    while (At < Text.size() && IsDigit(Text[At])) {
        Magnitude = std::min(Magnitude * 10 + (Text[At] - '0'), Beyond);
        ++At;
    }
    if (At == FirstDigit) {
        return std::nullopt;
    }
    while (At < Text.size() && IsWhiteSpace(Text[At])) {
        ++At;
    }
    const std::int64_t Number = Negative ? -Magnitude : Magnitude;
    if (At != Text.size() || Number < std::numeric_limits<std::int32_t>::min() ||
        Number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(Number);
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
