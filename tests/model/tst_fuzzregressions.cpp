/*
 * Replays each stored fuzz input of three targets through their property checks. initTestCase
 * fails early when a target's corpus directory is missing. replay_data makes one row per file,
 * named target/file. replay reads the file's bytes and hands them to that target's verifier, which
 * returns an empty string when the properties hold and a message otherwise.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"

#include "../../fuzz/Entrees.h"
#include "../../fuzz/ProprietesEncodages.h"
#include "../../fuzz/ProprietesEnsemble.h"
#include "../../fuzz/ProprietesFTime.h"

#include <QFile>
#include <QtTest>

// Replays the fuzz inputs of the subtitle set reader, the time code and the encodings through
// the properties the fuzz targets check.
class TestFuzzRegressions : public QObject
{
    Q_OBJECT

private:
    // Each name selects both a corpus directory and a verifier in replay.
    const QStringList targets{QStringLiteral("ensemble"), QStringLiteral("ftime"), QStringLiteral("encodages")};

private slots:
    void initTestCase()
    {
        for (const QString &t : targets)
            QVERIFY2(QDir(Entrees::corpus(TestEnv::dataPath(QString()), t)).exists(), qPrintable(t));
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const QString &t : targets) {
            for (const QString &path : Entrees::fichiers(TestEnv::dataPath(QString()), t))
                QTest::newRow(qPrintable(t + u'/' + QFileInfo(path).fileName())) << t << path;
        }
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        QString fault;
        if (target == QLatin1String("ensemble"))
            fault = ProprietesEnsemble::verifier(input);
        else if (target == QLatin1String("ftime"))
            fault = ProprietesFTime::verifier(input);
        else
            fault = ProprietesEncodages::verifier(input);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QUILLET_TEST(TestFuzzRegressions)
#include "tst_fuzzregressions.moc"
