#include "Program.h"

#include "Application.h"
#include "FontChoice.h"
#include "StartIcon.h"
#include "Unit1.h"

int RunProgram(TApplication& Application) {
    ReadFontDatabaseAhead();
    TForm1 Form;
    // The native window is made before the show, so that the icon goes to it once.
    WithoutApplicationIcon([&Form] { Form.winId(); });
    Form.show();
    Application.exec();
    return 0;
}
