#pragma once

#include <cstdint>

// One pointer event of the page as the browser reports it, in CSS pixels of the page (the
// document's top-left corner is 0, 0; the field's top-left corner is there too).
struct TPagePointer {
    enum class TAction { Down, Move, Up, Cancel };
    enum class TDevice { Mouse, Pen, Touch };
    // The DOM's button numbers.
    static constexpr std::int32_t NoButton = -1;
    static constexpr std::int32_t MainButton = 0;
    static constexpr std::int32_t AuxiliaryButton = 1;
    static constexpr std::int32_t SecondaryButton = 2;
    // The DOM's mask of buttons held, bit 0 the main one.
    static constexpr std::int32_t MainButtonHeld = 1;

    TAction Action = TAction::Move;
    TDevice Device = TDevice::Mouse;
    // The button that changed (NoButton for a plain movement).
    std::int32_t Button = NoButton;
    // The buttons held once the event has happened.
    std::int32_t Buttons = 0;
    std::int32_t PointerId = 0;
    double PageX = 0;
    double PageY = 0;
    // Whether the point lies in the visible part of the page (a captured pointer reports points
    // beyond it).
    bool InViewport = false;

    bool MainHeld() const { return (Buttons & MainButtonHeld) != 0; }
};
