// Two plain QSpinBoxes with the labels, range and start value of surface-plot's spin controls, in
// a window of the same caption: what a screen reader says for a native spin button, for the Orca
// test to hold surface-plot's controls against.
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>

namespace {

QSpinBox* AddRow(QFormLayout* Layout, const QString& Text) {
    auto* Spin = new QSpinBox;
    Spin->setRange(1, 50);
    Spin->setValue(20);
    auto* Label = new QLabel(Text);
    Label->setBuddy(Spin);
    Layout->addRow(Label, Spin);
    return Spin;
}

} // namespace

int main(int argc, char** argv) {
    QApplication Application(argc, argv);
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Построение поверхности"));
    auto* Layout = new QFormLayout(&Window);
    QSpinBox* First = AddRow(Layout, QStringLiteral("Количество точек по оси \u0425="));
    AddRow(Layout, QStringLiteral("Количество точек по оси Y="));
    Window.resize(358, 120);
    Window.show();
    First->setFocus();
    return Application.exec();
}
