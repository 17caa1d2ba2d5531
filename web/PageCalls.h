#pragma once

#include "FormLayout.h"

#include <cstdint>
#include <string>
#include <string_view>

// What the program asks of the page's document, each a short script in PageCalls.cpp. Elements
// are named by their id in the page (surface-plot.html), which are the controls' names.
namespace page {

void SetText(const char* Id, std::u16string_view Text);
// The accessible name (aria-label) of an element, and with its description.
void SetAccessibleName(const char* Id, std::u16string_view Name);
void SetAccessibleText(const char* Id, std::u16string_view Name, std::u16string_view Description);
// Where an element stands in the page and how large it is, in CSS pixels; a width or height
// below zero leaves that one to the element.
void Place(const char* Id, const controls::TBounds& Bounds);
// The size below which the page scrolls in that direction.
void SetScrollExtent(const controls::TSize& Extent);
// Narrows a label's text by a horizontal scale where its font draws it wider than Width.
void FitText(const char* Id, std::int32_t Width);

// The character height of an element's font.
void SetFontPixels(const char* Id, std::int32_t Pixels);
// The width of the document's client area (the viewport less a vertical scroll bar).
std::int32_t ClientWidth();
// Shows Width x Height pixels, rows top to bottom, each as the bytes red, green, blue and alpha,
// one per CSS pixel on the field's canvas.
void ShowPicture(const char* Id, const std::uint8_t* Rgba, std::int32_t Width, std::int32_t Height);
// The pointer shape of the whole page (the spin controls keep their own): "default", "pointer".
void SetCursor(const char* Shape);
void CapturePointer(const char* Id, std::int32_t PointerId);
void ReleasePointer(const char* Id, std::int32_t PointerId);
// The focus to an element, which leaves the page where it is scrolled; while the page is still
// loading, once it has loaded.
void Focus(const char* Id);

// The spin control's role attributes and its shown number.
void SetSpinRange(const char* Id, std::int32_t Min, std::int32_t Max);
void ShowSpinValue(const char* Id, std::int32_t Value);
void ShowArrowsPressed(const char* Id, bool UpPressed, bool DownPressed);
void PlaceArrows(const char* Id, std::int32_t Width);

// A clock of the page that calls PageTimer(TimerId) every Milliseconds until stopped.
void StartTimer(std::int32_t TimerId, std::int32_t Milliseconds);
void StopTimer(std::int32_t TimerId);

// The address's fragment without its "#", and its replacement in the history entry.
std::string Fragment();
void ReplaceFragment(std::string_view Text);
void Warn(std::string_view Text);

// From here on the page's events reach the program's entry points (PageEvents.cpp).
void DeliverEvents();

} // namespace page
