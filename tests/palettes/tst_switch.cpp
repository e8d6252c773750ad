#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "palettes/Wcompteur.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wsoustitrecourant.h"
#include "shell/Pictures.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// The grouping box: the movie goes between the grouped player and the separate windows
// with its position and its playing state.
class TestSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    // The arrangement shown: the grouped player alone, or the three separate windows with
    // their boxes ticked and free.
    void verifyArrangement(bool grouped)
    {
        Wpalettes *manager = Wpalettes::instance();
        QCOMPARE(Wregrouper::instance()->isVisible(), grouped);
        QCOMPARE(Wfilm::instance()->isVisible(), !grouped);
        QCOMPARE(Wcompteur::instance()->isVisible(), !grouped);
        QCOMPARE(Wsoustitrecourant::instance()->isVisible(), !grouped);
        for (QCheckBox *box : {manager->CBfilm, manager->CBcompteur, manager->CBsousTitreCourant}) {
            QVERIFY(box->isChecked());
            QCOMPARE(box->isEnabled(), !grouped);
        }
        QCOMPARE(f->shell.item("MenRegrouper")->isChecked(), grouped);
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void switchCarriesPositionAndPlaying_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::newRow("stopped") << false;
        QTest::newRow("playing") << true;
    }
    void switchCarriesPositionAndPlaying()
    {
        QFETCH(bool, playing);
        f->openMovie(60000);
        QCheckBox *box = Wpalettes::instance()->CBregrouper;
        verifyArrangement(true);
        f->grouped()->setPosition(12.5);
        if (playing)
            f->app()->playFilm();

        box->setChecked(false);
        verifyArrangement(false);
        QCOMPARE(f->film()->position(), 12.5);
        QCOMPARE(f->film()->isPlaying(), playing);
        QVERIFY(!f->grouped()->isPlaying());
        QCOMPARE(f->app()->isPlaying(), playing);
        QCOMPARE(f->app()->getPosition(), FTime(0, 0, 12, 500));

        f->film()->simulateAdvance(3.25);
        box->setChecked(true);
        verifyArrangement(true);
        QCOMPARE(f->grouped()->position(), 15.75);
        QCOMPARE(f->grouped()->isPlaying(), playing);
        QVERIFY(!f->film()->isPlaying());
        QCOMPARE(f->app()->isPlaying(), playing);
        const QPixmap icon = playing ? Pictures::PtBoutonPause() : Pictures::PtBoutonPlay();
        QVERIFY(PlaybackFixture::shows(Wcontroles::instance()->BBplaypause->icon(), icon));
    }

    // Grouping ticks the separate windows' boxes and marks their menu items, but never shows
    // their windows, even for a moment: mapped and withdrawn at once, a window flashes, and a
    // window manager still framing it may keep it unmapped when it is shown later.
    void groupingNeverShowsTheSeparateWindows_data()
    {
        QTest::addColumn<bool>("unticked");
        QTest::newRow("opening a movie") << false;
        QTest::newRow("grouping after the separate windows were unticked") << true;
    }
    void groupingNeverShowsTheSeparateWindows()
    {
        QFETCH(bool, unticked);
        Wpalettes *manager = Wpalettes::instance();
        if (unticked) {
            f->openMovie();
            manager->CBregrouper->setChecked(false);
            for (QCheckBox *box : {manager->CBfilm, manager->CBsousTitreCourant, manager->CBcompteur})
                box->setChecked(false);
            QVERIFY(!Wfilm::instance()->isVisible() && !Wsoustitrecourant::instance()->isVisible());
        }
        struct ShowWatch : QObject {
            QStringList shown;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                const bool separate = qobject_cast<Wfilm *>(o) || qobject_cast<Wsoustitrecourant *>(o)
                                      || qobject_cast<Wcompteur *>(o);
                if (e->type() == QEvent::Show && separate)
                    shown << QString::fromLatin1(o->metaObject()->className());
                return false;
            }
        } watch;
        qApp->installEventFilter(&watch);
        if (unticked)
            manager->CBregrouper->setChecked(true);
        else
            f->openMovie();
        qApp->removeEventFilter(&watch);
        QVERIFY2(watch.shown.isEmpty(), qPrintable(watch.shown.join(QStringLiteral(", "))));
        verifyArrangement(true);
        for (const char *item : {"MenFilm", "MenSousTitres", "MenCompteur"})
            QVERIFY2(f->shell.item(item)->isChecked(), item);
    }

    // The menu command toggles the box as a click does.
    void menuCommandSwitches()
    {
        f->openMovie();
        f->grouped()->setPosition(4.0);
        f->shell.item("MenRegrouper")->trigger();
        verifyArrangement(false);
        QCOMPARE(f->film()->position(), 4.0);
        f->shell.item("MenRegrouper")->trigger();
        verifyArrangement(true);
    }
};

QUILLET_TEST(TestSwitch)
#include "tst_switch.moc"
