/*
 * Runs the window's event loop; Form is destroyed before Application.
 */
#include "Program.h"

#include "Application.h"
#include "Unit1.h"

int RunProgram(TApplication& Application) {
    TForm1 Form;
    Form.show();
    Application.exec();
    return 0;
}
