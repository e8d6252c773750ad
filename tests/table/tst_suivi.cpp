#include "common/TestRegistry.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "palettes/Wfilm.h"
#include "platform/gui/FakeMovie.h"
#include "platform/gui/FakeSystemServices.h"
#include "table/TableauTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QRandomGenerator>
#include <QtTest>

using namespace TableauTest;

// One step of playback: a seek (through the application object) or a timer tick, at a
// position in seconds, then what the follower left: the text the editor follows (empty between
// subtitles), the cursor and the rows of the navigation.
struct Pas {
    bool seek;
    double position;
    QString shown;
    int lastST, nextST, prevST;
};
Q_DECLARE_METATYPE(QList<Pas>)

class TestSuivi : public QObject
{
    Q_OBJECT

    FakeMovieBackend movies;

    static Pas seek(double p, const QString &shown, int last, int next, int prev)
    {
        return {true, p, shown, last, next, prev};
    }
    static Pas tick(double p, const QString &shown, int last, int next, int prev)
    {
        return {false, p, shown, last, next, prev};
    }

    // A movie in the movie window and subtitles A 1-2 s, B 3-4 s, C 5-6 s in the table; false
    // when the application object does not read the movie's position.
    bool loadThreeSubtitles(Wfilm *film)
    {
        film->MP->setMovie(movies.open(QStringLiteral("film.mov"), nullptr));
        film->MP->setPosition(10.0);
        if (app()->getPosition().toutEnSecondes() != 10.0)
            return false;
        setRows(numbered({{"A", "00:00:01,000", "00:00:02,000"},
                          {"B", "00:00:03,000", "00:00:04,000"},
                          {"C", "00:00:05,000", "00:00:06,000"}}));
        app()->SrtFileLoaded = true;
        return true;
    }

private slots:
    void initTestCase()
    {
        app();
        MovieBackend::setInstance(&movies);
        // One picture a second: the ticks of the follower table, up to a second apart, are
        // pictures that follow one another; a longer step, or any step back, is a jump.
        movies.addMovie(QStringLiteral("film.mov"), 60000, 320, 240, 1000, 1.0);
    }

    void cleanupTestCase() { MovieBackend::setInstance(nullptr); }

    void follower_data()
    {
        QTest::addColumn<QList<Pas>>("steps");
        QTest::newRow("exact start and end belong to the subtitle")
            << QList<Pas>{seek(1.0, "A", 0, 1, -1), tick(2.0, "A", 0, 1, -1),
                          tick(2.001, "", 1, 1, 0), tick(3.0, "B", 1, 1, 0)};
        QTest::newRow("seek onto a start after a gap shows it at once")
            << QList<Pas>{seek(3.0, "B", 1, 2, 0), tick(3.0, "B", 1, 2, 0)};
        QTest::newRow("seek between subtitles")
            << QList<Pas>{seek(2.5, "", 1, 1, 0), tick(2.9, "", 1, 1, 0)};
        QTest::newRow("seek before the first start")
            << QList<Pas>{seek(0.5, "", 0, 0, -1), tick(1.0, "A", 0, 0, -1)};
        QTest::newRow("last row, then past it")
            << QList<Pas>{seek(5.5, "C", 2, -1, 1), tick(6.5, "", 3, -1, 2), tick(7.0, "", 3, -1, 2)};
        QTest::newRow("playing into the last row")
            << QList<Pas>{seek(3.5, "B", 1, 2, 0), tick(4.5, "", 2, -1, 2), tick(5.0, "C", 2, -1, 2)};
        // Moved by no seek (the player's own jump): the run finds the place as a seek does.
        QTest::newRow("a jump back without a seek resynchronises at the next run")
            << QList<Pas>{seek(5.5, "C", 2, -1, 1), tick(0.5, "", 0, 0, -1), tick(1.5, "A", 0, 0, -1)};
        QTest::newRow("a jump from past the last row back into it")
            << QList<Pas>{seek(5.5, "C", 2, -1, 1), tick(6.5, "", 3, -1, 2), tick(5.5, "C", 2, -1, 1)};
        // A picture far on goes on playing: the rows passed on the way leave the navigation
        // as picture after picture does, the last row reached with Previous on it.
        QTest::newRow("a picture far on past the row after the next")
            << QList<Pas>{seek(1.5, "A", 0, 1, -1), tick(5.5, "C", 2, -1, 2)};
        QTest::newRow("a seek a few pictures on finds its row at once")
            << QList<Pas>{seek(1.5, "A", 0, 1, -1), seek(3.4, "B", 1, 2, 0)};
        QTest::newRow("back into the row before the cursor")
            << QList<Pas>{seek(3.5, "B", 1, 2, 0), tick(4.5, "", 2, -1, 2), tick(3.5, "B", 1, 2, 0)};
    }

