#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "operations/OperationsTest.h"
#include "operations/Wappend.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace OperationsTest;

namespace {

// What a shift past the latest time code tells the user, taken from the shift itself.
QString shiftRefusal(FakeSystemServices &services)
{
    setRows(numbered({{"x", "596523:00:00,000", "596523:00:01,000"}}));
    services.messages.clear();
    App::instance()->decalerSousTitresConstante(1, FTime(QStringLiteral("01:00:00,000")), 1, 1);
    const QString message = services.messages.value(0);
    services.messages.clear();
    return message;
}

} // namespace

// A file concatenated at the end whose times would pass the latest time a subtitle can have:
// refused as a shift is, with nothing changed.
class TestAppendPastTheEnd : public QObject
{
    Q_OBJECT
private slots:
    void pastTheLatestTimeIsRefused_data()
    {
        QTest::addColumn<Rows>("present");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("lastRow"); // start and end of the last row when joined

        // The file's last subtitle ends at 596523:10:00,000; the latest time is 596523:14:07,999.
        const auto endingAt = [](const QString &end) {
            return numbered({{"old", "00:00:01,000", end}});
        };
        QTest::newRow("late file after the present ones")
            << endingAt("00:10:00,000") << "ops_latest.srt" << "00:00:00,000" << true << "";
        QTest::newRow("the gap takes it past")
            << endingAt("00:00:02,000") << "ops_latest.srt" << "00:04:06,000" << true << "";
        QTest::newRow("a huge gap") << endingAt("00:00:02,000") << "ops_one.srt" << "999999:00:00,000" << true << "";
        QTest::newRow("one millisecond short of the latest time")
            << endingAt("00:04:07,998") << "ops_latest.srt" << "00:00:00,000" << false
            << "596523:13:07,998 596523:14:07,998";
        QTest::newRow("an empty table keeps the file's times")
            << Rows() << "ops_latest.srt" << "00:00:00,000" << false << "596523:09:00,000 596523:10:00,000";
    }
    void pastTheLatestTimeIsRefused()
    {
        QFETCH(Rows, present);
        QFETCH(QString, file);
        QFETCH(QString, gap);
        QFETCH(bool, refused);
        QFETCH(QString, lastRow);
        Fixture f;
        const QString refusal = shiftRefusal(*f.services);
        QVERIFY(!refusal.isEmpty());
        f.start(present);

        f.services->openAnswers = {TestEnv::dataPath(file)};
        Wappend *w = Wappend::instance();
        w->show();
        w->RBaLaFin->click();
        w->EFblanc->setText(gap);
        w->PBappend->click();

        QVERIFY(!Wappend::existing() || !Wappend::existing()->isVisible());
        if (refused) {
            QCOMPARE(f.services->messages, QStringList{refusal});
            QCOMPARE(rows(), present);
            QVERIFY(!f.modified());
        } else {
            QVERIFY(!f.services->messages.contains(refusal));
            QCOMPARE(rows().size(), present.size() + 1);
            QCOMPARE(rows().last().mid(2).join(' '), lastRow);
            QVERIFY(f.modified());
        }
    }
};

QUILLET_TEST(TestAppendPastTheEnd)
#include "tst_appendpastend.moc"
