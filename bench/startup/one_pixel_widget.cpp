// one_pixel_widget LEFT TOP WIDTH HEIGHT: the floor of a repaint after a mouse release, as the
// yardstick of surface-plot's: a white top-level widget whose client area is WIDTH x HEIGHT at
// (LEFT, TOP), and whose top-left pixel turns black on one release of the left button and white on
// the next, through a repaint of that pixel alone.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class TOnePixelWidget final : public QWidget {
  public:
    TOnePixelWidget() { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent* Event) override {
        QPainter Painter(this);
        Painter.fillRect(Event->rect(), Qt::white);
        if (Black_) {
            Painter.fillRect(QRect(0, 0, 1, 1), Qt::black);
        }
    }

    void mouseReleaseEvent(QMouseEvent* Event) override {
        if (Event->button() == Qt::LeftButton) {
            Black_ = !Black_;
            repaint(QRect(0, 0, 1, 1));
        }
    }

  private:
    bool Black_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: one_pixel_widget LEFT TOP WIDTH HEIGHT\n");
        return 2;
    }
    TOnePixelWidget Window;
    Window.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    Window.move(std::atoi(argv[1]), std::atoi(argv[2]));
    Window.show();
    return QApplication::exec();
}
