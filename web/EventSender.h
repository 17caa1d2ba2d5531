#pragma once

// The object that raises the web page's events (controls/EventTypes.h): the form and each of its
// controls.
class TObject {
  public:
    virtual ~TObject() = default;
};
using TEventSender = TObject;
