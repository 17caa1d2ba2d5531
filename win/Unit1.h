#pragma once

#include "EventTypes.h"
#include "PaintBox.h"
#include "ScrollClient.h"
#include "SpinEdit.h"
#include "Window.h"

#include "PlotHost.h"
#include "PlotState.h"

#include <memory>

// The program's one window on Windows: the drawing field across the top, and below it two
// labelled spin controls for the grid intervals along x and y. The handlers are thin: each hands
// its event to the plot core, which holds the logic and the state.
class TForm1 : public TWindow, public TObject, public plot::TPlotHost {
  public:
    // Builds the window hidden, at its designed place and size, with its five controls, binds
    // their events and then runs FormCreate once.
    TForm1();
    ~TForm1() override;

    // Shows the window as the system asks (normal, maximised, ...) and gives the focus to the
    // first control in tab order.
    void Show(int ShowCommand);

    std::unique_ptr<TPaintBox> PaintBox1;
    std::unique_ptr<TSpinEdit> SpinEdit1;
    std::unique_ptr<TSpinEdit> SpinEdit2;
    HWND Label1 = nullptr;
    HWND Label2 = nullptr;

    void PaintBox1Paint(TObject* Sender);
    void FormCreate(TObject* Sender);
    void SpinEdit1Change(TObject* Sender);
    void SpinEdit2Change(TObject* Sender);
    void PaintBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                            std::int32_t Y);
    void PaintBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y);

    // The pointer shape of the whole client area; setting the shape it already has does nothing.
    void SetCursor(plot::TCursor Cursor) override;
    plot::TCursor Cursor() const { return Cursor_; }
    // Runs PaintBox1Paint now and shows its picture at once.
    void PaintNow() override;

  protected:
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;

  private:
    void ApplyFormProperties();
    void ShowIcons();
    void CreatePaintBox1();
    HWND CreateLabel(const wchar_t* Caption);
    std::unique_ptr<TSpinEdit> CreateSpinEdit(TNotifyEvent Change);
    HFONT FittedLabelFont() const;
    void FitLabels();
    void Layout();
    // The window's outer place and size at the present resolution.
    TPlace PlaceOnItsScreen() const;
    void MoveToItsPlace();
    void UpdateScrollBars();
    void PlaceClient();
    void Scroll(int Bar, int Request);
    void ScrollBy(int Bar, int Pixels);
    void Activated(bool Active);
    int Scaled(int Pixels) const;

    std::unique_ptr<TScrollClient> Client_;
    HFONT WindowFont_ = nullptr;
    HFONT LabelFont_ = nullptr;
    HCURSOR Arrow_ = nullptr;
    HCURSOR Hand_ = nullptr;
    UINT Dpi_ = USER_DEFAULT_SCREEN_DPI;
    int ExtentRight_ = 0;
    int ExtentBottom_ = 0;
    bool UpdatingScrollBars_ = false;
    HWND FocusBeforeDeactivation_ = nullptr;
    plot::TCursor Cursor_ = plot::crDefault;
};

// The plot state that the handlers share, from program start to exit.
extern plot::TPlotState Plot;
// The one instance of the window, set as soon as its construction begins.
extern TForm1* Form1;
