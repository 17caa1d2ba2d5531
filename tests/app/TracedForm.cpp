/*
 * Puts an observer in front of the form's handlers: each override reports its own name through
 * Seen and then passes its arguments unchanged to the TForm1 handler.
 */
#include "TracedForm.h"

#include <utility>

TTracedForm::TTracedForm(THandlerSeen Observer)
    : TForm1(nullptr, TFormCreateLater{}), OnHandler(std::move(Observer)) {
    // Run from this body because during TForm1's constructor OnHandler does not exist yet and
    // virtual calls do not reach the overrides here.
    RunFormCreate();
}

void TTracedForm::Seen(std::string_view Handler) const {
    // Calling an empty std::function throws, so a form without an observer just runs its handlers.
    // An exception from the observer leaves before the base handler is called.
    if (OnHandler) {
        OnHandler(*this, Handler);
    }
}

void TTracedForm::PaintBox1Paint(QObject* Sender) {
    Seen("PaintBox1Paint");
    TForm1::PaintBox1Paint(Sender);
}

void TTracedForm::FormCreate(QObject* Sender) {
    Seen("FormCreate");
    TForm1::FormCreate(Sender);
}

void TTracedForm::SpinEdit1Change(QObject* Sender) {
    Seen("SpinEdit1Change");
    TForm1::SpinEdit1Change(Sender);
}

void TTracedForm::SpinEdit2Change(QObject* Sender) {
    Seen("SpinEdit2Change");
    TForm1::SpinEdit2Change(Sender);
}

void TTracedForm::PaintBox1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                     std::int32_t X, std::int32_t Y) {
    Seen("PaintBox1MouseDown");
    TForm1::PaintBox1MouseDown(Sender, Button, Shift, X, Y);
}

void TTracedForm::PaintBox1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift,
                                   std::int32_t X, std::int32_t Y) {
    Seen("PaintBox1MouseUp");
    TForm1::PaintBox1MouseUp(Sender, Button, Shift, X, Y);
}

void TTracedForm::PaintBox1MouseMove(QObject* Sender, TShiftState Shift, std::int32_t X,
                                     std::int32_t Y) {
    Seen("PaintBox1MouseMove");
    TForm1::PaintBox1MouseMove(Sender, Shift, X, Y);
}
