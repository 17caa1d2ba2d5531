// plain_form LEFT TOP WIDTH HEIGHT PICTURE.png: the window as a user would build it from Qt's own
// widgets, as the yardstick of surface-plot's start: a top-level widget whose client area is
// WIDTH x HEIGHT at (LEFT, TOP), the field a label showing the ready start picture, and the two
// labels and spin boxes at their designed places, all in Qt's default font; shown until it is
// asked to close.
#include "FormLayout.h"
#include "FormTexts.h"
#include "PlotState.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QSpinBox>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

QString Text(std::u16string_view Words) {
    return QString::fromUtf16(Words.data(), static_cast<qsizetype>(Words.size()));
}

QRect Rect(const controls::TBounds& Bounds) {
    return {Bounds.Left, Bounds.Top, Bounds.Width, Bounds.Height};
}

void AddLabel(QWidget* Form, std::u16string_view Caption, const controls::TBounds& Bounds) {
    auto* Label = new QLabel(Text(Caption), Form);
    Label->setGeometry(Rect(Bounds));
}

void AddSpinBox(QWidget* Form, const controls::TBounds& Bounds) {
    auto* Spin = new QSpinBox(Form);
    Spin->setRange(plot::MinGridCount, plot::MaxGridCount);
    Spin->setValue(plot::StartGridCount);
    Spin->setGeometry(Rect(Bounds));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication Application(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: plain_form LEFT TOP WIDTH HEIGHT PICTURE.png\n");
        return 2;
    }
    QWidget Form;
    Form.setWindowTitle(Text(controls::FormCaption));
    auto* Field = new QLabel(&Form);
    Field->setGeometry(Rect(controls::PaintBox1Bounds));
    Field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Field->setPixmap(QPixmap(QString::fromLocal8Bit(argv[5])));
    AddLabel(&Form, controls::Label1Caption, controls::Label1Bounds);
    AddLabel(&Form, controls::Label2Caption, controls::Label2Bounds);
    AddSpinBox(&Form, controls::SpinEdit1Bounds);
    AddSpinBox(&Form, controls::SpinEdit2Bounds);
    Form.resize(std::atoi(argv[3]), std::atoi(argv[4]));
    Form.move(std::atoi(argv[1]), std::atoi(argv[2]));
    Form.show();
    return QApplication::exec();
}
