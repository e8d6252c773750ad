#include "common/TestEnv.h"
#include "common/TestRegistry.h"

#include "../../fuzz/Entrees.h"
#include "../../fuzz/ProprietesPreferences.h"

#include <QFile>
#include <QtTest>

// Replays the fuzz inputs of the preferences reader through the properties the fuzz target
// checks: usable settings, and settings that the writer writes and the reader reads back.
class TestFuzzRegressionsPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(Entrees::corpus(TestEnv::dataPath(QString()), QStringLiteral("preferences"))).exists());
    }

    void cleanupTestCase()
    {
        QFile::remove(Paths::preferencesFile(Globales::preferencesFileName()));
        Globales::defaultGlobales();
    }

    void replay_data()
    {
        QTest::addColumn<QString>("path");
        for (const QString &path : Entrees::fichiers(TestEnv::dataPath(QString()), QStringLiteral("preferences")))
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void replay()
    {
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString fault = ProprietesPreferences::verifier(file.readAll());
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QUILLET_TEST(TestFuzzRegressionsPreferences)
#include "tst_fuzzregressions_settings.moc"
