#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/Cadenas.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "common/TestEnv.h"
#include "operations/Wappend.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wsoustitrecourant.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr int kSubtitles = 290;

// Subtitle k (first to 290) from k s to k.8 s: one a second through a 300 s movie.
QByteArray oneASecond(int first = 1)
{
    QByteArray srt;
    for (int k = first; k <= kSubtitles; ++k)
        srt += QByteArray::number(k) + '\n' + FTime(double(k)).tag().toLatin1() + " --> "
               + FTime(k + 0.8).tag().toLatin1() + "\nS" + QByteArray::number(k) + "\n\n";
    return srt;
}

} // namespace

// The subtitle follows every jump of the position, whatever road the jump takes: the players'
// own sliders while the movie plays and while it rests, a picture far from the last one, and
// subtitles opened while the movie plays. At the first picture after the jump (at once, at
// rest) the subtitle whose times hold the position is under the picture, its row selected and
// in the editor that follows the video.
class TestPlaybackJumps : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    FakeMoviePlayer *player(bool grouped) const { return grouped ? f->grouped() : f->film(); }

    // The row whose times hold the position, as the table holds them; -1 for none.
    static int rowAt(double p)
    {
        const ModeleTableau *rows = Wtableau::instance()->LBst->modele();
        for (int32_t r = 0; r < rows->ListCount(); ++r)
            if (rows->debutEnSecondes(r) <= p && p <= rows->finEnSecondes(r))
                return r;
        return -1;
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    void subtitleOfTheNewPosition_data()
    {
        // The jump to the position `to`, from the position `from` reached before it (the movie
        // playing or at rest); while the movie plays, it ends on the first picture at `to`.
        using Jump = std::function<void(FakeMoviePlayer *, double to)>;
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<Jump>("jump");
        const Jump slider = [](FakeMoviePlayer *p, double to) {
            if (!p->isPlaying()) {
                p->simulateSliderMove(to);
                return;
            }
            p->simulateSliderMove(to - 0.04);
            p->simulateAdvance(0.04);
        };
        const Jump picture = [](FakeMoviePlayer *p, double to) { p->simulateAdvance(to - p->position()); };
        const struct {
            const char *name;
            bool playing;
            double from, to;
            Jump jump;
        } cases[] = {
            {"slider while playing, forwards", true, 3.3, 270.4, slider},
            {"slider while playing, backwards", true, 270.4, 30.4, slider},
            {"slider while playing, into a gap", true, 30.4, 250.9, slider},
            {"slider at rest, forwards", false, 3.3, 270.4, slider},
            {"slider at rest, backwards", false, 270.4, 30.4, slider},
            {"slider at rest, into a gap", false, 30.4, 250.9, slider},
            {"slider at rest, before the first subtitle", false, 270.4, 0.5, slider},
            {"a picture far on", true, 3.3, 270.4, picture},
            {"a picture far back", true, 270.4, 30.4, picture},
            {"a picture back from past the last subtitle", true, 299.0, 30.4, picture},
            {"a picture back into the last subtitle", true, 299.0, 290.4, picture},
        };
        for (const auto &c : cases)
            for (bool grouped : {true, false})
                QTest::addRow("%s, %s", c.name, grouped ? "grouped player" : "movie window")
                    << grouped << c.playing << c.from << c.to << c.jump;
    }
    void subtitleOfTheNewPosition()
    {
        using Jump = std::function<void(FakeMoviePlayer *, double to)>;
        QFETCH(bool, grouped);
        QFETCH(bool, playing);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(Jump, jump);
        f->openMovie(300000);
        f->shell.openFile(oneASecond());
        QCOMPARE(Wtableau::instance()->LBst->ListCount(), kSubtitles);
        Wpalettes::instance()->CBregrouper->setChecked(grouped);
        FakeMoviePlayer *active = player(grouped);
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);

        // Followed up to the place of the jump, picture after picture while playing.
        if (playing) {
            f->app()->setPosition(FTime(from - 0.2));
            f->app()->playFilm();
            for (int frame = 0; frame < 5; ++frame)
                active->simulateAdvance(0.04);
        } else {
            f->app()->setPosition(FTime(from));
        }
        QCOMPARE(f->app()->getPosition().toutEnSecondes(), from);
        const int before = rowAt(from);
        QCOMPARE(Wsoustitrecourant::instance()->STst->text(), before < 0 ? QString() : QStringLiteral("S%1").arg(before + 1));

        jump(active, to);
        QCOMPARE(f->app()->isPlaying(), playing);
        const double p = f->app()->getPosition().toutEnSecondes();
        QCOMPARE(p, to);
        const int row = rowAt(p);
        const QString text = row < 0 ? QString() : QStringLiteral("S%1").arg(row + 1);
        QCOMPARE(Wregrouper::instance()->STst->text(), text);
        QCOMPARE(Wsoustitrecourant::instance()->STst->text(), text);
        QCOMPARE(editor->MFvaleur->Texte(), text);
        if (row >= 0)
            QCOMPARE(PlaybackFixture::selectedRow(), row);
        QCOMPARE(Wregrouper::instance()->STtime->text(), FTime(p).tag());
        // Next subtitle goes on from there; a picture far on is playing on, which leaves Next
        // on the subtitle it reached, as picture after picture does.
        const bool playedOn = playing && to > from && QByteArray(QTest::currentDataTag()).startsWith("a picture far on");
        QCOMPARE(Wtableau::instance()->NextST, playedOn ? row : rowAt(std::floor(p) + 1.5));
    }

    // Subtitles opened while the movie plays are followed from the first picture after the
    // file is read, far into the movie as near its beginning.
    void subtitlesOpenedWhilePlaying_data()
    {
        QTest::addColumn<double>("at");
        QTest::newRow("at 150 s") << 150.4;
        QTest::newRow("at 290 s, the last") << 290.4;
        QTest::newRow("at 1 s, the first") << 1.4;
        QTest::newRow("between two") << 150.9;
    }
    void subtitlesOpenedWhilePlaying()
    {
        QFETCH(double, at);
        f->openMovie(300000);
        f->app()->setPosition(FTime(at - 0.2));
        f->app()->playFilm();
        for (int frame = 0; frame < 5; ++frame)
            f->grouped()->simulateAdvance(0.04);
        f->shell.openFile(oneASecond());
        QVERIFY(f->app()->isPlaying());
        f->grouped()->simulateAdvance(0.04);
        const double p = f->app()->getPosition().toutEnSecondes();
        const int row = rowAt(p);
        const QString text = row < 0 ? QString() : QStringLiteral("S%1").arg(row + 1);
        QCOMPARE(Wregrouper::instance()->STst->text(), text);
        QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), text);
        if (row >= 0)
            QCOMPARE(PlaybackFixture::selectedRow(), row);
    }

    // Subtitles opened over others while the movie plays: the cursor counted the old rows; the
    // next picture shows the new file's subtitle of the position.
    void subtitlesOpenedOverOthersWhilePlaying()
    {
        f->openMovie(300000);
        f->shell.openFile(oneASecond());
        f->app()->setPosition(FTime(150.24));
        f->app()->playFilm();
        for (int frame = 0; frame < 5; ++frame)
            f->grouped()->simulateAdvance(0.04);
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("S150"));
        // Two a second, 450 ms each: at 150.44 s, the 300th.
        QByteArray other;
        for (int k = 1; k <= 600; ++k)
            other += QByteArray::number(k) + '\n' + FTime(0.5 * k).tag().toLatin1() + " --> "
                     + FTime(0.5 * k + 0.45).tag().toLatin1() + "\nT" + QByteArray::number(k) + "\n\n";
        f->shell.openFile(other, QStringLiteral("other.srt"));
        QVERIFY(f->app()->isPlaying());
        for (int frame = 0; frame < 10; ++frame) {
            f->grouped()->simulateAdvance(0.04);
            const double p = f->app()->getPosition().toutEnSecondes();
            const int row = rowAt(p);
            const QString text = row < 0 ? QString() : QStringLiteral("T%1").arg(row + 1);
            QVERIFY2(Wregrouper::instance()->STst->text() == text, qPrintable(QString::number(p)));
            QCOMPARE(Wmodification::instance()->MFvaleur->Texte(), text);
        }
    }

    // Every change of the rows while the movie plays: from the next picture on, the subtitle of
    // the position in the rows as they now are is shown, not the one the cursor counted to.
    void changesOfTheRowsWhilePlaying_data()
    {
        using Change = std::function<void(PlaybackFixture *)>;
        QTest::addColumn<Change>("change");
        const auto shift = [](int direction, double seconds) {
            return Change([direction, seconds](PlaybackFixture *f) {
                f->app()->decalerSousTitresConstante(direction, FTime(seconds), 1,
                                                     Wtableau::instance()->LBst->ListCount());
            });
        };
        QTest::newRow("shift by +10 s") << shift(+1, 10.0);
        QTest::newRow("shift by -10 s") << shift(-1, 10.0);
        QTest::newRow("shift by +60 s") << shift(+1, 60.0);
        // "S20" emptied drops the first subtitle; the others keep a text.
        QTest::newRow("replace all") << Change([](PlaybackFixture *f) {
            Wsearchreplace *search = Wsearchreplace::instance();
            search->CBtenircomptecasse->setChecked(true);
            search->EFrechercher->setText(QStringLiteral("S20"));
            search->EFremplacer->setText(QString());
            search->BBtout->click();
            f->system()->questionAnswers = {1};
            search->PBreplaceselected->click();
        });
        QTest::newRow("concatenate, laid over") << Change([](PlaybackFixture *f) {
            f->system()->openAnswers = {TestEnv::dataPath(QStringLiteral("ops_two.srt"))};
            Wappend *append = Wappend::instance();
            append->show();
            append->RBsuperposer->click();
            append->PBappend->click();
        });
        QTest::newRow("a subtitle validated at another time") << Change([](PlaybackFixture *) {
            Wmodification *editor = Wmodification::instance();
            editor->DureeLiee->setFerme(true);
            editor->MFdebut->selectAll();
            QTest::keyClicks(editor->MFdebut, QStringLiteral("00:00:50,100"));
            editor->PBadd->click();
        });
        QTest::newRow("a subtitle added before") << Change([](PlaybackFixture *) {
            Wmodification *editor = Wmodification::instance();
            editor->PBnew->click();
            QTest::keyClicks(editor->MFvaleur, QStringLiteral("New"));
            editor->MFdebut->selectAll();
            QTest::keyClicks(editor->MFdebut, QStringLiteral("00:00:00,300"));
            editor->MFfin->selectAll();
            QTest::keyClicks(editor->MFfin, QStringLiteral("00:00:00,600"));
            editor->PBadd->click();
        });
        QTest::newRow("the first subtitle deleted") << Change([](PlaybackFixture *f) {
            f->system()->questionAnswers = {1};
            Wtableau::instance()->supprimer(1);
        });
    }
    void changesOfTheRowsWhilePlaying()
    {
        using Change = std::function<void(PlaybackFixture *)>;
        QFETCH(Change, change);
        f->openMovie(300000);
        f->shell.openFile(oneASecond(20)); // room for a shift back
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);
        f->app()->setPosition(FTime(100.2));
        f->app()->playFilm();
        for (int frame = 0; frame < 5; ++frame)
            f->grouped()->simulateAdvance(0.04);
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("S100"));
        change(f.get());
        if (!f->app()->isPlaying())
            f->app()->playFilm();
        for (int frame = 0; frame < 20; ++frame) {
            f->grouped()->simulateAdvance(0.04);
            const double p = f->app()->getPosition().toutEnSecondes();
            const int row = rowAt(p);
            const QString text = row < 0 ? QString() : Wtableau::instance()->LBst->Cell(row, ModeleTableau::Texte);
            QVERIFY2(Wregrouper::instance()->STst->text() == text,
                     qPrintable(QStringLiteral("at %1 s: \"%2\" shown, \"%3\" expected")
                                    .arg(p)
                                    .arg(Wregrouper::instance()->STst->text(), text)));
        }
    }

    // mpv lands a seek on the picture that holds the target, or, where the player is not told
    // the picture rate, on the first picture at or after the target less 5 ms; on the last
    // picture at the end of the movie. Where it lands is no move of the user's.
    static void pictureRates()
    {
        QTest::addColumn<double>("rate");
        for (double rate : {10.0, 12.0, 15.0, 25.0})
            QTest::addRow("%g pictures a second", rate) << rate;
    }

    // A subtitle clicked in the table stays in the editor and under the picture when the seek
    // to its middle lands on a later picture, past its end: in a movie whose picture rate the
    // player is not told, mpv shows the first picture at or after the middle less 5 ms. The
    // time read there is the middle.
    void landingOfAClickedSubtitleKeepsIt_data() { pictureRates(); }
    void landingOfAClickedSubtitleKeepsIt()
    {
        QFETCH(double, rate);
        f->movies.addMovie(PlaybackFixture::moviePath(), 10000, 320, 240, 1000, 0.0);
        f->movies.setPictures(PlaybackFixture::moviePath(), 0.0, rate);
        f->app()->openFilm(PlaybackFixture::moviePath());
        f->loadSubtitles({{"Before", "00:00:00,200", "00:00:00,500"},
                          {"Short", "00:00:00,960", "00:00:01,060"},
                          {"After", "00:00:01,300", "00:00:02,000"}});
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);
        Wtableau::instance()->LBst->setListIndex(1); // as the user's click selects it
        const double landing = std::ceil((1.01 - 0.005) * rate) / rate; // past the end below 20 a second
        QCOMPARE(f->grouped()->pictureTime(), landing);
        QCOMPARE(f->grouped()->position(), 1.01);
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Short"));
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Short"));
        QCOMPARE(PlaybackFixture::selectedRow(), 1);
        QCOMPARE(Wregrouper::instance()->STtime->text(), FTime(1.01).tag());
        f->app()->goToNextSt();
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("After"));
    }

    // A subtitle asked for past the end of the movie stays in the editor when the seek lands
    // on the last picture, and Next and Previous go on from it.
    void landingAtTheEndKeepsTheSubtitleAskedFor_data() { pictureRates(); }
    void landingAtTheEndKeepsTheSubtitleAskedFor()
    {
        QFETCH(double, rate);
        f->openMovie(4000, rate);
        f->loadSubtitles({{"A", "00:00:01,000", "00:00:02,000"},
                          {"B", "00:00:03,000", "00:00:04,500"},
                          {"C", "00:00:05,000", "00:00:06,000"},
                          {"D", "00:00:07,000", "00:00:08,000"}});
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);
        f->app()->goToLastSt();
        f->app()->goToPrecSt(); // C, past the end
        QCOMPARE(f->grouped()->position(), 4.0);
        f->grouped()->simulateLanding(4.0 - 1.0 / rate); // the last picture
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("C"));
        QCOMPARE(PlaybackFixture::selectedRow(), 2);
        f->app()->goToNextSt();
        QCOMPARE(PlaybackFixture::selectedRow(), 3);
        // A move of the user's own is followed.
        f->grouped()->simulateSliderMove(1.5);
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("A"));
        QCOMPARE(PlaybackFixture::selectedRow(), 0);
    }

    // The slider moved a few milliseconds from where the program's last seek sent the movie is
    // the user's move all the same: the subtitle there is shown, at rest at once, while
    // playing from the next picture.
    void smallMoveOfTheSliderAfterTheProgramsSeek_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("playing");
        for (bool playing : {false, true})
            for (double rate : {10.0, 12.0, 15.0, 25.0})
                QTest::addRow("%s, %g pictures a second", playing ? "playing" : "at rest", rate) << rate << playing;
    }
    void smallMoveOfTheSliderAfterTheProgramsSeek()
    {
        QFETCH(double, rate);
        QFETCH(bool, playing);
        f->openMovie(10000, rate);
        f->loadSubtitles({{"One", "00:00:01,000", "00:00:02,000"},
                          {"Two", "00:00:02,000", "00:00:02,900"},
                          {"Three", "00:00:03,000", "00:00:04,000"}});
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(true);
        if (playing)
            f->app()->playFilm();
        f->app()->setPosition(FTime(2.98)); // as the timeline palette seeks
        QCOMPARE(Wregrouper::instance()->STst->text(), QString());
        f->grouped()->simulateSliderMove(3.01);
        if (playing) {
            QCOMPARE(Wregrouper::instance()->STst->text(), QString());
            f->grouped()->simulateAdvance(1.0 / rate);
        }
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Three"));
        QCOMPARE(editor->MFvaleur->Texte(), QStringLiteral("Three"));
        QCOMPARE(PlaybackFixture::selectedRow(), 2);
    }
};

QUILLET_TEST(TestPlaybackJumps)
#include "tst_playbackjumps.moc"