    void follower()
    {
        QFETCH(QList<Pas>, steps);
        FakeSystemServices services;
        Wfilm *film = Wfilm::instance();
        if (!loadThreeSubtitles(film))
            QSKIP("the application object does not read the movie window's position yet");
        Wtableau *t = Wtableau::instance();
        Wmodification::instance()->CBsuivre->setChecked(true);
        for (const Pas &p : steps) {
            {
                const QSignalBlocker played(film->MP); // moved as by playing: no report
                film->MP->setPosition(p.position);
            }
            if (p.seek)
                app()->setPosition(FTime(p.position));
            else
                t->majSousTitres();
            const QString at = QString::number(p.position);
            QVERIFY2(Wmodification::instance()->MFvaleur->Texte() == p.shown, qPrintable(at));
            QVERIFY2(t->lastST == p.lastST, qPrintable(at + " lastST " + QString::number(t->lastST)));
            QVERIFY2(t->NextST == p.nextST, qPrintable(at + " NextST " + QString::number(t->NextST)));
            QVERIFY2(t->PrevST == p.prevST, qPrintable(at + " PrevST " + QString::number(t->PrevST)));
            if (!p.shown.isEmpty())
                QCOMPARE(t->LBst->Cell(t->LBst->ListIndex(), 1), p.shown);
        }
    }

