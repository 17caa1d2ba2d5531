/*
 * Carries the program's requests into the page's DOM in two layers. The EM_JS scripts take only
 * numbers and addresses, and the functions of namespace page break C++ types down to these: a view
 * into address and length, a struct into its numbers, a bool into 1 or 0. Ids and cursor shapes
 * travel without a length, so they must end in a NUL. No state is kept here between calls; what
 * lasts lives in the document or in SurfacePage.
 */
#include "PageCalls.h"

#include <emscripten.h>

#include <cstdlib>

// The scripts run in the page, where SurfacePage (surface-plot.html) holds the elements and the
// page's own state; pointers are addresses in the module's memory.

EM_JS(void, surface_set_text, (const char* Id, const char16_t* Text, int Length), {
    SurfacePage.element(UTF8ToString(Id)).textContent = SurfacePage.text(HEAPU16, Text, Length);
});

EM_JS(void, surface_set_accessible_name, (const char* Id, const char16_t* Name, int Length), {
    SurfacePage.element(UTF8ToString(Id))
        .setAttribute("aria-label", SurfacePage.text(HEAPU16, Name, Length));
});

// Writes the same aria-label as surface_set_accessible_name, so the later of the two calls decides
// the name. The shorter call leaves the description as it was.
EM_JS(void, surface_set_accessible_text,
      (const char* Id, const char16_t* Name, int NameLength, const char16_t* Description,
       int DescriptionLength),
      {
          const Element = SurfacePage.element(UTF8ToString(Id));
          Element.setAttribute("aria-label", SurfacePage.text(HEAPU16, Name, NameLength));
          SurfacePage.describe(Element, SurfacePage.text(HEAPU16, Description, DescriptionLength));
      });

// An empty string removes the inline size, which hands that dimension back to the style sheet or
// the content. Bounds of 10, 20, -1, 22 give left 10px, top 20px, no inline width and height 22px;
// a width of 0 is still set, as 0px.
EM_JS(void, surface_place, (const char* Id, int Left, int Top, int Width, int Height), {
    const Style = SurfacePage.element(UTF8ToString(Id)).style;
    Style.left = Left + "px";
    Style.top = Top + "px";
    Style.width = Width < 0 ? "" : Width + "px";
    Style.height = Height < 0 ? "" : Height + "px";
});

// These are minima, not a fixed size: Form1 may grow beyond the extent but does not shrink below
// it.
EM_JS(void, surface_set_scroll_extent, (int Width, int Height), {
    const Style = SurfacePage.element("Form1").style;
    Style.minWidth = Width + "px";
    Style.minHeight = Height + "px";
});

EM_JS(void, surface_fit_text, (const char* Id, int Width),
      { SurfacePage.fitText(UTF8ToString(Id), Width); });

EM_JS(void, surface_set_font_pixels, (const char* Id, int Pixels),
      { SurfacePage.element(UTF8ToString(Id)).style.fontSize = Pixels + "px"; });

EM_JS(int, surface_client_width, (), { return document.documentElement.clientWidth; });

// HEAPU8 is passed afresh with each call, because a view kept from an earlier one goes stale when
// the module's memory grows.
EM_JS(void, surface_show_picture, (const char* Id, const std::uint8_t* Rgba, int Width, int Height),
      { SurfacePage.showPicture(UTF8ToString(Id), HEAPU8, Rgba, Width, Height); });

EM_JS(void, surface_set_cursor, (const char* Shape),
      { document.documentElement.style.cursor = UTF8ToString(Shape); });

EM_JS(void, surface_capture_pointer, (const char* Id, int PointerId),
      { SurfacePage.capture(UTF8ToString(Id), PointerId, true); });

EM_JS(void, surface_release_pointer, (const char* Id, int PointerId),
      { SurfacePage.capture(UTF8ToString(Id), PointerId, false); });

EM_JS(void, surface_focus, (const char* Id), { SurfacePage.focus(UTF8ToString(Id)); });

EM_JS(void, surface_set_spin_range, (const char* Id, int Min, int Max), {
    const Element = SurfacePage.element(UTF8ToString(Id));
    Element.setAttribute("aria-valuemin", Min);
    Element.setAttribute("aria-valuemax", Max);
});

// The number is written twice, as the attribute for assistive technology and as the visible text,
// so both must change together.
EM_JS(void, surface_show_spin_value, (const char* Id, int Value), {
    const Element = SurfacePage.element(UTF8ToString(Id));
    Element.setAttribute("aria-valuenow", Value);
    Element.querySelector(".value").textContent = Value;
});

// With its second argument toggle sets or clears the class instead of flipping it, so repeating a
// state changes nothing.
EM_JS(void, surface_show_arrows_pressed, (const char* Id, int UpPressed, int DownPressed), {
    const Element = SurfacePage.element(UTF8ToString(Id));
    Element.querySelector(".up").classList.toggle("pressed", UpPressed != 0);
    Element.querySelector(".down").classList.toggle("pressed", DownPressed != 0);
});

