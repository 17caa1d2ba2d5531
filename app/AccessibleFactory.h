#pragma once

class QAccessibleEvent;

// Registers with Qt the accessibility interfaces of the window's own controls: the window is a
// frame named by its caption, the field a graphic, each spin control a spin button with a value
// and a text that assistive tools read but cannot change, and the editor inside it no control of
// its own. Controls of other classes keep Qt's own interfaces. Must run before the first
// interface is asked for, as Qt keeps each one for the life of its control; running it again
// changes nothing. It also puts AnnounceFromSpinControl in the way of every accessibility event.
void InstallAccessibleFactory();

// Passes Event on to assistive tools, with the events of the editor inside a spin control
// announced from the spin control. The editor has the keyboard focus, but a screen reader follows
// the object it is told has the focus and hears only what that object announces; a native spin
// box announces its focus, its text's changes and its caret itself. A change of the editor's
// selection is not passed on: a native spin box announces none.
void AnnounceFromSpinControl(QAccessibleEvent* Event);
