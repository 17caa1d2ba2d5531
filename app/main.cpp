#include "Application.h"
#include "DisplayCheck.h"
#include "Program.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (const auto Missing = MissingDisplayMessage(argc, argv)) {
        std::fprintf(stderr, "%s\n", Missing->c_str());
        return 1;
    }
    TApplication Application(argc, argv);
    return RunProgram(Application);
}
