// The interface identifiers are defined here: MinGW-w64's import library for oleacc offers them as
// code, not data, so that taking one from there hands the system a wrong identifier.
#include <windows.h>

#include <initguid.h>

#include "ControlAccessible.h"

#include <utility>

// Standard is stored without an AddRef, since the caller's reference passes to this object. The
// new object's own count starts at 1, and that reference belongs to whoever created it.
TControlAccessible::TControlAccessible(IAccessible* Standard, TDescription Description)
    : Standard_(Standard), Description_(std::move(Description)) {}

// Reached only through the last Release, as the destructor is private; it gives back the reference
// taken over at construction.
TControlAccessible::~TControlAccessible() {
    Standard_->Release();
}

// The type is checked first because lVal holds a child number only in a VT_I4 variant. The methods
// that answer from Description_ do so only for the control itself; other children go to the
// standard object or are refused.
bool TControlAccessible::IsSelf(const VARIANT& Child) {
    return Child.vt == VT_I4 && Child.lVal == CHILDID_SELF;
}

HRESULT TControlAccessible::QueryInterface(REFIID Interface, void** Object) {
    if (Object == nullptr) {
        return E_POINTER;
    }
    // IAccessible derives from IDispatch and that from IUnknown in a single line, so one pointer
    // serves all three requests.
    if (IsEqualIID(Interface, IID_IUnknown) || IsEqualIID(Interface, IID_IDispatch) ||
        IsEqualIID(Interface, IID_IAccessible)) {
        *Object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *Object = nullptr;
    // Other interfaces are not asked of Standard_: a pointer from there would lead to a different
    // COM object, past the answers given here.
    return E_NOINTERFACE;
}

ULONG TControlAccessible::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&References_));
}

ULONG TControlAccessible::Release() {
    // The new count is kept in a local, because References_ must not be read once the object is
    // deleted. With two releases at the same time, only one of them sees 0.
    const LONG Left = InterlockedDecrement(&References_);
    if (Left == 0) {
        delete this;
    }
    return static_cast<ULONG>(Left);
}

HRESULT TControlAccessible::GetTypeInfoCount(UINT* Count) {
    return Standard_->GetTypeInfoCount(Count);
}

HRESULT TControlAccessible::GetTypeInfo(UINT Index, LCID Locale, ITypeInfo** Info) {
    return Standard_->GetTypeInfo(Index, Locale, Info);
}

HRESULT TControlAccessible::GetIDsOfNames(REFIID Interface, LPOLESTR* Names, UINT Count,
                                          LCID Locale, DISPID* Ids) {
    return Standard_->GetIDsOfNames(Interface, Names, Count, Locale, Ids);
}

HRESULT TControlAccessible::Invoke(DISPID Id, REFIID Interface, LCID Locale, WORD Flags,
                                   DISPPARAMS* Parameters, VARIANT* Result, EXCEPINFO* Exception,
                                   UINT* ArgumentError) {
    return Standard_->Invoke(Id, Interface, Locale, Flags, Parameters, Result, Exception,
                             ArgumentError);
}

HRESULT TControlAccessible::get_accParent(IDispatch** Parent) {
    return Standard_->get_accParent(Parent);
}

HRESULT TControlAccessible::get_accChildCount(long* Count) {
    return Standard_->get_accChildCount(Count);
}

HRESULT TControlAccessible::get_accChild(VARIANT Child, IDispatch** Object) {
    return Standard_->get_accChild(Child, Object);
}

HRESULT TControlAccessible::get_accName(VARIANT Child, BSTR* Name) {
    if (!IsSelf(Child)) {
        return Standard_->get_accName(Child, Name);
    }
    if (Name == nullptr) {
        return E_POINTER;
    }
    *Name = SysAllocString(Description_.Name.c_str());
    // c_str() is never null, so a null result means that memory ran out; an empty name still gives
    // an allocated empty string and S_OK. The caller frees the string.
    return *Name ? S_OK : E_OUTOFMEMORY;
}

