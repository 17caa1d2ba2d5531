/*
 * Brings exceptions from event handlers to the user as an error box. Both notify and
 * ReportHandlerError lead to HandleException, which reduces the exception to its text and queues
 * the box on the application object, so the failing call returns before anything is shown.
 */
#include "Application.h"

#include "AccessibleFactory.h"
#include "ProgramIcon.h"

#include <QImage>
#include <QMessageBox>

#include <stdexcept>

namespace {

// An exception_ptr can be read only by rethrowing it, so Error must not be null. Anything not
// derived from std::exception carries no text to show.
QString MessageOf(std::exception_ptr Error) {
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& Known) {
        return QString::fromLocal8Bit(Known.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

} // namespace

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
    // The icon's one picture is built into the program as a resource (app/CMakeLists.txt).
    setWindowIcon(ProgramIcon(QImage(QStringLiteral(":/MAINICON.xpm"))));
    InstallAccessibleFactory();
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
    try {
        return QApplication::notify(Receiver, Event);
    } catch (...) {
        HandleException(std::current_exception());
        return false;
    }
}

void TApplication::HandleException(std::exception_ptr Error) {
    const QString Message = MessageOf(Error);
    // The lambda keeps its own copy of the text, since this call has returned by the time it runs.
    QMetaObject::invokeMethod(
        this, [this, Message] { ShowErrorBox(Message); }, Qt::QueuedConnection);
}

void TApplication::ReportHandlerError(std::exception_ptr Error) {
    TApplication* Application = Current();
    if (!Application) {
        std::rethrow_exception(Error);
    }
    Application->HandleException(Error);
}

QString TApplication::Title() {
    return QGuiApplication::applicationDisplayName();
}

TApplication* TApplication::Current() {
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}

void TApplication::ShowErrorBox(const QString& Message) {
    QMessageBox Box(QMessageBox::Critical, Title(), Message, QMessageBox::Ok);
    Box.exec();
}
