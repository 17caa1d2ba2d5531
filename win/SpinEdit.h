#pragma once

#include "EventTypes.h"
#include "Win32RepeatTimer.h"
#include "Window.h"

#include "SpinArrows.h"

#include <memory>
#include <string>

// A one-line whole-number field with an up and a down arrow button on its right: a standard edit
// control (which carries the focus, the keyboard, the caret and what assistive tools read) inside
// a window of its own that draws and runs the two arrows.
//
// Every step changes the number by one: a click on an arrow at its release, a held arrow on the
// repeat clock (controls::TSpinArrows has the rules), and each key-down of Up and Down, the
// keyboard's own repetition included. The hold ends without a step as soon as the control can no
// longer see the button held: when it is hidden or disabled, loses the focus, its window is
// deactivated, it loses the mouse capture, or a repeat finds the left button up. OnChange follows
// every change of the text; a step that the range stops changes nothing and raises nothing.
class TSpinEdit : public TWindow, public TObject {
  public:
    explicit TSpinEdit(HWND Parent);

    // The range only bounds what SetValue and the steps produce; changing it leaves the text.
    void SetMinValue(int Bound) { MinValue_ = Bound; }
    int MinValue() const { return MinValue_; }
    void SetMaxValue(int Bound) { MaxValue_ = Bound; }
    int MaxValue() const { return MaxValue_; }

    // Shows NewValue brought into MinValue..MaxValue; raises OnChange if that changed the text.
    void SetValue(int NewValue);
    // The whole number that the text holds; a text that holds none (an empty one) reads as
    // MinValue.
    int Value() const;
    std::wstring Text() const;

    // With the editor disabled nothing can be typed, pasted, cut or deleted; the field still takes
    // the focus, and the arrows and the Up and Down keys still step.
    void SetEditorEnabled(bool Enabled);

    // Places the control with its font; its height follows the font, its frame the screen's
    // resolution Dpi.
    void Place(int X, int Y, int Width, HFONT Font, int ArrowWidth, UINT Dpi);
    // The name under which assistive tools find the field.
    void SetAccessibleName(const std::wstring& Name);
    // Ends a held arrow without a step (the window around it was deactivated).
    void CancelHold();
    HWND Editor() const { return Editor_; }

    TNotifyEvent OnChange;

  protected:
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;

  private:
    using TArrow = controls::TSpinArrow;

    static LRESULT CALLBACK EditorProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam,
                                            UINT_PTR Id, DWORD_PTR Data);
    bool HandleStepKey(WPARAM Key);
    int ValueOf(const std::wstring& Content) const;
    LRESULT AccessibleObject(WPARAM WParam);
    RECT ArrowRect(TArrow Arrow) const;
    TArrow ArrowAt(LPARAM Position) const;
    void PaintArrows();
    void Follow(controls::TSpinArrows::TAnswer Answer);
    void Step(int Delta);
    void ShowText(const std::wstring& Text);
    void RaiseChange();
    void Redraw();

    HWND Editor_ = nullptr;
    controls::TSpinArrows Arrows_;
    std::unique_ptr<TWin32RepeatTimer> Timer_;
    int MinValue_ = 0;
    int MaxValue_ = 100;
    int ArrowWidth_ = 15;
    bool ShowingText_ = false;
    std::wstring AccessibleName_;
};