HRESULT TControlAccessible::get_accValue(VARIANT Child, BSTR* Value) {
    return Standard_->get_accValue(Child, Value);
}

HRESULT TControlAccessible::get_accDescription(VARIANT Child, BSTR* Description) {
    // An empty description falls through to the standard object, whereas an empty name is handed
    // out as it is.
    if (!IsSelf(Child) || Description_.Description.empty()) {
        return Standard_->get_accDescription(Child, Description);
    }
    if (Description == nullptr) {
        return E_POINTER;
    }
    *Description = SysAllocString(Description_.Description.c_str());
    return *Description ? S_OK : E_OUTOFMEMORY;
}

HRESULT TControlAccessible::get_accRole(VARIANT Child, VARIANT* Role) {
    if (!IsSelf(Child)) {
        return Standard_->get_accRole(Child, Role);
    }
    if (Role == nullptr) {
        return E_POINTER;
    }
    // The role goes out as a number in the variant, so the caller has no string to free.
    Role->vt = VT_I4;
    Role->lVal = Description_.Role;
    return S_OK;
}

HRESULT TControlAccessible::get_accState(VARIANT Child, VARIANT* State) {
    return Standard_->get_accState(Child, State);
}

HRESULT TControlAccessible::get_accHelp(VARIANT Child, BSTR* Help) {
    return Standard_->get_accHelp(Child, Help);
}

HRESULT TControlAccessible::get_accHelpTopic(BSTR* File, VARIANT Child, long* Topic) {
    return Standard_->get_accHelpTopic(File, Child, Topic);
}

HRESULT TControlAccessible::get_accKeyboardShortcut(VARIANT Child, BSTR* Shortcut) {
    return Standard_->get_accKeyboardShortcut(Child, Shortcut);
}

HRESULT TControlAccessible::get_accFocus(VARIANT* Focused) {
    return Standard_->get_accFocus(Focused);
}

HRESULT TControlAccessible::get_accSelection(VARIANT* Selected) {
    return Standard_->get_accSelection(Selected);
}

HRESULT TControlAccessible::get_accDefaultAction(VARIANT Child, BSTR* Action) {
    return Standard_->get_accDefaultAction(Child, Action);
}

HRESULT TControlAccessible::accSelect(long Flags, VARIANT Child) {
    return Standard_->accSelect(Flags, Child);
}

HRESULT TControlAccessible::accLocation(long* Left, long* Top, long* Width, long* Height,
                                        VARIANT Child) {
    return Standard_->accLocation(Left, Top, Width, Height, Child);
}

HRESULT TControlAccessible::accNavigate(long Direction, VARIANT Start, VARIANT* End) {
    return Standard_->accNavigate(Direction, Start, End);
}

HRESULT TControlAccessible::accHitTest(long Left, long Top, VARIANT* Child) {
    return Standard_->accHitTest(Left, Top, Child);
}

HRESULT TControlAccessible::accDoDefaultAction(VARIANT Child) {
    return Standard_->accDoDefaultAction(Child);
}

HRESULT TControlAccessible::put_accName(VARIANT /*Child*/, BSTR /*Name*/) {
    return E_NOTIMPL;
}

// Order of the answers: a child gives E_INVALIDARG even where the control has no setter, and only
// the control itself can get E_NOTIMPL.
HRESULT TControlAccessible::put_accValue(VARIANT Child, BSTR Value) {
    if (!IsSelf(Child)) {
        return E_INVALIDARG;
    }
    // Calling an empty std::function would throw, and an exception must not leave a COM method.
    if (!Description_.SetValue) {
        return E_NOTIMPL;
    }
    // A null BSTR stands for an empty string by COM convention, but std::wstring cannot be built
    // from a null pointer.
    Description_.SetValue(Value ? std::wstring(Value) : std::wstring());
    // The setter returns nothing, so S_OK says that it ran, not that the control took the value;
    // get_accValue still reads the value from the standard object.
    return S_OK;
}
