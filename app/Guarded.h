#pragma once

#include "Application.h"

#include <exception>
#include <utility>

// A handler bound to an event, with its errors reported the way the event loop reports them and
// stopped right there: between a handler and the event loop lies Qt's own code, which is not
// built to let exceptions pass through it.
template <class THandler> auto Guarded(THandler Handler) {
    return [Handler = std::move(Handler)](auto&&... Arguments) {
        try {
            Handler(std::forward<decltype(Arguments)>(Arguments)...);
        } catch (...) {
            TApplication::ReportHandlerError(std::current_exception());
        }
    };
}
