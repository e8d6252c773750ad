// The program as main() starts it, on the real dialogs and the real event loop, with a user who
// takes one road out of it. Every message box shown is written to the standard output, one line
// each, and answered with its button; a file dialog is answered with the next FILE of the command
// line, the encoding question with OK; any other modal window is closed. The roads through a file
// dialog write the subtitle file then open ("subtitles: PATH") before they quit.
//
// Usage: quillet_quitroad ROAD [FILE...]
//   PBquit         the actions palette's Quit button
//   FileQuit       the File menu's Quit
//   windowManager  the window manager closes the palette manager
//   lastWindow     every other window hidden, the window manager closes the actions palette
//   session        the desktop session ends: the system asks the program to quit
//   closeProject   Close project, then the actions palette's Quit button
//   saveAs         the first FILE opened as a document handed over by the system, then Save as
//                  with the second FILE chosen in its dialog, then the Quit button
//   open           Open subtitles with the first FILE chosen in its dialog, then the Quit button

#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "palettes/Wpalettes.h"
#include "platform/FileWriting.h"
#include "platform/Localisation.h"
#include "platform/gui/MpvBackend.h"
#include "platform/gui/QtSystemServices.h"
#include "settings/Wencodage.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <clocale>
#include <cstdio>

namespace {

void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// The files the file dialogs choose, in order.
QStringList filesToChoose;

// Each message box once: its text on a line of its own, line ends written as \n.
void answerModalWindows()
{
    static QPointer<QWidget> answered;
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == answered)
        return;
    answered = modal;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        const QByteArray line = box->text().replace(u'\n', QStringLiteral("\\n")).toUtf8();
        std::printf("message: %s\n", line.constData());
        std::fflush(stdout);
        click(box->buttons().first());
        return;
    }
    if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !filesToChoose.isEmpty()) {
        dialog->selectFile(filesToChoose.takeFirst());
        static_cast<QDialog *>(dialog)->accept(); // as its Save or Open button does
        return;
    }
    if (auto *encoding = qobject_cast<Wencodage *>(modal)) {
        click(encoding->PushButton1);
        return;
    }
    modal->close();
}

// The window manager closing a window (its close box).
void closeByWindowManager(QWidget *window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    QCoreApplication::sendEvent(window->windowHandle(), &close);
}

// The window the user works in is the active one, as a click in it makes it.
void activate(QWidget *window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window, 2000))
        std::fprintf(stderr, "%s did not become active\n", window->metaObject()->className());
}

void printOpenSubtitles()
{
    std::printf("subtitles: %s\n", Winformations::instance()->EFpisteST->text().toUtf8().constData());
    std::fflush(stdout);
}

void takeRoad(const QString &road, App &app)
{
    Wboutons *actions = Wboutons::instance();
    activate(road == QLatin1String("windowManager") ? static_cast<QWidget *>(Wpalettes::instance()) : actions);
    if (road == QLatin1String("PBquit")) {
        click(actions->PBquit);
    } else if (road == QLatin1String("FileQuit")) {
        app.menuItem(QStringLiteral("FileQuit"))->trigger();
    } else if (road == QLatin1String("windowManager")) {
        closeByWindowManager(Wpalettes::instance());
    } else if (road == QLatin1String("lastWindow")) {
        app.menuItem(QStringLiteral("MenPalettes"))->trigger(); // the palette manager hidden
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window != actions && window->isVisible() && !window->inherits("QMenu"))
                closeByWindowManager(window); // a palette closed is hidden
        closeByWindowManager(actions);
    } else if (road == QLatin1String("session")) {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(qApp, &quit);
    } else if (road == QLatin1String("closeProject")) {
        actions->PBcloseProject->setEnabled(true); // as opening a file does
        click(actions->PBcloseProject);
        QTimer::singleShot(50, qApp, [] { click(Wboutons::instance()->PBquit); });
    } else if (road == QLatin1String("saveAs")) {
        app.Event_OpenDocument(filesToChoose.takeFirst());
        click(actions->PBsaveAs);
        printOpenSubtitles();
        click(actions->PBquit);
    } else if (road == QLatin1String("open")) {
        click(actions->PBopenSrtFile);
        printOpenSubtitles();
        click(actions->PBquit);
    } else {
        std::fprintf(stderr, "unknown road %s\n", qPrintable(road));
        QCoreApplication::exit(2);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    FileWriting::survivreALaLimiteDeTaille(); // as main() does, before anything is written
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    const QString road = QApplication::arguments().value(1);
    filesToChoose = QApplication::arguments().mid(2);

    QtSystemServices services;
    SystemServices::setInstance(&services);
    MpvBackend movies;
    MovieBackend::setInstance(&movies);
    Localisation::init();

    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, &answerModalWindows);
    answering.start(20);

    FileTypes1::init();
    App app;
    app.Event_Open();
    Wpalettes::instance();
    app.Event_EnableMenuItems();

    QTimer::singleShot(100, &app, [&] { takeRoad(road, app); });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(3); }); // a quit that never ends
    const int status = qtApp.exec();
    SystemServices::setInstance(nullptr);
    MovieBackend::setInstance(nullptr);
    return status;
}
