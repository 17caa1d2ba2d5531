#include "Unit1.h"

#include "PageCalls.h"

#include "FormLayout.h"
#include "FormTexts.h"
#include "ScrollExtent.h"
#include "TouchPick.h"
#include "ViewFragment.h"

#include "Interaction.h"
#include "Renderer.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <variant>

plot::TPlotState Plot;
TForm1* Form1 = nullptr;

namespace {

constexpr const char* FormId = "Form1";
constexpr const char* HandCursor = "pointer";
constexpr const char* DefaultCursor = "default";

} // namespace

TForm1::TForm1() {
    Form1 = this;
    // The page is one application window to assistive tools: its keys are the controls' own, as
    // on the desktop, not a document's reading keys.
    page::SetAccessibleName(FormId, controls::FormCaption);
    page::SetCursor(DefaultCursor);
    PaintBox1 = std::make_unique<TPaintBox>();
    page::SetAccessibleText(TPaintBox::Id, controls::FieldAccessibleName,
                            controls::FieldAccessibleDescription);
    PaintBox1->OnMouseDown = std::bind_front(&TForm1::PaintBox1MouseDown, this);
    PaintBox1->OnTouchDown = std::bind_front(&TForm1::PaintBox1TouchDown, this);
    PaintBox1->OnMouseMove = std::bind_front(&TForm1::PaintBox1MouseMove, this);
    PaintBox1->OnMouseUp = std::bind_front(&TForm1::PaintBox1MouseUp, this);
    PaintBox1->OnPaint = std::bind_front(&TForm1::PaintBox1Paint, this);
    page::SetText(Label1Id, controls::Label1Caption);
    page::SetText(Label2Id, controls::Label2Caption);
    const std::optional<controls::TView> View = ViewInAddress();
    CreateSpinEdits(View ? View->Grid : std::nullopt);
    PlaceControls();
    FormCreate(this);
    if (View && View->Handles) {
        Plot.Handles = *View->Handles;
    }
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::CreateSpinEdits(const std::optional<std::array<std::int32_t, 2>>& Grid) {
    // The view's grid counts are the spin controls' start values, so that FormCreate reads them
    // as it reads the designed ones.
    const std::array<std::int32_t, 2> Values =
        Grid.value_or(std::array{plot::StartGridCount, plot::StartGridCount});
    SpinEdit1 = CreateSpinEdit("SpinEdit1", Values[0]);
    SpinEdit1->OnChange = std::bind_front(&TForm1::SpinEdit1Change, this);
    SpinEdit2 = CreateSpinEdit("SpinEdit2", Values[1]);
    SpinEdit2->OnChange = std::bind_front(&TForm1::SpinEdit2Change, this);
}

std::unique_ptr<TSpinEdit> TForm1::CreateSpinEdit(const char* Id, std::int32_t Value) {
    auto Spin = std::make_unique<TSpinEdit>(Id);
    Spin->SetMaxValue(plot::MaxGridCount);
    Spin->SetMinValue(plot::MinGridCount);
    // The start value is set before the handler is bound, so that no handler runs for it.
    Spin->SetValue(Value);
    return Spin;
}

void TForm1::PlaceControls() {
    for (const auto& [Id, Bounds] : {std::pair{Label1Id, controls::Label1Bounds},
                                     std::pair{Label2Id, controls::Label2Bounds}}) {
        // Each label is as large as its text (FitLabels narrows it where it must).
        page::SetFontPixels(Id, controls::LabelFontPixels);
        page::Place(Id, {Bounds.Left, Bounds.Top, -1, -1});
    }
    SpinEdit1->Place(controls::SpinEdit1Bounds);
    SpinEdit2->Place(controls::SpinEdit2Bounds);
    page::SetFontPixels(SpinEdit1->Id(), controls::WindowFontPixels);
    page::SetFontPixels(SpinEdit2->Id(), controls::WindowFontPixels);
    const controls::TScrolledControl Controls[] = {{controls::PaintBox1Bounds, true},
                                                   {controls::Label1Bounds, false},
                                                   {controls::Label2Bounds, false},
                                                   {SpinEdit1->Bounds(), false},
                                                   {SpinEdit2->Bounds(), false}};
    Extent_ = controls::ScrollExtent(Controls);
    page::SetScrollExtent(Extent_);
}

std::optional<controls::TView> TForm1::ViewInAddress() {
    const auto Outcome = controls::ParseView(page::Fragment());
    if (const auto* Fault = std::get_if<controls::TViewFault>(&Outcome)) {
        page::Warn("surface-plot: the view in the address is ignored: " + Fault->Message);
        return std::nullopt;
    }
    return std::get<controls::TView>(Outcome);
}

void TForm1::ShowViewInAddress() {
    page::ReplaceFragment(controls::ViewText(Plot.NX, Plot.NY, Plot.Handles));
}

void TForm1::FitLabels() {
    // Narrowed where the font draws a text wider than its label's designed width. Measuring
    // lays the page out, so it comes after the first picture, which waits for nothing of it.
    page::FitText(Label1Id, controls::Label1Bounds.Width);
    page::FitText(Label2Id, controls::Label2Bounds.Width);
}

void TForm1::Show() {
    PageResize();
    FitLabels();
    page::Focus(SpinEdit1->Id());
}

void TForm1::PageResize() {
    // The field spans the client area, but never narrower than the other controls reach.
    PaintBox1->SetWidth(std::max(page::ClientWidth(), Extent_.Width));
}

void TForm1::PagePointer(const TPagePointer& Event) {
    PaintBox1->RoutePointer(Event);
    SpinEdit1->RoutePointer(Event);
    SpinEdit2->RoutePointer(Event);
}

bool TForm1::PageKey(std::int32_t Focused, TKey Key) {
    TSpinEdit* const Spin = Focused == 1   ? SpinEdit1.get()
                            : Focused == 2 ? SpinEdit2.get()
                                           : nullptr;
    if (Spin == nullptr) {
        return false;
    }
    switch (Key) {
    case TKey::Tab:
        // Tab and Shift+Tab move between the two controls alone, as in the window.
        page::Focus((Spin == SpinEdit1.get() ? SpinEdit2 : SpinEdit1)->Id());
        return true;
    case TKey::Up:
        Spin->KeyDown(TSpinEdit::TKey::Up);
        return true;
    case TKey::Down:
        Spin->KeyDown(TSpinEdit::TKey::Down);
        return true;
    }
    return false;
}

void TForm1::FocusLost(std::int32_t Index) {
    if (Index != 2) {
        SpinEdit1->CancelHold();
    }
    if (Index != 1) {
        SpinEdit2->CancelHold();
    }
}

void TForm1::PaintBox1Paint(TObject* /*Sender*/) {
    plot::DrawPlot(Plot, PaintBox1->Canvas());
}

void TForm1::FormCreate(TObject* /*Sender*/) {
    plot::ApplyDefaults(Plot, SpinEdit1->Value(), SpinEdit2->Value());
}

void TForm1::SpinEdit1Change(TObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::X, SpinEdit1->Value());
    ShowViewInAddress();
}

void TForm1::SpinEdit2Change(TObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::Y, SpinEdit2->Value());
    ShowViewInAddress();
}

void TForm1::PaintBox1MouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                std::int32_t X, std::int32_t Y) {
    plot::HandleMouseDown(Plot, X, Y);
}

void TForm1::PaintBox1TouchDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                std::int32_t X, std::int32_t Y) {
    controls::HandleTouchDown(Plot, X, Y);
}

void TForm1::PaintBox1MouseUp(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                              std::int32_t X, std::int32_t Y) {
    plot::HandleMouseUp(Plot, *this, X, Y);
    ShowViewInAddress();
}

void TForm1::PaintBox1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, std::int32_t X,
                                std::int32_t Y) {
    plot::HandleMouseMove(Plot, *this, X, Y);
}

void TForm1::SetCursor(plot::TCursor Cursor) {
    if (Cursor == Cursor_) {
        return;
    }
    Cursor_ = Cursor;
    page::SetCursor(Cursor == plot::crHandPoint ? HandCursor : DefaultCursor);
}

void TForm1::PaintNow() {
    PaintBox1Paint(PaintBox1.get());
    PaintBox1->ShowCanvasNow();
}
