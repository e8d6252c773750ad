#include "common/TestRegistry.h"
#include "platform/gui/QtSystemServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

// The program's message boxes and questions on the real widgets: the window that was active
// when one opened may close and be deleted while it waits (a palette closing as the program
// quits or a project closes); the box stays until the user answers it.
class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void outliveTheActiveWindow_data()
    {
        QTest::addColumn<bool>("question");
        QTest::newRow("message box") << false;
        QTest::newRow("question") << true;
    }

    void outliveTheActiveWindow()
    {
        QFETCH(bool, question);
        QtSystemServices services;
        auto *palette = new QWidget;
        palette->setAttribute(Qt::WA_DeleteOnClose);
        palette->show();
        QApplication::setActiveWindow(palette);
        QVERIFY(QTest::qWaitForWindowActive(palette));
        QPointer<QWidget> closed(palette);

        // Once the box waits: the palette closes and is deleted; then the box is answered
        // with its last button, if it is still there.
        QString answered;
        QTimer::singleShot(0, qApp, [&] {
            palette->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTimer::singleShot(0, qApp, [&] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!box)
                    return;
                answered = box->text();
                box->buttons().last()->click();
            });
        });
        QTimer::singleShot(5000, qApp, [] {
            if (QWidget *left = QApplication::activeModalWidget())
                left->close(); // never block the run
        });

        if (question) {
            QCOMPARE(services.question("Keep it?", QString(), "Keep", "Drop"), 2);
        } else {
            services.messageBox("Still here");
        }
        QVERIFY(!closed);
        QCOMPARE(answered, question ? QString("Keep it?") : QString("Still here"));
    }
};

QUILLET_TEST(TestMessageBoxes)
#include "tst_messageboxes.moc"
