#pragma once

#include "EventTypes.h"
#include "PagePointer.h"
#include "PaintBox.h"
#include "SpinEdit.h"

#include "FormLayout.h"
#include "ViewFragment.h"

#include "PlotHost.h"
#include "PlotState.h"

#include <array>
#include <memory>
#include <optional>

// The program's one window as a web page: the drawing field across the top, and below it two
// labelled spin controls for the grid intervals along x and y, at their designed places in the
// page. The handlers are thin: each hands its event to the plot core, which holds the logic and
// the state. The page keeps the plot's grid and handles in its address (controls/ViewFragment.h),
// read once at the start and replaced after every change.
class TForm1 : public TObject, public plot::TPlotHost {
  public:
    static constexpr const char* Label1Id = "Label1";
    static constexpr const char* Label2Id = "Label2";

    // Builds the page's controls, binds their events and then runs FormCreate once; the view in
    // the address, where it has one, comes in as the user's own changes would have left it.
    TForm1();
    ~TForm1() override;

    // Lays the page out for its present width, which draws the field, and gives the focus to the
    // first control in tab order.
    void Show();

    std::unique_ptr<TPaintBox> PaintBox1;
    std::unique_ptr<TSpinEdit> SpinEdit1;
    std::unique_ptr<TSpinEdit> SpinEdit2;

    void PaintBox1Paint(TObject* Sender);
    void FormCreate(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void PaintBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                            std::int32_t Y);
    void PaintBox1TouchDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                            std::int32_t Y);
    void PaintBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);

    // The pointer shape of the whole page; setting the shape it already has does nothing.
    void SetCursor(plot::TCursor Cursor) override;
    // Runs PaintBox1Paint now and shows its picture at once.
    void PaintNow() override;

    // The page's events, from its entry points.
    void PagePointer(const TPagePointer& Event);
    // Tab (Shift+Tab alike), Up or Down went down while the spin control Focused (1 or 2, 0
    // none) had the focus; whether the key was the window's.
    enum class TKey { Tab, Up, Down };
    bool PageKey(std::int32_t Focused, TKey Key);
    // The viewport changed its size, or a scroll bar came or went.
    void PageResize();
    // The spin control Index (1 or 2) lost the focus, or with Index 0 the page its activation:
    // a held arrow can no longer see the button.
    void FocusLost(std::int32_t Index);

  private:
    void CreateSpinEdits(const std::optional<std::array<std::int32_t, 2>>& Grid);
    std::unique_ptr<TSpinEdit> CreateSpinEdit(const char* Id, std::int32_t Value);
    void PlaceControls();
    void FitLabels();
    // The view of the address (empty where it has none), or nothing for a bad one, which it
    // says on the console.
    static std::optional<controls::TView> ViewInAddress();
    void ShowViewInAddress();

    plot::TCursor Cursor_ = plot::crDefault;
    controls::TSize Extent_;
};

// The plot state that the handlers share, from the page's start to its end.
extern plot::TPlotState Plot;
// The one instance of the window, set as soon as its construction begins.
extern TForm1* Form1;
