/*
 * Checks SingleWindow and WindowRegistry with one widget class and one dialog class. instance()
 * creates the class's window or returns the open one, and existing() returns it without creating
 * one. Closing clears the instance at once, while the widget itself is deleted later.
 * WindowRegistry counts, indexes and lists the open windows.
 */
#include "common/TestRegistry.h"
#include "platform/gui/WindowRegistry.h"

#include <QDialog>
#include <QPointer>
#include <QtTest>

// These empty subclasses give SingleWindow a class of its own for each window, one over QWidget
// and one over QDialog.
class WindowA : public SingleWindow<WindowA, QWidget>
{
    Q_OBJECT
};

class DialogB : public SingleWindow<DialogB, QDialog>
{
    Q_OBJECT
};

class TestWindowRegistry : public QObject
{
    Q_OBJECT
private slots:
    void sameInstanceUntilClosed()
    {
        WindowA *first = WindowA::instance();
        QCOMPARE(WindowA::instance(), first);
        QCOMPARE(WindowA::existing(), first);
        // The QPointer turns null only when the widget is destroyed. This shows that existing() is
        // already null before the deferred delete happens.
        QPointer<WindowA> guard(first);
        QVERIFY(first->close());
        QCOMPARE(WindowA::existing(), nullptr); // at once, before the deferred delete
        WindowA *second = WindowA::instance();
        QVERIFY(second != nullptr);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(second->close());
    }

    void dialogEndsItsInstanceOnEveryWayOut_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("accept") << 0;
        QTest::newRow("reject") << 1;
        QTest::newRow("escape") << 2;
        QTest::newRow("close") << 3;
    }
    void dialogEndsItsInstanceOnEveryWayOut()
    {
        QFETCH(int, way);
        DialogB *d = DialogB::instance();
        d->show();
        QPointer<DialogB> guard(d);
        switch (way) {
        case 0: d->accept(); break;
        case 1: d->reject(); break;
        // Escape is sent as a key event, the way a user leaves, instead of calling a slot.
        case 2: QTest::keyClick(d, Qt::Key_Escape); break;
        default: d->close(); break;
        }
        QCOMPARE(DialogB::existing(), nullptr);
        QTRY_VERIFY(guard.isNull());
    }

    void openWindowsByCountAndIndex()
    {
        // Windows left by earlier tests are counted first, so the indexes below are taken relative
        // to them.
        const int before = WindowRegistry::windowCount();
        WindowA *a = WindowA::instance();
        DialogB *b = DialogB::instance();
        QCOMPARE(WindowRegistry::windowCount(), before + 2);
        QCOMPARE(WindowRegistry::window(before), a);
        QCOMPARE(WindowRegistry::window(before + 1), b);
        QCOMPARE(WindowRegistry::window(before + 2), nullptr);
        QCOMPARE(WindowRegistry::window(-1), nullptr);
        // Closing every window of a snapshot always ends.
        for (QWidget *w : WindowRegistry::windows())
            w->close();
        // Closing every window in the list leaves none, so each close removed its window from the
        // registry.
        QCOMPARE(WindowRegistry::windowCount(), 0);
    }
};

QUILLET_TEST(TestWindowRegistry)
#include "tst_windowregistry.moc"
