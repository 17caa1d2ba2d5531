#include "Unit1.h"

#include "Application.h"
#include "ControlsText.h"
#include "FontChoice.h"
#include "FormLayout.h"
#include "FormTexts.h"
#include "Guarded.h"
#include "ScrollClient.h"
#include "WindowPlacement.h"

#include "Interaction.h"
#include "Renderer.h"

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

plot::TPlotState Plot;
TForm1* Form1 = nullptr;

namespace {

// The designed layout (controls/FormLayout.h) in Qt's types.
constexpr QPoint FormPlace{controls::FormPlace.X, controls::FormPlace.Y};
constexpr QSize FormClientSize{controls::FormClientSize.Width, controls::FormClientSize.Height};

constexpr QRect AsRect(const controls::TBounds& Bounds) {
    return {Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height};
}

QString Caption() {
    return QtText(controls::FormCaption);
}

QString Label1Caption() {
    return QtText(controls::Label1Caption);
}

QString Label2Caption() {
    return QtText(controls::Label2Caption);
}

// What a screen reader says for the field, in the window's language.
QString FieldAccessibleName() {
    return QtText(controls::FieldAccessibleName);
}

QString FieldAccessibleDescription() {
    return QtText(controls::FieldAccessibleDescription);
}

// The two labels' one font: both captions fit into the narrower of their designed widths.
QFont LabelsFont() {
    const int Width = std::min(controls::Label1Bounds.Width, controls::Label2Bounds.Width);
    return FittingFont(DesignedFontFamilies(), controls::LabelFontPixels,
                       {Label1Caption(), Label2Caption()}, Width);
}

// The label names its spin control for assistive tools; the control holds the focus for them
// while the editor inside it has it, so the label's text is read wherever the focus lands.
void NameByLabel(QLabel* Label, TSpinEdit* Spin) {
    Label->setBuddy(Spin);
    Spin->setAccessibleName(Label->text());
}

// The screen the window is shown on: a new window goes to the primary screen, or where several
// monitors make one desktop with it, to the one at the designed place. Separate screens of a
// display (X screens) make no desktop together: their coordinates overlap, and a window shows on
// one of them only, however its place falls on another.
QScreen* ItsScreen() {
    QScreen* Primary = QGuiApplication::primaryScreen();
    if (Primary == nullptr) {
        return nullptr;
    }
    QScreen* AtPlace = Primary->virtualSiblingAt(FormPlace);
    return AtPlace != nullptr ? AtPlace : Primary;
}

// The designed place, unless the window would not fit wholly on its screen there. Without a
// window manager nothing else would bring an off-screen window back. Before the first show the
// frame is not known yet, so the window's own size stands for its outer size.
QPoint PlaceOnItsScreen(QSize Size) {
    const QScreen* Screen = ItsScreen();
    if (Screen == nullptr) {
        return FormPlace;
    }
    return PlaceOnScreen(FormPlace, Size, Screen->availableGeometry());
}

} // namespace

TForm1::TForm1(QWidget* Parent) : TForm1(Parent, TFormCreateLater{}) {
    RunFormCreate();
}

TForm1::TForm1(QWidget* Parent, TFormCreateLater /*Tag*/) : QWidget(Parent) {
    Form1 = this;
    ApplyFormProperties();
    CreatePaintBox1();
    const QFont LabelFont = LabelsFont();
    Label1 = CreateLabel(Label1Caption(), AsRect(controls::Label1Bounds), LabelFont);
    Label2 = CreateLabel(Label2Caption(), AsRect(controls::Label2Bounds), LabelFont);
    SpinEdit1 = CreateSpinEdit(AsRect(controls::SpinEdit1Bounds),
                               Guarded(std::bind_front(&TForm1::SpinEdit1Change, this)));
    SpinEdit2 = CreateSpinEdit(AsRect(controls::SpinEdit2Bounds),
                               Guarded(std::bind_front(&TForm1::SpinEdit2Change, this)));
    setTabOrder(SpinEdit1, SpinEdit2);
    NameByLabel(Label1, SpinEdit1);
    NameByLabel(Label2, SpinEdit2);
    FitLabels();
    Client_->SetTopAligned(PaintBox1);
    Client_->UpdateExtent();
    SpinEdit1->setFocus();
}

void TForm1::RunFormCreate() {
    // An error in FormCreate is reported like any other; the window is still built and shown.
    Guarded(std::bind_front(&TForm1::FormCreate, this))(this);
}

TForm1::~TForm1() {
    if (Form1 == this) {
        Form1 = nullptr;
    }
}

