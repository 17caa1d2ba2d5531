#pragma once

class TApplication;

// The main routine's work once the application object exists: creates Form1, shows it, runs the
// event loop until the window is closed, and gives the exit code, which is always 0.
int RunProgram(TApplication& Application);
