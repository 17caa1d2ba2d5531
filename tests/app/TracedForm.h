#pragma once

#include "Unit1.h"

#include <functional>
#include <string_view>

// The program's window, telling OnHandler the name of each handler as it starts, before the
// handler itself runs. An error that OnHandler raises is the handler's error.
class TTracedForm final : public TForm1 {
  public:
    using THandlerSeen = std::function<void(const TForm1& Form, std::string_view Handler)>;

    // OnHandler is in place before FormCreate runs, so that it sees FormCreate too.
    explicit TTracedForm(THandlerSeen OnHandler);

    THandlerSeen OnHandler;

    void PaintBox1Paint(QObject* Sender) override;
    void FormCreate(QObject* Sender) override;
    void SpinEdit1Change(QObject* Sender) override;
    void SpinEdit2Change(QObject* Sender) override;
    void PaintBox1MouseDown(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                            std::int32_t Y) override;
    void PaintBox1MouseUp(QObject* Sender, TMouseButton Button, TShiftState Shift, std::int32_t X,
                          std::int32_t Y) override;
    void PaintBox1MouseMove(QObject* Sender, TShiftState Shift, std::int32_t X,
                            std::int32_t Y) override;

  private:
    void Seen(std::string_view Handler) const;
};