// The arrows and the number share one width: at 15 each arrow is 15px wide and the number's box
// ends 15px from the right edge, where the arrows begin.
EM_JS(void, surface_place_arrows, (const char* Id, int Width), {
    const Element = SurfacePage.element(UTF8ToString(Id));
    for (const Arrow of Element.querySelectorAll(".arrow")) {
        Arrow.style.width = Width + "px";
    }
    Element.querySelector(".value").style.right = Width + "px";
});

EM_JS(void, surface_start_timer, (int TimerId, int Milliseconds),
      { SurfacePage.startTimer(TimerId, Milliseconds); });

EM_JS(void, surface_stop_timer, (int TimerId), { SurfacePage.stopTimer(TimerId); });

// The caller owns the returned block and must free it. lengthBytesUTF8 leaves out the terminating
// NUL, hence the + 1: for "#a=1" the text is "a=1" and 4 bytes are allocated. Without a fragment
// the result is an empty string in 1 byte, not a null pointer.
EM_JS(char*, surface_fragment, (), {
    const Text = location.hash.slice(1);
    const Size = lengthBytesUTF8(Text) + 1;
    const Copy = _malloc(Size);
    stringToUTF8(Text, Copy, Size);
    return Copy;
});

// replaceState adds no history entry and raises no hashchange event, so the program does not hear
// its own change. Passing history.state back keeps what the entry already stored.
EM_JS(void, surface_replace_fragment, (const char* Text, int Length),
      { history.replaceState(history.state, "", "#" + UTF8ToString(Text, Length)); });

EM_JS(void, surface_warn, (const char* Text, int Length),
      { console.warn(UTF8ToString(Text, Length)); });

// Module gives the page's script access to the program's exported functions.
EM_JS(void, surface_deliver_events, (), { SurfacePage.deliverEvents(Module); });

namespace page {

namespace {

// Counts UTF-16 units, not characters: a character outside the basic plane counts as 2.
int LengthOf(std::u16string_view Text) {
    return static_cast<int>(Text.size());
}

} // namespace

void SetText(const char* Id, std::u16string_view Text) {
    surface_set_text(Id, Text.data(), LengthOf(Text));
}

void SetAccessibleName(const char* Id, std::u16string_view Name) {
    surface_set_accessible_name(Id, Name.data(), LengthOf(Name));
}

void SetAccessibleText(const char* Id, std::u16string_view Name, std::u16string_view Description) {
    surface_set_accessible_text(Id, Name.data(), LengthOf(Name), Description.data(),
                                LengthOf(Description));
}

void Place(const char* Id, const controls::TBounds& Bounds) {
    surface_place(Id, Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height);
}

void SetScrollExtent(const controls::TSize& Extent) {
    surface_set_scroll_extent(Extent.Width, Extent.Height);
}

void FitText(const char* Id, std::int32_t Width) {
    surface_fit_text(Id, Width);
}

void SetFontPixels(const char* Id, std::int32_t Pixels) {
    surface_set_font_pixels(Id, Pixels);
}

std::int32_t ClientWidth() {
    return surface_client_width();
}

// Rgba must hold at least Width * Height * 4 bytes, 24 for a picture of 2 x 3; no length goes
// along to check it.
void ShowPicture(const char* Id, const std::uint8_t* Rgba, std::int32_t Width,
                 std::int32_t Height) {
    surface_show_picture(Id, Rgba, Width, Height);
}

void SetCursor(const char* Shape) {
    surface_set_cursor(Shape);
}

// PointerId is the one the browser gave in the pointer event; ReleasePointer needs the same number
// to end this capture.
void CapturePointer(const char* Id, std::int32_t PointerId) {
    surface_capture_pointer(Id, PointerId);
}

void ReleasePointer(const char* Id, std::int32_t PointerId) {
    surface_release_pointer(Id, PointerId);
}

void Focus(const char* Id) {
    surface_focus(Id);
}

void SetSpinRange(const char* Id, std::int32_t Min, std::int32_t Max) {
    surface_set_spin_range(Id, Min, Max);
}

void ShowSpinValue(const char* Id, std::int32_t Value) {
    surface_show_spin_value(Id, Value);
}

void ShowArrowsPressed(const char* Id, bool UpPressed, bool DownPressed) {
    surface_show_arrows_pressed(Id, UpPressed ? 1 : 0, DownPressed ? 1 : 0);
}

void PlaceArrows(const char* Id, std::int32_t Width) {
    surface_place_arrows(Id, Width);
}

// The caller picks TimerId, and the same number stops the clock again.
void StartTimer(std::int32_t TimerId, std::int32_t Milliseconds) {
    surface_start_timer(TimerId, Milliseconds);
}

void StopTimer(std::int32_t TimerId) {
    surface_stop_timer(TimerId);
}

std::string Fragment() {
    char* Copy = surface_fragment();
    // The copy has to be made before the block is freed.
    std::string Text(Copy);
    std::free(Copy);
    return Text;
}

// The length goes along because a string_view need not end in a NUL; UTF8ToString stops at that
// many bytes, or at an earlier NUL.
void ReplaceFragment(std::string_view Text) {
    surface_replace_fragment(Text.data(), static_cast<int>(Text.size()));
}

void Warn(std::string_view Text) {
    surface_warn(Text.data(), static_cast<int>(Text.size()));
}

void DeliverEvents() {
    surface_deliver_events();
}

} // namespace page
