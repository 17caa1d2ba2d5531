#pragma once

#include "Application.h"

#include <QTest>

// QTEST_MAIN with the program's own application object, so that the tests run under the same
// event handling as the program.
#define SURFACE_QTEST_MAIN(TestClass)                                                              \
    int main(int argc, char* argv[]) {                                                             \
        TApplication Application(argc, argv);                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        TestClass Test;                                                                            \
        return QTest::qExec(&Test, argc, argv);                                                    \
    }
