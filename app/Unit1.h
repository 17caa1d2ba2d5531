#pragma once

#include "EventTypes.h"
#include "PaintBox.h"
#include "SpinEdit.h"

#include "PlotHost.h"
#include "PlotState.h"

#include <QLabel>
#include <QWidget>

class QScrollArea;
class TScrollClient;

// The program's one window: the drawing field across the top, and below it two labelled spin
// controls for the grid intervals along x and y. The handlers are thin: each hands its event to
// the plot core, which holds the logic and the state.
class TForm1 : public QWidget, public plot::TPlotHost {
    Q_OBJECT

  public:
    // Builds the window hidden, at its designed place and size, with its five controls, binds
    // their events and then runs FormCreate once.
    explicit TForm1(QWidget* Parent = nullptr);
    ~TForm1() override;

    TPaintBox* PaintBox1 = nullptr;
    TSpinEdit* SpinEdit1 = nullptr;
    TSpinEdit* SpinEdit2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;

    // The handlers are bound through the virtual call, so that a subclass sees every event that
    // reaches the window and can pass it on. That subclass is the tests' spy (TTracedForm in
    // tests/app/TracedForm.h); the program itself overrides none of them.
    virtual void PaintBox1Paint(QObject* Sender);
    virtual void FormCreate(QObject* Sender);
    virtual void SpinEdit1Change(QObject* Sender);
    virtual void SpinEdit2Change(QObject* Sender);
    virtual void PaintBox1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                    std::int32_t X, std::int32_t Y);
    virtual void PaintBox1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                  std::int32_t X, std::int32_t Y);
    virtual void PaintBox1MouseMove(QObject* Sender, TShiftState Shift, std::int32_t X,
                                    std::int32_t Y);

    // The pointer shape of the whole client area; setting the shape it already has does nothing.
    void SetCursor(plot::TCursor Cursor) override;
    plot::TCursor Cursor() const { return Cursor_; }
    // Runs PaintBox1Paint now and shows its picture at once.
    void PaintNow() override;

  protected:
    // Builds the window as the public constructor does but leaves FormCreate to RunFormCreate, for
    // a subclass whose own FormCreate is only reached once its own construction is complete -- the
    // tests' spy, which records FormCreate too; the program builds its window with the public one.
    struct TFormCreateLater {};
    TForm1(QWidget* Parent, TFormCreateLater);
    // Runs FormCreate once, its errors reported like any handler's.
    void RunFormCreate();

  private:
    void ApplyFormProperties();
    void CreatePaintBox1();
    QLabel* CreateLabel(const QString& Caption, const QRect& Designed, const QFont& Font);
    TSpinEdit* CreateSpinEdit(const QRect& Designed, TNotifyEvent Change);
    void FitLabels();

    QScrollArea* ScrollArea_ = nullptr;
    TScrollClient* Client_ = nullptr;
    plot::TCursor Cursor_ = plot::crDefault;
};

// The plot state that the handlers share, from program start to exit.
extern plot::TPlotState Plot;
// The one instance of the window, set as soon as its construction begins.
extern TForm1* Form1;
