#pragma once

#include "TracedForm.h"

#include "PlotState.h"
#include "RasterCanvas.h"
#include "Renderer.h"

#include <QImage>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A fresh window as the program starts it, with a record of the handlers in the order they ran.
// The plot state is module-level, like the program's: it is cleared first, as a new process would
// find it.
class TFormFixture {
  public:
    std::vector<std::string> Calls;
    std::unique_ptr<TTracedForm> Form;

    // Builds the window; OnCall, when given, also runs at the start of every handler.
    void Create(std::function<void(const TForm1&, const std::string&)> OnCall = {}) {
        Plot = plot::TPlotState{};
        Form = std::make_unique<TTracedForm>(
            [this, OnCall](const TForm1& Sender, std::string_view Handler) {
                Calls.emplace_back(Handler);
                if (OnCall) {
                    OnCall(Sender, Calls.back());
                }
            });
    }

    // Builds, shows and waits until the window is on the screen, active and painted.
    bool CreateShown() {
        Create();
        return Show();
    }

    bool Show() {
        Form->show();
        return QTest::qWaitForWindowExposed(Form.get()) &&
               QTest::qWaitForWindowActive(Form.get()) &&
               QTest::qWaitFor([this] { return Count("PaintBox1Paint") > 0; });
    }

    long Count(const std::string& Handler) const {
        return std::count(Calls.begin(), Calls.end(), Handler);
    }

    QWindow* Window() const { return Form->windowHandle(); }

    // Window coordinates of a point of the field.
    QPoint OnField(QPoint P) const { return Form->PaintBox1->mapTo(Form.get(), P); }

    // What the field shows, read back the way Qt draws it.
    QImage FieldPicture() const {
        return Form->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The plot core's own picture of a state, on a canvas of the given size.
inline QImage RenderedPicture(const plot::TPlotState& State, int Width, int Height) {
    plot::TPlotState Copy = State;
    plot::TRasterCanvas Canvas(Width, Height);
    plot::DrawPlot(Copy, Canvas);
    return QImage(reinterpret_cast<const uchar*>(Canvas.Pixels()), Width, Height, Width * 4,
                  QImage::Format_RGB32)
        .copy();
}
