#pragma once

#include <windows.h>

// A window of one of the program's own classes, whose messages go to this object from the first
// (WM_NCCREATE, inside CreateWindowEx) to the last (WM_NCDESTROY). Every message is handled to its
// end here: an error that a handler raises is reported in an error box and stops before it
// reaches the system's code between the message loop and the window.
class TWindow {
  public:
    TWindow() = default;
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;
    // Destroys the window if it still exists. By then the derived object is gone, so the last
    // messages are the system's default handling.
    virtual ~TWindow();

    HWND Handle() const { return Handle_; }

    struct TClass {
        const wchar_t* Name = nullptr;
        UINT Style = 0;
        HCURSOR Cursor = nullptr;
        HBRUSH Background = nullptr;
        HICON Icon = nullptr;
        HICON SmallIcon = nullptr;
    };
    struct TPlace {
        int X = 0;
        int Y = 0;
        int Width = 0;
        int Height = 0;
    };

  protected:
    // Registers the class on its first use and creates the window. The derived object's
    // HandleMessage sees the messages that creating it sends (WM_NCCREATE, WM_CREATE, the first
    // WM_SIZE of a child), so whatever they read must exist before Create is called.
    void Create(const TClass& Class, DWORD Style, DWORD ExStyle, const wchar_t* Text,
                const TPlace& Place, HWND Parent);
    virtual LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam);

  private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

    HWND Handle_ = nullptr;
};

// The metrics of Font as Window's device context draws it.
TEXTMETRICW TextMetricsOf(HWND Window, HFONT Font);

// The error box of the message loop: the error's text, headed with the program's name.
void ReportHandlerError();
