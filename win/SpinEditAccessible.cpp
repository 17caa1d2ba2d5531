// The interface identifiers are defined here: MinGW-w64's import library for oleacc offers them as
// code, not data, so that taking one from there hands the system a wrong identifier.
#include <windows.h>

#include <initguid.h>

#include "SpinEditAccessible.h"

#include <utility>

// Standard is stored without AddRef because the caller's reference passes to this object. The name
// is a copy: a later SetAccessibleName on the control does not reach an object that already
// exists.
TSpinEditAccessible::TSpinEditAccessible(IAccessible* Standard, std::wstring Name,
                                         std::function<void(const std::wstring& Value)> SetValue)
    : Standard_(Standard), Name_(std::move(Name)), SetValue_(std::move(SetValue)) {}

TSpinEditAccessible::~TSpinEditAccessible() {
    // Gives back the reference taken over at construction.
    Standard_->Release();
}

// Tells the field itself from a numbered element inside it. The type is tested first, since lVal
// means something only under VT_I4.
bool TSpinEditAccessible::IsSelf(const VARIANT& Child) {
    return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
}

HRESULT TSpinEditAccessible::QueryInterface(REFIID Interface, void** Object) {
    if (Object == nullptr) {
        return E_POINTER;
    }
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // interfaces.
    if (IsEqualIID(Interface, IID_IUnknown) || IsEqualIID(Interface, IID_IDispatch) ||
        IsEqualIID(Interface, IID_IAccessible)) {
        *Object = static_cast<IAccessible*>(this);
        // The pointer handed out carries a reference of its own, which the caller has to release.
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
}

ULONG TSpinEditAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&References_));
}

ULONG TSpinEditAccessible::Release() {
    // The count is kept in a local because no member may be touched once the object has deleted
    // itself.
    const LONG Left = InterlockedDecrement(&References_);
    if (Left == 0) {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT TSpinEditAccessible::GetTypeInfoCount(UINT* Count) {
    return Standard_->GetTypeInfoCount(Count);
}

HRESULT TSpinEditAccessible::GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) {
    return Standard_->GetTypeInfo(Index, Locale, Info);
}

// The ids come from the same standard object that Invoke hands them to, so the two methods have to
// stay forwarded together.
HRESULT TSpinEditAccessible::GetIDsOfNames(REFIID Interface, LPOLESTR* Names, UINT Count,
                                           LCID Locale, DISPID* Ids) {
    return Standard_->GetIDsOfNames(Interface, Names, Count, Locale, Ids);
}

HRESULT TSpinEditAccessible::Invoke(DISPID Id, REFIID Interface, LCID Locale, WORD Flags,
                                    DISPPARAMS* Parameters, VARIANT* Result, EXCEPINFO* Exception,
                                    UINT* ArgumentError) {
    return Standard_->Invoke(Id, Interface, Locale, Flags, Parameters, Result, Exception,
                             ArgumentError);
}

HRESULT TSpinEditAccessible::get_accParent(IDispatch** Parent) {
    return Standard_->get_accParent(Parent);
}

HRESULT TSpinEditAccessible::get_accChildCount(long* Count) {
    return Standard_->get_accChildCount(Count);
}

HRESULT TSpinEditAccessible::get_accChild(VARIANT Child, IDispatch** Object) {
    return Standard_->get_accChild(Child, Object);
}

// Answers for the field with the label's text, as a new string that the caller has to free; other
// elements keep their standard name.
HRESULT TSpinEditAccessible::get_accName(VARIANT Child, BSTR* Name) {
    if (!IsSelf(Child)) {
        return Standard_->get_accName(Child, Name);
    }
    if (Name == nullptr) {
        return E_POINTER;
    }
    *Name = SysAllocString(Name_.c_str());
    // SysAllocString returns null only when memory runs out; an empty name still gives a valid,
    // empty string.
    return *Name ? S_OK : E_OUTOFMEMORY;
}

HRESULT TSpinEditAccessible::get_accValue(VARIANT Child, BSTR* Value) {
    // Nothing is cached here: the standard object reads the edit's text at the time of the call.
    return Standard_->get_accValue(Child, Value);
}

HRESULT TSpinEditAccessible::get_accDescription(VARIANT Child, BSTR* Description) {
    return Standard_->get_accDescription(Child, Description);
}

HRESULT TSpinEditAccessible::get_accRole(VARIANT Child, VARIANT* Role) {
    if (!IsSelf(Child)) {
        return Standard_->get_accRole(Child, Role);
    }
    if (Role == nullptr) {
        return E_POINTER;
    }
    // The variant is purely an output, so its old content is overwritten without being read or
    // cleared.
    Role->vt = VT_I4;
    Role->lVal = ROLE_SYSTEM_SPINBUTTON;
    return S_OK;
}

HRESULT TSpinEditAccessible::get_accState(VARIANT Child, VARIANT* State) {
    return Standard_->get_accState(Child, State);
}

HRESULT TSpinEditAccessible::get_accHelp(VARIANT Child, BSTR* Help) {
    return Standard_->get_accHelp(Child, Help);
}

HRESULT TSpinEditAccessible::get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) {
    return Standard_->get_accHelpTopic(File, Child, Topic);
}

HRESULT TSpinEditAccessible::get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) {
    return Standard_->get_accKeyboardShortcut(Child, Shortcut);
}

HRESULT TSpinEditAccessible::get_accFocus(VARIANT* Focused) {
    return Standard_->get_accFocus(Focused);
}

HRESULT TSpinEditAccessible::get_accSelection(VARIANT* Selected) {
    return Standard_->get_accSelection(Selected);
}

HRESULT TSpinEditAccessible::get_accDefaultAction(VARIANT Child, BSTR* Action) {
    return Standard_->get_accDefaultAction(Child, Action);
}

HRESULT TSpinEditAccessible::accSelect(long Flags, VARIANT Child) {
    return Standard_->accSelect(Flags, Child);
}

HRESULT TSpinEditAccessible::accLocation(long* Left, long* Top, long* Width, long* Height,
                                         VARIANT Child) {
    // The standard object was made for the edit window, so this rectangle leaves out the arrows
    // beside it.
    return Standard_->accLocation(Left, Top, Width, Height, Child);
}

HRESULT TSpinEditAccessible::accNavigate(long Direction, VARIANT Start, VARIANT* End) {
    return Standard_->accNavigate(Direction, Start, End);
}

HRESULT TSpinEditAccessible::accHitTest(long Left, long Top, VARIANT* Child) {
    return Standard_->accHitTest(Left, Top, Child);
}

HRESULT TSpinEditAccessible::accDoDefaultAction(VARIANT Child) {
    return Standard_->accDoDefaultAction(Child);
}

// The name is fixed at construction and cannot be set from outside.
HRESULT TSpinEditAccessible::put_accName(VARIANT /*Child*/, BSTR /*Name*/) {
    return E_NOTIMPL;
}

// Hands the text to the control's setter, which parses it. With the range 0..100, "150" becomes
// 100, and "abc" or a null string becomes 0; each of these still returns S_OK.
HRESULT TSpinEditAccessible::put_accValue(VARIANT Child, BSTR Value) {
    if (!IsSelf(Child)) {
        return E_INVALIDARG;
    }
    // The number changes as a step would change it: kept in the range, with OnChange after it.
    SetValue_(Value ? std::wstring(Value) : std::wstring());
    return S_OK;
}
