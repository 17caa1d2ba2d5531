// The application object around the window: errors escaping a handler, and the end of the
// program when the window is closed.
#include "FormFixture.h"
#include "Program.h"
#include "TestMain.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <stdexcept>

namespace {

struct TBoxSeen {
    int Count = 0;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Answers every message box that opens, as a user would, noting what it said.
class TBoxWatcher : public QObject {
  public:
    TBoxSeen Seen;

    TBoxWatcher() {
        Timer_.setInterval(10);
        QObject::connect(&Timer_, &QTimer::timeout, this, [this] { AnswerOpenBox(); });
        Timer_.start();
    }

  private:
    void AnswerOpenBox() {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box) {
            return;
        }
        ++Seen.Count;
        Seen.Title = Box->windowTitle();
        Seen.Text = Box->text();
        Seen.Icon = Box->icon();
        Box->accept();
    }

    QTimer Timer_;
};

// An object whose own event handling fails, outside the window's bound handlers.
class TFailingReceiver : public QObject {
  protected:
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::User) {
            throw std::runtime_error("an event failed");
        }
        return QObject::event(Event);
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void handlerErrorIsShownAndTheLoopGoesOn_data();
    void handlerErrorIsShownAndTheLoopGoesOn();
    void errorReachingTheEventLoopIsShown();
    void closingTheWindowEndsTheProgramWithExitCode0();
};

void ApplicationTest::handlerErrorIsShownAndTheLoopGoesOn_data() {
    QTest::addColumn<QString>("Handler");
    QTest::addColumn<bool>("ByMouse");
    QTest::newRow("mouse handler") << "PaintBox1MouseDown" << true;
    QTest::newRow("spin handler") << "SpinEdit1Change" << false;
}

void ApplicationTest::handlerErrorIsShownAndTheLoopGoesOn() {
    QFETCH(QString, Handler);
    QFETCH(bool, ByMouse);
    int Throws = 1;
    TFormFixture F;
    F.Create([&](const TForm1&, const std::string& Called) {
        if (Called == Handler.toStdString() && Throws > 0) {
            --Throws;
            throw std::runtime_error("the handler failed");
        }
    });
    QVERIFY(F.Show());
    TBoxWatcher Watcher;
    const auto Act = [&] {
        if (ByMouse) {
            QTest::mouseClick(F.Window(), Qt::LeftButton, {}, F.OnField({100, 20}));
        } else {
            QTest::keyClick(F.Window(), Qt::Key_Up);
        }
    };
    Act();
    QTRY_COMPARE(Watcher.Seen.Count, 1);
    // Headed with the application's title, which is the program's own name, not the caption.
    QCOMPARE(Watcher.Seen.Title, QFileInfo(QCoreApplication::applicationFilePath()).baseName());
    QCOMPARE(Watcher.Seen.Text, QStringLiteral("the handler failed"));
    QCOMPARE(Watcher.Seen.Icon, QMessageBox::Critical);

    // The loop went on: the same action now reaches its handler through to the end.
    const long Paints = F.Count("PaintBox1Paint");
    Act();
    QCOMPARE(F.Count(Handler.toStdString()), 2);
    QCOMPARE(F.Count("PaintBox1Paint"), Paints + 1);
    QCOMPARE(Watcher.Seen.Count, 1);
}

void ApplicationTest::errorReachingTheEventLoopIsShown() {
    TBoxWatcher Watcher;
    TFailingReceiver Receiver;
    QCoreApplication::postEvent(&Receiver, new QEvent(QEvent::User));
    QTRY_COMPARE(Watcher.Seen.Count, 1);
    QCOMPARE(Watcher.Seen.Text, QStringLiteral("an event failed"));
    QCOMPARE(Watcher.Seen.Title, QFileInfo(QCoreApplication::applicationFilePath()).baseName());
}

void ApplicationTest::closingTheWindowEndsTheProgramWithExitCode0() {
    bool Closed = false;
    // The user's close, once the window is up: the event loop then ends by itself.
    QTimer Closer;
    Closer.setInterval(10);
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        if (Form1 && Form1->isVisible() && Form1->windowHandle()->isExposed()) {
            Closer.stop();
            Closed = Form1->close();
        }
    });
    Closer.start();
    const int ExitCode = RunProgram(*TApplication::Current());
    QVERIFY(Closed);
    QCOMPARE(ExitCode, 0);
    QCOMPARE(Form1, nullptr);
}

SURFACE_QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