void TForm1::ApplyFormProperties() {
    resize(FormClientSize);
    move(PlaceOnItsScreen(FormClientSize));
    setWindowTitle(Caption());
    setWindowIconText(Caption());
    QPalette Colours = palette();
    Colours.setColor(QPalette::Window, Colours.color(QPalette::Button));
    setPalette(Colours);
    setAutoFillBackground(true);
    // The spin controls fit their height to the window's font.
    setFont(FittingFont(DesignedFontFamilies(), controls::WindowFontPixels, {}, 0));

    // The client area scrolls as a whole when it is smaller than the controls' extent.
    ScrollArea_ = new QScrollArea(this);
    ScrollArea_->setFrameShape(QFrame::NoFrame);
    ScrollArea_->setFocusPolicy(Qt::NoFocus);
    ScrollArea_->setWidgetResizable(true);
    ScrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    ScrollArea_->horizontalScrollBar()->setCursor(Qt::ArrowCursor);
    ScrollArea_->verticalScrollBar()->setCursor(Qt::ArrowCursor);
    Client_ = new TScrollClient;
    ScrollArea_->setWidget(Client_);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(ScrollArea_);
}

void TForm1::CreatePaintBox1() {
    PaintBox1 = new TPaintBox(Client_);
    PaintBox1->setGeometry(AsRect(controls::PaintBox1Bounds));
    PaintBox1->setAccessibleName(FieldAccessibleName());
    PaintBox1->setAccessibleDescription(FieldAccessibleDescription());
    PaintBox1->OnMouseDown = Guarded(std::bind_front(&TForm1::PaintBox1MouseDown, this));
    PaintBox1->OnMouseMove = Guarded(std::bind_front(&TForm1::PaintBox1MouseMove, this));
    PaintBox1->OnMouseUp = Guarded(std::bind_front(&TForm1::PaintBox1MouseUp, this));
    PaintBox1->OnPaint = Guarded(std::bind_front(&TForm1::PaintBox1Paint, this));
}

QLabel* TForm1::CreateLabel(const QString& Caption, const QRect& Designed, const QFont& Font) {
    auto* Label = new QLabel(Client_);
    // The label sizes itself to its text (FitLabels).
    Label->move(Designed.topLeft());
    Label->setText(Caption);
    Label->setTextFormat(Qt::PlainText);
    Label->setFont(Font);
    Label->setFocusPolicy(Qt::NoFocus);
    return Label;
}

TSpinEdit* TForm1::CreateSpinEdit(const QRect& Designed, TNotifyEvent Change) {
    auto* Spin = new TSpinEdit(Client_);
    // The spin control fits its own height to the window's font.
    Spin->setGeometry(Designed.x(), Designed.y(), Designed.width(), Spin->height());
    Spin->SetEditorEnabled(false);
    Spin->SetMaxValue(plot::MaxGridCount);
    Spin->SetMinValue(plot::MinGridCount);
    // The start value is set before the handler is bound, so that no handler runs for it.
    Spin->SetValue(plot::StartGridCount);
    Spin->OnChange = std::move(Change);
    return Spin;
}

void TForm1::FitLabels() {
    Label1->adjustSize();
    Label2->adjustSize();
}

void TForm1::PaintBox1Paint(QObject* /*Sender*/) {
    plot::DrawPlot(Plot, PaintBox1->Canvas());
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    plot::ApplyDefaults(Plot, SpinEdit1->Value(), SpinEdit2->Value());
}

void TForm1::SpinEdit1Change(QObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::X, SpinEdit1->Value());
}

void TForm1::SpinEdit2Change(QObject* /*Sender*/) {
    plot::HandleGridChange(Plot, *this, plot::TGridAxis::Y, SpinEdit2->Value());
}

void TForm1::PaintBox1MouseDown(QObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                                std::int32_t X, std::int32_t Y) {
    plot::HandleMouseDown(Plot, X, Y);
}

void TForm1::PaintBox1MouseUp(QObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/,
                              std::int32_t X, std::int32_t Y) {
    plot::HandleMouseUp(Plot, *this, X, Y);
}

void TForm1::PaintBox1MouseMove(QObject* /*Sender*/, TShiftState /*Shift*/, std::int32_t X,
                                std::int32_t Y) {
    plot::HandleMouseMove(Plot, *this, X, Y);
}

void TForm1::SetCursor(plot::TCursor Cursor) {
    if (Cursor == Cursor_) {
        return;
    }
    Cursor_ = Cursor;
    setCursor(Cursor == plot::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TForm1::PaintNow() {
    PaintBox1Paint(PaintBox1);
    PaintBox1->ShowCanvasNow();
}
