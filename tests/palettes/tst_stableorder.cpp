#include "common/TestFiles.h"
#include "common/TestRegistry.h"
#include "shell/ShellFixture.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "operations/Wappend.h"
#include "palettes/Wboutons.h"
#include "table/Wtableau.h"

#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Two speakers who talk at once and a third who answers them at the same time: the order in
// which the file gives them is the order in which they are read.
const QByteArray kAtOnce = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                           "2\n00:00:01,000 --> 00:00:03,000\nB\n\n"
                           "3\n00:00:01,000 --> 00:00:02,500\nC\n\n"
                           "4\n00:00:05,000 --> 00:00:06,000\nD\n\n";

// The same subtitles with one out of place, so that reading has to sort them.
const QByteArray kAtOnceUnsorted = "1\n00:00:05,000 --> 00:00:06,000\nD\n\n"
                                   "2\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                                   "3\n00:00:01,000 --> 00:00:03,000\nB\n\n"
                                   "4\n00:00:01,000 --> 00:00:02,500\nC\n\n";

void concatenate(FakeSystemServices &fake, const QString &path, QRadioButton *Wappend::*mode)
{
    fake.openAnswers = {path};
    Wappend *w = Wappend::instance();
    w->show();
    (w->*mode)->click();
    w->PBappend->click();
}

// The editor shows the subtitle of the row, its start is typed with the duration kept, and
// Validate is pressed.
void editStart(int row, const QString &start)
{
    Wmodification *e = Wmodification::instance();
    e->DureeLiee->setFerme(true);
    e->chargerLigne(row);
    e->stExiste();
    e->MFdebut->selectAll();
    QTest::keyClicks(e->MFdebut, start);
    e->PBadd->click();
}

} // namespace

// Subtitles that start at the same time keep the order of their file through every road that
// reads, moves or writes them.
class TestStableOrder : public QObject
{
    Q_OBJECT
private slots:
    void keptFromOpeningToSaving_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QByteArray>("saved");

        QTest::newRow("open, save") << kAtOnce << "" << kAtOnce;
        QTest::newRow("open a file out of order, save") << kAtOnceUnsorted << "" << kAtOnce;
        QTest::newRow("open, shift all later, save")
            << kAtOnce << "shift all"
            << QByteArray("1\n00:00:02,000 --> 00:00:03,000\nA\n\n2\n00:00:02,000 --> 00:00:04,000\nB\n\n"
                          "3\n00:00:02,000 --> 00:00:03,500\nC\n\n4\n00:00:06,000 --> 00:00:07,000\nD\n\n");
        // D comes back to the others' start: it is below them, so it stays after them.
        QTest::newRow("open, shift the last onto the others, save")
            << kAtOnce << "shift last"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:01,000 --> 00:00:03,000\nB\n\n"
                          "3\n00:00:01,000 --> 00:00:02,500\nC\n\n4\n00:00:01,000 --> 00:00:02,000\nD\n\n");
        // An edited start equal to others: after those of the rows above it, before those below.
        QTest::newRow("open, the last edited onto the others, save")
            << kAtOnce << "edit last"
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:01,000 --> 00:00:03,000\nB\n\n"
                          "3\n00:00:01,000 --> 00:00:02,500\nC\n\n4\n00:00:01,000 --> 00:00:02,000\nD\n\n");
        QTest::newRow("open, the first edited onto the last, save")
            << kAtOnce << "edit first"
            << QByteArray("1\n00:00:01,000 --> 00:00:03,000\nB\n\n2\n00:00:01,000 --> 00:00:02,500\nC\n\n"
                          "3\n00:00:05,000 --> 00:00:06,000\nA\n\n4\n00:00:05,000 --> 00:00:06,000\nD\n\n");
        QTest::newRow("concatenated over an empty table, save") << kAtOnce << "overlay" << kAtOnce;
        QTest::newRow("concatenated at the end, save")
            << kAtOnce << "append"
            << kAtOnce + QByteArray("5\n00:00:07,000 --> 00:00:08,000\nA\n\n6\n00:00:07,000 --> 00:00:09,000\nB\n\n"
                                    "7\n00:00:07,000 --> 00:00:08,500\nC\n\n8\n00:00:11,000 --> 00:00:12,000\nD\n\n");
    }
    void keptFromOpeningToSaving()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, road);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        const QString path = TestFiles::write(dir, "atonce.srt", file);
        ShellFixture f;
        f.start();
        Globales::Glo_AskEncodingAtEachLaunch = false;

        if (road == "overlay") {
            concatenate(*f.fake, path, &Wappend::RBsuperposer);
        } else {
            f.app->openSrtFile(path);
            if (road == "shift all")
                f.app->decalerSousTitresConstante(1, FTime(QStringLiteral("00:00:01,000")), 1, 4);
            else if (road == "shift last")
                f.app->decalerSousTitresConstante(-1, FTime(QStringLiteral("00:00:04,000")), 4, 4);
            else if (road == "edit last")
                editStart(3, QStringLiteral("00:00:01,000"));
            else if (road == "edit first")
                editStart(0, QStringLiteral("00:00:05,000"));
            else if (road == "append")
                concatenate(*f.fake, path, &Wappend::RBaLaFin);
        }
        const QString copy = dir.filePath("saved.srt");
        QVERIFY(Wboutons::instance()->save(copy));
        QCOMPARE(TestFiles::contents(copy), saved);

        // And what was saved reads back as it was written.
        f.app->openSrtFile(copy);
        const QString again = dir.filePath("again.srt");
        QVERIFY(Wboutons::instance()->save(again));
        QCOMPARE(TestFiles::contents(again), saved);
    }
};

QUILLET_TEST(TestStableOrder)
#include "tst_stableorder.moc"
