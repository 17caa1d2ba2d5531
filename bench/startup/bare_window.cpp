// bare_window LEFT TOP WIDTH HEIGHT: the least a Qt program does to show a window, as the yardstick
// of surface-plot's start: a white top-level widget whose client area is WIDTH x HEIGHT at (LEFT,
// TOP), shown until it is asked to close.
#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: bare_window LEFT TOP WIDTH HEIGHT\n");
        return 2;
    }
    QWidget Window;
    QPalette White = Window.palette();
    White.setColor(QPalette::Window, Qt::white);
    Window.setPalette(White);
    Window.setAutoFillBackground(true);
    Window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    Window.move(std::atoi(argv[1]), std::atoi(argv[2]));
    Window.show();
    return QApplication::exec();
}
