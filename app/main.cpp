/*
 * Sets up the application, then exits with RunProgram's result.
 */
#include "Application.h"
#include "PlatformStart.h"
#include "Program.h"
#include "ScaleFactor.h"

int main(int argc, char* argv[]) {
    DropUnusableScaleFactor();
    // Declared before Application, so destroyed after it.
    TPlatformStart Start;
    TApplication Application(argc, argv);
    Start.Done();
    return RunProgram(Application);
}
