/*
 * Constructs TPlatformStart before the application object, calls Done after it, then runs the
 * program.
 */
#include "Application.h"
#include "PlatformStart.h"
#include "Program.h"

int main(int argc, char* argv[]) {
    TPlatformStart Start;
    TApplication Application(argc, argv);
    Start.Done();
    return RunProgram(Application);
}
