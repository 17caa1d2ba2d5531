// scale_icon SOURCE SIDE OUTPUT.png: the program's icon at SIDE x SIDE pixels for the desktop's
// icon theme. Every pixel of the result is the source pixel under its centre (nearest neighbour),
// so the enlarged icon keeps the hard edges and the 16 colours of the 32 x 32 original.
#include "ProgramIcon.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LargestSide = 1024;

int Fail(const char* Message, const char* Argument) {
    std::fprintf(stderr, "scale_icon: %s: %s\n", Message, Argument);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_icon SOURCE SIDE OUTPUT.png\n");
        return 2;
    }
    const QImage Source(QString::fromLocal8Bit(argv[1]));
    if (Source.isNull()) {
        return Fail("cannot read the icon", argv[1]);
    }
    char* End = nullptr;
    const long Side = std::strtol(argv[2], &End, 10);
    if (*End != '\0' || Side < 1 || Side > LargestSide) {
        return Fail("not a side between 1 and 1024", argv[2]);
    }
    if (!NearestNeighbour(Source, static_cast<int>(Side))
             .save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        return Fail("cannot write", argv[3]);
    }
    return 0;
}
