/*
 * Each data row opens a movie with three subtitles and sets a resting position, then checks both
 * subtitle displays. It then edits the rows, either by search-and-replace in the table window or
 * by a constant shift through the application, and checks both displays again. Events are
 * processed after each step, so queued updates reach the labels before they are compared.
 */
#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "palettes/Wsoustitrecourant.h"

#include <QLabel>
#include <QtTest>

#include <memory>

// While the movie rests, the subtitle under the picture is the one the rows hold at the
// position: changes made to the rows elsewhere show at once, in both displays.
class TestAffichageAJour : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    static QStringList displays()
    {
        // Reads the current-subtitle palette first and the grouped window second; both labels must
        // show the same text.
        return {Wsoustitrecourant::instance()->STst->text(), Wregrouper::instance()->STst->text()};
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void changedRowsShowUnderThePicture_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("replaced wording") << 21.0 << "replace" << "Two" << "Deux";
        // Shifting only subtitle 2 by 5 s leaves 21 s outside it, so both labels go empty.
        // Shifting subtitle 3 by 10 s with sign -1 brings it over 31 s.
        QTest::newRow("shifted away from the position") << 21.0 << "shift Two" << "Two" << "";
        QTest::newRow("shifted onto the position") << 31.0 << "shift Three back" << "" << "Three";
        // With every subtitle shifted by 18 s, One covers 21 s, so the display changes from Two to
        // One.
        QTest::newRow("shift of every subtitle") << 21.0 << "shift all" << "Two" << "One";
        QTest::newRow("replace elsewhere leaves it") << 21.0 << "replace One" << "Two" << "Two";
    }
    void changedRowsShowUnderThePicture()
    {
        QFETCH(double, position);
        QFETCH(QString, change);
        QFETCH(QString, before);
        QFETCH(QString, after);
        f->openMovie();
        f->loadThreeSubtitles();
        App *app = f->app();
        app->setPosition(FTime(position));
        // Without this, the labels could still hold text from before the position was set.
        QCoreApplication::processEvents();
        QCOMPARE(displays(), QStringList({before, before}));

        Wtableau *table = Wtableau::instance();
        if (change == "replace")
            table->replace("Two", "Deux", table->search("Two", true), true);
        else if (change == "replace One")
            table->replace("One", "Un", table->search("One", true), true);
        else if (change == "shift Two")
            app->decalerSousTitresConstante(+1, FTime(QStringLiteral("00:00:05,000")), 2, 2);
        else if (change == "shift Three back")
            app->decalerSousTitresConstante(-1, FTime(QStringLiteral("00:00:10,000")), 3, 3);
        else if (change == "shift all") // One comes to 20-22 s, Two to 38-40 s
            app->decalerSousTitresConstante(+1, FTime(QStringLiteral("00:00:18,000")), 1, 3);
        QCoreApplication::processEvents();
        QCOMPARE(displays(), QStringList({after, after}));
    }
};

QUILLET_TEST(TestAffichageAJour)

#include "tst_affichageajour.moc"
