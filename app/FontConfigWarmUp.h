#pragma once

// The font configuration is read on a thread of its own from before main on, while the toolkit
// loads its platform plugin and connects to the display; the window's first text waits for it
// here. Reading it (the configuration files and the font caches) is the largest single cost of
// the start, and nothing before the first text needs it.
void AwaitFontConfiguration();