    // A cursor left past the rows by a longer table they replaced: the next run finds the
    // place as a seek does.
    void runAfterTheRowsShrankUnderTheCursor()
    {
        FakeSystemServices services;
        Wfilm *film = Wfilm::instance();
        if (!loadThreeSubtitles(film))
            QSKIP("the application object does not read the movie window's position yet");
        Wtableau *t = Wtableau::instance();
        Wmodification::instance()->CBsuivre->setChecked(true);
        {
            const QSignalBlocker played(film->MP);
            film->MP->setPosition(3.5);
        }
        t->majSousTitres();
        t->lastST = 250; // where the longer table had it
        {
            const QSignalBlocker played(film->MP);
            film->MP->setPosition(3.5);
        }
        t->majSousTitres(); // the same position: no jump
        QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), QStringLiteral("B"));
        QCOMPARE(t->LBst->ListIndex(), 1);
        QCOMPARE(t->lastST, 1);
    }

    // A follower run that finds no subtitle current: when following, the editor is emptied and
    // made read-only; when not following, an edit in progress keeps its fields and its mode.
    void runBetweenSubtitlesAndTheEditor_data()
    {
        QTest::addColumn<bool>("follow");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("readOnly");
        const QStringList edited{"1", "A edited", "00:00:01,000", "00:00:02,000"};
        const QStringList empty{"", "", "", ""};
        QTest::newRow("unfollowed, in a gap") << false << 2.5 << edited << false;
        QTest::newRow("unfollowed, past the last subtitle") << false << 6.5 << edited << false;
        QTest::newRow("followed, in a gap") << true << 2.5 << empty << true;
        QTest::newRow("followed, past the last subtitle") << true << 6.5 << empty << true;
    }

    void runBetweenSubtitlesAndTheEditor()
    {
        QFETCH(bool, follow);
        QFETCH(double, position);
        QFETCH(QStringList, fields);
        QFETCH(bool, readOnly);
        FakeSystemServices services;
        Wfilm *film = Wfilm::instance();
        if (!loadThreeSubtitles(film))
            QSKIP("the application object does not read the movie window's position yet");
        Wtableau *t = Wtableau::instance();
        Wmodification *w = Wmodification::instance();
        w->CBsuivre->setChecked(follow);
        // Go to the subtitle before the position, and edit it.
        t->click(position < 3.0 ? 0 : 2);
        w->MFvaleur->setTexte(QStringLiteral("A edited"));
        w->MFdebut->setTexte(QStringLiteral("00:00:01,000"));
        w->MFfin->setTexte(QStringLiteral("00:00:02,000"));
        w->STnumero->setText(QStringLiteral("1"));
        w->stExiste();

        film->MP->setPosition(position);
        t->majSousTitres();

        const QStringList now{w->STnumero->text(), w->MFvaleur->Texte(), w->MFdebut->Texte(),
                              w->MFfin->Texte()};
        QCOMPARE(now, fields);
        for (MorphingField *f : {w->MFvaleur, w->MFdebut, w->MFfin})
            QCOMPARE(f->isReadOnly(), readOnly);
        QCOMPARE(w->STn->isVisibleTo(w), !readOnly);
    }

    void clickGoesToTheMiddleOfTheSubtitle()
    {
        FakeSystemServices services;
        Wfilm *film = Wfilm::instance();
        film->MP->setMovie(movies.open(QStringLiteral("film.mov"), nullptr));
        app()->setPosition(FTime(10.0));
        if (film->MP->position() != 10.0)
            QSKIP("the application object does not seek the movie window yet");
        setRows(numbered({{"A", "00:00:01,000", "00:00:02,000"},
                          {"B", "00:00:03,000", "00:00:04,000"}}));
        app()->SrtFileLoaded = true;
        Wtableau *t = Wtableau::instance();
        t->click(1);
        QCOMPARE(film->MP->position(), 3.5);
        QCOMPARE(t->LBst->ListIndex(), 1);
        QCOMPARE(t->NextST, -1);
        QCOMPARE(t->PrevST, 0);
        t->click(-1); // no such row: nothing happens
        t->click(2);
        QCOMPARE(film->MP->position(), 3.5);
        QCOMPARE(t->LBst->ListIndex(), 1);
    }

    // The row a jump puts the cursor on, found by halving the running greatest end, is the
    // first row whose end is at or after the position, as a scan from row 0 finds it; on tables
    // with overlaps, repeated times and ends before starts, and again after each change.
    void firstRowNotEndedIsTheScansRow_data()
    {
        QTest::addColumn<int>("table");
        for (int c = 0; c < 60; ++c)
            QTest::addRow("table %d", c) << c;
    }
    void firstRowNotEndedIsTheScansRow()
    {
        QFETCH(int, table);
        QRandomGenerator random(20261214 + uint32_t(table));
        auto time = [](double seconds) { return FTime(seconds).tag(); };
        QList<ModeleTableau::Ligne> lignes;
        const int n = int(random.bounded(table < 10 ? 3 : 80));
        double start = random.bounded(3.0);
        for (int i = 0; i < n; ++i) {
            // One in six ends before it starts; one in four repeats the start before it.
            const double end = random.bounded(6) == 0 ? start - 0.5 : start + 0.001 * (1 + random.bounded(4000));
            lignes.append(ModeleTableau::Ligne(QString::number(i + 1), QStringLiteral("x"), time(start), time(end)));
            if (random.bounded(4) != 0)
                start += 0.001 * random.bounded(1500);
        }
        ModeleTableau m;
        m.remplacerLignes(lignes);
        auto check = [&](const char *when) {
            for (int k = 0; k < 40; ++k) {
                const int32_t count = m.ListCount();
                double p = random.bounded(start + 5.0) - 1.0;
                if (count > 0 && k % 2 == 0) // exactly on an end
                    p = m.finEnSecondes(int32_t(random.bounded(count)));
                int32_t scanned = 0;
                while (scanned < count && m.finEnSecondes(scanned) < p)
                    ++scanned;
                QVERIFY2(m.premiereFinAtteinte(p) == scanned, qPrintable(QStringLiteral("%1, at %2").arg(when).arg(p)));
            }
        };
        check("as read");
        if (n == 0)
            return;
        m.setCell(int32_t(random.bounded(n)), ModeleTableau::Fin, time(start + 2.0));
        check("an end moved on");
        m.setTimes(0, {time(0.5)}, {time(0.6)});
        check("the first times rewritten");
        m.RemoveRow(int32_t(random.bounded(m.ListCount())));
        check("a row removed");
        m.AddRow(QStringLiteral("0"));
        m.setCell(m.LastIndex(), ModeleTableau::Debut, time(start + 1.0));
        m.setCell(m.LastIndex(), ModeleTableau::Fin, time(start + 9.0));
        check("a row added");
        m.trierParDebut();
        check("the row added sorted into place");
        QStringList starts, ends;
        for (int32_t row = 0; row < m.ListCount(); ++row) {
            starts << time(random.bounded(start + 1.0));
            ends << time(random.bounded(start + 6.0));
        }
        m.setColumn(ModeleTableau::Debut, 0, starts);
        m.trierParDebut();
        check("every start moved, the rows sorted");
        m.setColumn(ModeleTableau::Fin, m.ListCount() / 2, ends);
        check("the ends of the second half written");
        m.setCellules(ModeleTableau::Fin, {0, m.LastIndex()}, {time(start + 7.0), time(0.2)});
        check("the ends of the first and last rows written");
        m.setTemps(m.ListCount() / 2, {FTime(1.0)}, {FTime(start + 8.0)});
        check("the times of the middle row set");
        {
            ModeleTableau::EcritureTextes texts(&m);
            texts.ecrire(0, QStringLiteral("y"));
        }
        check("a text written");
        m.garderLignes([](int32_t row) { return row % 3 != 1; });
        check("every third row dropped");
        m.ajouterLignes({ModeleTableau::Ligne(QStringLiteral("0"), QStringLiteral("z"), time(0.3), time(start + 10.0))});
        check("a row appended");
    }

    // Through the resynchronisation of the table: the cursor and the navigation.
    void resynchronisationOnALargeTable()
    {
        QList<QStringList> cells;
        for (int i = 0; i < 5000; ++i) // every subtitle twice
            cells.append({QStringLiteral("S%1").arg(i), FTime(1.0 + 2.0 * (i / 2)).tag(), FTime(1.5 + 2.0 * (i / 2)).tag()});
        setRows(numbered(cells));
        movies.addMovie(QStringLiteral("long.mov"), 10000000);
        Wfilm *film = Wfilm::instance();
        film->MP->setMovie(movies.open(QStringLiteral("long.mov"), nullptr));
        Wtableau *t = Wtableau::instance();
        const struct {
            double position;
            int lastST, nextST, prevST;
        } cases[] = {{0.0, 0, 0, -1},           {1.0, 0, 1, -1},           {1.5, 0, 1, -1},
                     {1.501, 2, 2, 1},          {3.2, 2, 3, 1},            {4998.5, 4998, 4998, 4997},
                     {4999.0, 4998, 4999, 4997}, {4999.2, 4998, 4999, 4997}, {5000.0, 4999, -1, 4998},
                     {99999.0, 4999, -1, 4998}};
        for (const auto &c : cases) {
            film->MP->setPosition(c.position);
            t->positionnerLectureSousTitres();
            const QString at = QString::number(c.position);
            QVERIFY2(t->lastST == c.lastST, qPrintable(at + " lastST " + QString::number(t->lastST)));
            QVERIFY2(t->NextST == c.nextST, qPrintable(at + " NextST " + QString::number(t->NextST)));
            QVERIFY2(t->PrevST == c.prevST, qPrintable(at + " PrevST " + QString::number(t->PrevST)));
        }
    }

    void cleanup()
    {
        if (Wtableau *t = Wtableau::existing())
            t->close();
        app()->SrtFileLoaded = false;
    }
};

QUILLET_TEST(TestSuivi)
#include "tst_suivi.moc"
