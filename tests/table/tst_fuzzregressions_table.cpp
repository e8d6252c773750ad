#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "table/TableauTest.h"

#include "../../fuzz/Entrees.h"
#include "../../fuzz/ProprietesTableau.h"

#include <QFile>
#include <QtTest>

#include <memory>

// Replays the fuzz inputs of the table's SubRip reader through the properties the fuzz target
// checks: normalised rows, and rows that the writer writes and the reader reads back.
class TestFuzzRegressionsTableau : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeSystemServices> services;

private slots:
    void initTestCase()
    {
        TableauTest::app();
        services = std::make_unique<FakeSystemServices>();
        QVERIFY(QDir(Entrees::corpus(TestEnv::dataPath(QString()), QStringLiteral("tableau"))).exists());
    }

    void cleanupTestCase()
    {
        TableauTest::setRows({});
        services.reset();
    }

    void replay_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : Entrees::fichiers(TestEnv::dataPath(QString()), QStringLiteral("tableau")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fault = ProprietesTableau::verifier(file.readAll());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QUILLET_TEST(TestFuzzRegressionsTableau)
#include "tst_fuzzregressions_table.moc"
