#pragma once

// The object that raises the Win32 window's events (controls/EventTypes.h): the form and each of
// its controls.
class TObject {
  public:
    virtual ~TObject() = default;
};
using TEventSender = TObject;
