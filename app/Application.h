#pragma once

#include <QApplication>
#include <QString>

#include <exception>

// The application object, which gives the program its icon. Besides Qt's own work it reports
// whatever a handler throws: the error is shown in an error box headed with the application's
// title, and the event loop goes on with the state as the handler left it. The window's handlers
// are bound through Guarded, which stops their errors at the handler; notify catches whatever else
// reaches the event loop.
class TApplication : public QApplication {
    Q_OBJECT

  public:
    TApplication(int& Argc, char** Argv);

    bool notify(QObject* Receiver, QEvent* Event) override;

    // Reports an error that a handler raised. The box opens once the event in hand is done, so
    // that its own event loop never runs inside a paint or a mouse event.
    void HandleException(std::exception_ptr Error);

    // Reports an error that escaped a handler through the application object's error box, or
    // passes it on when the application object is a plain QApplication.
    static void ReportHandlerError(std::exception_ptr Error);

    // The application's title: the name of the program, as no title of its own is set.
    static QString Title();

    // The application object of this process, or nullptr when it is a plain QApplication.
    static TApplication* Current();

  private:
    void ShowErrorBox(const QString& Message);
};
