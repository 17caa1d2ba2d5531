#pragma once

#include <windows.h>

#include <oleacc.h>

#include <functional>
#include <string>

// What assistive tools (MSAA, and UI Automation through its MSAA bridge) see of one of the
// window's controls: the system's standard object of its window, with the control's own name,
// role and description, and for a control whose value can be set, that setter. Everything else is
// the standard object's.
class TControlAccessible final : public IAccessible {
  public:
    struct TDescription {
        std::wstring Name;
        // One of the system's ROLE_SYSTEM_ numbers.
        LONG Role = 0;
        // Empty: the standard object's.
        std::wstring Description;
        // Empty: the value cannot be set.
        std::function<void(const std::wstring& Value)> SetValue;
    };

    // Takes over one reference to Standard.
    TControlAccessible(IAccessible* Standard, TDescription Description);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Interface, void** Object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* Count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID Interface, LPOLESTR* Names, UINT Count,
                                            LCID Locale, DISPID* Ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID Id, REFIID Interface, LCID Locale, WORD Flags,
                                     DISPPARAMS* Parameters, VARIANT* Result, EXCEPINFO* Exception,
                                     UINT* ArgumentError) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** Parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* Count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT Child, IDispatch** Object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT Child, BSTR* Name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT Child, BSTR* Value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT Child, BSTR* Description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT Child, VARIANT* Role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT Child, VARIANT* State) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT Child, BSTR* Help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* Focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* Selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT Child, BSTR* Action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long Flags, VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* Left, long* Top, long* Width, long* Height,
                                          VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long Direction, VARIANT Start, VARIANT* End) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long Left, long Top, VARIANT* Child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT Child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT Child, BSTR Name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT Child, BSTR Value) override;

  private:
    ~TControlAccessible();
    static bool IsSelf(const VARIANT& Child);

    IAccessible* Standard_;
    TDescription Description_;
    LONG References_ = 1;
};
