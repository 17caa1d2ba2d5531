#pragma once

// Registers with Qt the accessibility interfaces of the window's own controls: the window is a
// frame named by its caption, the field a graphic, each spin control a spin button with a value,
// and the editor inside it a text that assistive tools read but cannot change. Controls of other
// classes keep Qt's own interfaces. Must run before the first interface is asked for, as Qt keeps
// each one for the life of its control; running it again changes nothing.
void InstallAccessibleFactory();
