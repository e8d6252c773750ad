#include "common/TestRegistry.h"

#include <QtTest>

#include <csignal>
#include <cstdlib>

// A program whose second class fails in the way QUILLET_FAULT names, to prove that the shared
// main ends on it instead of hanging (run by faults.cmake, never on its own).

class TestPasses : public QObject
{
    Q_OBJECT
private slots:
    void passes() { QVERIFY(true); }
};

namespace {
// The first page is never mapped. Not null: the undefined-behaviour sanitizer would stop a
// write through null before it faults.
volatile int *volatile nowhere = reinterpret_cast<int *>(16);

int recurse(int depth)
{
    volatile char frame[1024];
    frame[0] = char(depth);
    if (depth < 0) // never: the stack ends first
        return 0;
    return recurse(depth + 1) + frame[0];
}
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void occurs_data()
    {
        QTest::addColumn<int>("unused");
        for (const char *fault : {"segmentation fault", "stack overflow", "abort", "terminate", "endless"})
            QTest::newRow(fault) << 0;
    }

    void occurs()
    {
        const QByteArray fault = QTest::currentDataTag();
        if (fault != qgetenv("QUILLET_FAULT"))
            QSKIP("another fault");
        if (fault == "segmentation fault")
            *nowhere = 1;
        else if (fault == "stack overflow")
            QVERIFY(recurse(0) != 0);
        else if (fault == "abort")
            std::abort();
        else if (fault == "terminate")
            raise(SIGTERM);
        else if (fault == "endless")
            for (;;)
                QTest::qSleep(50);
        QFAIL("still running");
    }
};

QUILLET_TEST(TestPasses)
QUILLET_TEST(TestFaults)

#include "faults.moc"
