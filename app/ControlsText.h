#pragma once

#include <QString>

#include <string_view>

// One of the window's own words (controls/FormTexts.h) as Qt keeps text.
inline QString QtText(std::u16string_view Text) {
    return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}
