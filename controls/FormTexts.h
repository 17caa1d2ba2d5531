#pragma once

#include <string_view>

namespace controls {

// The window's own words, as every window shows them. UTF-16, the form Qt, Win32 and the browser
// keep their text in.
inline constexpr std::u16string_view FormCaption = u"Построение поверхности";
// The letter before "=" in the first is the Cyrillic capital Ha, in the second the Latin Y.
inline constexpr std::u16string_view Label1Caption = u"Количество точек по оси \u0425=";
inline constexpr std::u16string_view Label2Caption = u"Количество точек по оси Y=";
// What screen readers say for the field: its name, and what the dragging does.
inline constexpr std::u16string_view FieldAccessibleName = u"Поверхность";
inline constexpr std::u16string_view FieldAccessibleDescription =
    u"Каркас поверхности z = cos(x)·sin(y)/(y²+1). Четыре кружка — начало координат и концы осей "
    u"X, Y и Z. Нажмите кнопку мыши на кружке и отпустите её там, где должен оказаться его центр: "
    u"картинка перестраивается при отпускании.";
// The family of the designed font; each window puts in its toolkit's substitute where it is
// missing.
inline constexpr std::u16string_view DesignedFontFamily = u"MS Sans Serif";

} // namespace controls
