#include "common/TestEnv.h"
#include "common/WindowManager.h"
#include "common/TestRegistry.h"
#include "shell/tst_playback_fixture.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "editor/Wremarques2.h"
#include "model/Localizables.h"
#include "operations/Wsearchreplace.h"
#include "palettes/Wboutons.h"
#include "palettes/Wcontroles.h"
#include "palettes/Wposition.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/FakeMovie.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>

using L = Localizables;

namespace {

Wmodification *editor() { return Wmodification::instance(); }

// Replaces the text of an editor field as the user types it.
void type(MorphingField *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, lines[i]);
    }
}

QStringList shown()
{
    Wmodification *e = editor();
    return {e->STnumero->text(), e->MFvaleur->Texte(), e->MFdebut->Texte(), e->MFfin->Texte()};
}

QString textOfRow(int row) { return Wtableau::instance()->LBst->Cell(row, ModeleTableau::Texte); }

bool validateShown() { return editor()->PBadd->isVisibleTo(editor()) && editor()->PBadd->text() == L::Loc_Valider(); }

void clickRow(int row)
{
    Wtableau *table = Wtableau::instance();
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table));
    ListeSousTitres *list = table->LBst;
    const QRect cell = list->visualRect(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QCoreApplication::processEvents(); // the question comes once the click is over
}

} // namespace

// Text typed in the editor and not yet validated is never dropped in silence: the follower,
// seeks and playback leave it alone, and every road that would put another subtitle in the
// editor or end the project asks first. A subtitle chosen in the table is editable whatever
// the player does.
class TestEditionNonValidee : public QObject
{
    Q_OBJECT
    std::unique_ptr<PlaybackFixture> f;

    // The movie (60 s) and One 2-4 s, Two 20-22 s, Three 40-42 s; subtitle Two in the editor,
    // "Typed" typed over its text.
    void typeInTwo()
    {
        f->openMovie();
        f->loadThreeSubtitles();
        Wtableau::instance()->click(1);
        QCOMPARE(shown(), QStringList({"2", "Two", "00:00:20,000", "00:00:22,000"}));
        type(editor()->MFvaleur, QStringLiteral("Typed"));
        QVERIFY(validateShown());
        QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("Typed"));
    }

private slots:
    void init() { f = std::make_unique<PlaybackFixture>(); }
    void cleanup() { f.reset(); }

    // Roads that move the player: the typed text stays, the picture and the table follow.
    void playingAndSeekingKeepTheTypedText_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("underPicture"); // the subtitle shown under the movie after
        QTest::newRow("timeline OK") << "timeline" << "Three";
        QTest::newRow("Go beside the start") << "go" << "Two";
        QTest::newRow("Play, then the ticks") << "play" << "Three";
        QTest::newRow("3 seconds back") << "back" << "";
        QTest::newRow("seek, then Ici beside the start") << "ici" << "Three";
        QTest::newRow("the player's slider at rest") << "slider" << "Three";
        QTest::newRow("the player's slider while playing") << "slider playing" << "Three";
    }
    void playingAndSeekingKeepTheTypedText()
    {
        QFETCH(QString, road);
        QFETCH(QString, underPicture);
        typeInTwo();
        App *app = f->app();
        if (road == "timeline") {
            Wposition *timeline = Wposition::instance();
            timeline->EFheures->setText("0");
            timeline->EFminutes->setText("0");
            timeline->EFsecondes->setText("41");
            timeline->EFmillisecondes->setText("0");
            timeline->PushButton1->click();
        } else if (road == "go") {
            app->setPosition(FTime(QStringLiteral("00:00:30,000")));
            editor()->BBallerDebut->click();
        } else if (road == "play") {
            Wcontroles::instance()->BBplaypause->click();
            QVERIFY(app->isPlaying());
            for (double by : {10.0, 10.0}) { // from 21 s, into the gap, then into Three
                f->grouped()->simulateAdvance(by);
                Wtableau::instance()->Ttest1_Action();
            }
            QVERIFY(app->isPlaying()); // typed text does not stop playback
            app->stopFilm();
        } else if (road == "slider") {
            f->grouped()->simulateSliderMove(41.0);
        } else if (road == "slider playing") {
            app->playFilm();
            f->grouped()->simulateSliderMove(41.0);
            f->grouped()->simulateAdvance(0.04);
            app->stopFilm();
        } else if (road == "back") {
            app->moinsTroisSec();
        } else if (road == "ici") {
            app->setPosition(FTime(QStringLiteral("00:00:41,000")));
            editor()->BBfixerDebut->click();
            QCOMPARE(editor()->MFdebut->Texte(), QStringLiteral("00:00:41,000"));
        }
        QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("Typed"));
        QCOMPARE(editor()->STnumero->text(), QStringLiteral("2"));
        QVERIFY(validateShown());
        QCOMPARE(Wregrouper::instance()->STst->text(), underPicture);
        QCOMPARE(f->system()->questions.size(), 0);

        editor()->PBadd->click();
        QVERIFY(!validateShown());
        const int row = road == "ici" ? 2 : 1; // a start of 41 s sorts it after Three
        QCOMPARE(textOfRow(row), QStringLiteral("Typed"));
        QVERIFY(app->soustitresSontModifies());
    }

    // Roads that put another subtitle in the editor or end the project ask first. Going back
    // changes nothing; Validate writes the typed text; Discard drops it. Then the road goes on.
    void roadsAskBeforeLeavingTypedText_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("answer"); // 1 Validate, 2 Go back, 3 Discard
        QTest::addColumn<int>("target"); // the row the editor then holds; -1: the road ends the project
        const QList<std::pair<const char *, int>> roads{
            {"row clicked", 2}, {"next", 2}, {"previous", 0}, {"first", 0}, {"last", 2},
            {"search hit", 2}, {"close project button", -1}, {"close project menu", -1},
            {"quit button", -1}, {"quit menu", -1}, {"last window closed", -1}, {"end of session", -1},
            {"subtitle file handed over", -1}};
        const QList<std::pair<const char *, int>> answers{{"go back", 2}, {"validate", 1}, {"discard", 3}};
        for (const auto &[road, target] : roads)
            for (const auto &[name, answer] : answers)
                QTest::addRow("%s, %s", road, name) << QString::fromLatin1(road) << answer << target;
    }
    void roadsAskBeforeLeavingTypedText()
    {
        QFETCH(QString, road);
        QFETCH(int, answer);
        QFETCH(int, target);
        typeInTwo();
        App *app = f->app();
        FakeSystemServices *system = f->system();
        QSignalSpy quitting(app, &App::quitting);
        bool sessionEnds = false;
        QPointer<Wboutons> actions = Wboutons::instance();
        // After Validate the subtitles are modified: the second question, about saving, is
        // answered "Do not close".
        system->questionAnswers = {answer, 1};
        const QString other = TestEnv::dataPath("ops_two.srt");

        if (road == "row clicked")
            clickRow(2);
        else if (road == "next")
            f->app()->goToNextSt();
        else if (road == "previous")
            f->app()->goToPrecSt();
        else if (road == "first")
            f->app()->goToFirstSt();
        else if (road == "last")
            f->app()->goToLastSt();
        else if (road == "search hit") {
            Wsearchreplace *search = Wsearchreplace::instance();
            search->EFrechercher->setText(QStringLiteral("Three"));
            search->LBresultat_CellClick(0, 0);
        } else if (road == "close project button")
            actions->PBcloseProject_Action();
        else if (road == "close project menu")
            app->menuItem(QStringLiteral("MenCloseProject"))->trigger();
        else if (road == "quit button")
            actions->PBquit->click();
        else if (road == "quit menu")
            app->menuItem(QStringLiteral("FileQuit"))->trigger();
        else if (road == "last window closed") {
            Wpalettes::instance()->show();
            WindowManager::close(Wpalettes::instance());
        } else if (road == "end of session") {
            sessionEnds = app->finDeSession(true);
        } else if (road == "subtitle file handed over") {
            Globales::Glo_AskEncodingAtEachLaunch = false;
            app->Event_OpenDocument(other);
        }

        const int ends = int(quitting.size()) + (sessionEnds ? 1 : 0); // the program ends
        QVERIFY(!system->questions.isEmpty());
        const FakeSystemServices::Question asked = system->questions.first();
        QCOMPARE(asked.message, L::Loc_ChangementsNonValides());
        QCOMPARE(asked.explanation, L::Loc_ChangementsTapesPerdus());
        QCOMPARE(asked.actionCaption, L::Loc_Valider());
        QCOMPARE(asked.cancelCaption, L::Loc_Revenir());
        QCOMPARE(asked.alternateCaption, L::Loc_Abandonner());

        if (answer == 2) { // nothing changed: the typed text, the rows, the selection, the program
            QCOMPARE(system->questions.size(), 1);
            QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("Typed"));
            QCOMPARE(editor()->STnumero->text(), QStringLiteral("2"));
            QVERIFY(validateShown());
            QCOMPARE(textOfRow(1), QStringLiteral("Two"));
            QCOMPARE(PlaybackFixture::selectedRow(), 1);
            QVERIFY(!app->soustitresSontModifies());
            QCOMPARE(ends, 0);
            QCOMPARE(Wboutons::existing(), actions.data());
            QCOMPARE(Wtableau::instance()->LBst->ListCount(), 3);
            return;
        }
        if (target >= 0) {
            QCOMPARE(system->questions.size(), 1);
            QCOMPARE(textOfRow(1), answer == 1 ? QStringLiteral("Typed") : QStringLiteral("Two"));
            QCOMPARE(app->soustitresSontModifies(), answer == 1);
            // The subtitle asked for, ready to be edited.
            QCOMPARE(shown(), QStringList({QString::number(target + 1), textOfRow(target),
                                           Wtableau::instance()->LBst->Cell(target, ModeleTableau::Debut),
                                           Wtableau::instance()->LBst->Cell(target, ModeleTableau::Fin)}));
            QCOMPARE(editor()->PBnew->text(), L::Loc_Supprimer());
            QVERIFY(!editor()->PBadd->isVisibleTo(editor()));
            QVERIFY(!editor()->MFvaleur->isReadOnly());
            QCOMPARE(PlaybackFixture::selectedRow(), target);
            return;
        }
        if (answer == 1) {
            // Validated into the table, which is now modified: asked about, and kept open.
            QCOMPARE(system->questions.size(), 2);
            QCOMPARE(system->questions.at(1).message, L::Loc_ConfirmationQuitter());
            QCOMPARE(textOfRow(1), QStringLiteral("Typed"));
            QVERIFY(app->soustitresSontModifies());
            QCOMPARE(ends, 0);
            QCOMPARE(Wboutons::existing(), actions.data());
            return;
        }
        // Discarded: nothing was modified, so the road ends the project or the program at once.
        QCOMPARE(system->questions.size(), 1);
        QVERIFY(!app->soustitresSontModifies());
        if (road.startsWith("quit") || road == "last window closed" || road == "end of session")
            QCOMPARE(ends, 1);
        else if (road == "subtitle file handed over")
            QCOMPARE(Wtableau::instance()->LBst->Cell(0, ModeleTableau::Texte), QStringLiteral("First new"));
        else
            QVERIFY(Wboutons::existing() != actions.data());
    }

    // An addition open in the editor is asked about the same way; Add writes it.
    void anOpenAdditionIsAskedAbout_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("following"); // the follow box after the answer
        QTest::newRow("go back") << 2 << 3 << false;
        QTest::newRow("add") << 1 << 4 << true;
        QTest::newRow("discard") << 3 << 3 << true;
    }
    void anOpenAdditionIsAskedAbout()
    {
        QFETCH(int, answer);
        QFETCH(int, rows);
        QFETCH(bool, following);
        f->openMovie();
        f->loadThreeSubtitles();
        f->app()->setPosition(FTime(QStringLiteral("00:00:10,000")));
        editor()->PBnew->click();
        type(editor()->MFvaleur, QStringLiteral("New one"));
        f->system()->questionAnswers = {answer};
        f->app()->goToNextSt();
        QCOMPARE(f->system()->questions.size(), 1);
        QCOMPARE(f->system()->questions.first().actionCaption, L::Loc_Ajouter());
        QCOMPARE(Wtableau::instance()->LBst->ListCount(), rows);
        QCOMPARE(editor()->CBsuivre->isChecked(), following);
        if (answer == 2) {
            QCOMPARE(editor()->STnumero->text(), QStringLiteral("XXX"));
            QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("New one"));
        } else {
            QCOMPARE(editor()->PBnew->text(), L::Loc_Supprimer());
            QVERIFY(!editor()->PBadd->isVisibleTo(editor()));
        }
        if (answer == 1)
            QCOMPARE(textOfRow(1), QStringLiteral("New one"));
    }

    // A validation the editor refuses (a start that is no time) keeps the road from going on.
    void aRefusedValidationGoesBack()
    {
        typeInTwo();
        type(editor()->MFdebut, QStringLiteral("00:00:2"));
        f->system()->questionAnswers = {1};
        f->app()->goToNextSt();
        QCOMPARE(f->system()->questions.size(), 1);
        QCOMPARE(f->system()->beeps, 1);
        QVERIFY(validateShown());
        QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("Typed"));
        QCOMPARE(textOfRow(1), QStringLiteral("Two"));
        QCOMPARE(PlaybackFixture::selectedRow(), 1);
    }

    // A start or end being typed is typed text, though not yet a time: the roads ask about it
    // as about any other. Validate refuses it with a beep and the road goes back; Discard
    // drops it and the road goes on; Cancel drops it without a question.
    void aTimeBeingTypedIsAskedAbout_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("road");
        QTest::addColumn<int>("answer"); // 1 Validate, 2 Go back, 3 Discard; 0 none expected
        const QList<const char *> roads{"row clicked", "next", "close project button", "quit button",
                                        "end of session"};
        const QList<std::pair<const char *, int>> answers{{"go back", 2}, {"validate", 1}, {"discard", 3}};
        for (const char *field : {"start", "end"}) {
            for (const char *road : roads)
                for (const auto &[name, answer] : answers)
                    QTest::addRow("%s, %s, %s", field, road, name)
                        << QString::fromLatin1(field) << QString::fromLatin1(road) << answer;
            QTest::addRow("%s, Cancel", field) << QString::fromLatin1(field) << "cancel" << 0;
        }
    }
    void aTimeBeingTypedIsAskedAbout()
    {
        QFETCH(QString, field);
        QFETCH(QString, road);
        QFETCH(int, answer);
        f->openMovie();
        f->loadThreeSubtitles();
        editor()->CBsuivre->setChecked(false);
        Wtableau::instance()->click(1);
        QCOMPARE(shown(), QStringList({"2", "Two", "00:00:20,000", "00:00:22,000"}));
        const bool start = field == "start";
        const QString typed = start ? QStringLiteral("00:00:20,50") : QStringLiteral("00:00:22,50");
        type(start ? editor()->MFdebut : editor()->MFfin, typed); // one digit short
        QVERIFY(validateShown());
        const QStringList typedShown{"2", "Two", start ? typed : "00:00:20,000", start ? "00:00:22,000" : typed};
        QCOMPARE(shown(), typedShown);

        App *app = f->app();
        FakeSystemServices *system = f->system();
        QSignalSpy quitting(app, &App::quitting);
        QPointer<Wboutons> actions = Wboutons::instance();
        bool sessionEnds = false;
        system->questionAnswers = {answer};
        if (road == "row clicked")
            clickRow(2);
        else if (road == "next")
            app->goToNextSt();
        else if (road == "close project button")
            actions->PBcloseProject->click();
        else if (road == "quit button")
            actions->PBquit->click();
        else if (road == "end of session")
            sessionEnds = app->finDeSession(true);
        else if (road == "cancel")
            editor()->PBcancel->click();

        const int ends = int(quitting.size()) + (sessionEnds ? 1 : 0);
        QCOMPARE(system->questions.size(), answer == 0 ? 0 : 1);
        QCOMPARE(system->beeps, answer == 1 ? 1 : 0);
        QVERIFY(!app->soustitresSontModifies());
        if (road != "close project button" || answer != 3) { // the rows are still there, untouched
            QCOMPARE(Wtableau::instance()->LBst->Cell(1, ModeleTableau::Debut), QStringLiteral("00:00:20,000"));
            QCOMPARE(Wtableau::instance()->LBst->Cell(1, ModeleTableau::Fin), QStringLiteral("00:00:22,000"));
        }
        if (answer == 0) { // Cancel: the editor holds no subtitle
            QCOMPARE(shown(), QStringList({"", "", "", ""}));
            QVERIFY(!editor()->aDesChangementsEnCours());
            return;
        }
        QCOMPARE(system->questions.first().message, L::Loc_ChangementsNonValides());
        QCOMPARE(system->questions.first().actionCaption, L::Loc_Valider());
        if (answer != 3) { // refused or gone back to: nothing changed
            QCOMPARE(shown(), typedShown);
            QVERIFY(validateShown());
            QCOMPARE(PlaybackFixture::selectedRow(), 1);
            QCOMPARE(ends, 0);
            QCOMPARE(Wboutons::existing(), actions.data());
            return;
        }
        if (road == "row clicked" || road == "next") {
            QCOMPARE(shown(), QStringList({"3", "Three", "00:00:40,000", "00:00:42,000"}));
            QVERIFY(!editor()->aDesChangementsEnCours());
        } else if (road == "close project button") {
            QVERIFY(Wboutons::existing() != actions.data());
        } else {
            QCOMPARE(ends, 1);
        }
    }

    // Following the movie, a time being typed stays while playback passes other subtitles.
    void aTimeBeingTypedOutlivesTheFollower()
    {
        f->openMovie();
        f->loadThreeSubtitles();
        editor()->CBsuivre->setChecked(true);
        Wtableau::instance()->click(1);
        type(editor()->MFfin, QStringLiteral("00:00:2"));
        f->app()->playFilm();
        for (double by : {10.0, 10.0}) { // into the gap, then into Three
            f->grouped()->simulateAdvance(by);
            Wtableau::instance()->Ttest1_Action();
        }
        f->app()->stopFilm();
        QCOMPARE(shown(), QStringList({"2", "Two", "00:00:20,000", "00:00:2"}));
        QVERIFY(validateShown());
        QCOMPARE(Wregrouper::instance()->STst->text(), QStringLiteral("Three"));
    }

    // Nothing typed: no question on any of these roads.
    void nothingTypedAsksNothing()
    {
        f->openMovie();
        f->loadThreeSubtitles();
        Wtableau::instance()->click(1);
        f->app()->goToNextSt();
        clickRow(0);
        QCOMPARE(shown(), QStringList({"1", "One", "00:00:02,000", "00:00:04,000"}));
        QSignalSpy quitting(f->app(), &App::quitting);
        Wboutons::instance()->PBquit->click();
        QCOMPARE(f->system()->questions.size(), 0);
        QCOMPARE(quitting.size(), 1);
    }

    // A subtitle chosen in the table is shown editable, with its number and Delete, whether
    // or not the player can go to it and whether or not the editor follows the movie.
    void aChosenSubtitleIsEditable_data()
    {
        QTest::addColumn<qint64>("movie"); // length in ms, 0 for none
        QTest::addColumn<bool>("following");
        QTest::addColumn<int>("row");
        QTest::newRow("no movie") << qint64(0) << true << 1;
        QTest::newRow("no movie, not following") << qint64(0) << false << 0;
        QTest::newRow("not following") << qint64(60000) << false << 1;
        QTest::newRow("past the movie's end") << qint64(30000) << true << 2;
        QTest::newRow("past the movie's end, not following") << qint64(30000) << false << 2;
        QTest::newRow("following, in the movie") << qint64(60000) << true << 1;
    }
    void aChosenSubtitleIsEditable()
    {
        QFETCH(qint64, movie);
        QFETCH(bool, following);
        QFETCH(int, row);
        if (movie > 0)
            f->openMovie(movie);
        f->loadThreeSubtitles();
        editor()->CBsuivre->setChecked(following);
        clickRow(row);
        ListeSousTitres *list = Wtableau::instance()->LBst;
        QCOMPARE(shown(), QStringList({QString::number(row + 1), textOfRow(row),
                                       list->Cell(row, ModeleTableau::Debut), list->Cell(row, ModeleTableau::Fin)}));
        QCOMPARE(editor()->PBnew->text(), L::Loc_Supprimer());
        QVERIFY(editor()->STn->isVisibleTo(editor()));
        for (MorphingField *field : {editor()->MFvaleur, editor()->MFdebut, editor()->MFfin})
            QVERIFY(!field->isReadOnly());

        type(editor()->MFvaleur, QStringLiteral("Edited"));
        QVERIFY(validateShown());
        editor()->PBadd->click();
        QCOMPARE(textOfRow(row), QStringLiteral("Edited"));
        QVERIFY(f->app()->soustitresSontModifies());
    }

    // The remarks under the editor belong to the subtitle it holds.
    void remarksLeaveWithTheirSubtitle_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("another row clicked") << "click";
        QTest::newRow("next subtitle") << "next";
        QTest::newRow("played on to the next subtitle") << "play";
        QTest::newRow("deleted from the table") << "delete";
    }
    void remarksLeaveWithTheirSubtitle()
    {
        QFETCH(QString, road);
        Globales::Glo_ActiverContraintes = true;
        f->openMovie();
        f->loadThreeSubtitles();
        Wtableau::instance()->click(0);
        type(editor()->MFvaleur, QStringLiteral("A\nthree\nlines"));
        Wremarques2 *remarks = Wremarques2::instance();
        QVERIFY(remarks->isVisible());
        QVERIFY(remarks->remarques().contains(L::Loc_TropDeLignes()));
        editor()->PBadd->click(); // validated: the remarks are still those of the subtitle held
        QVERIFY(remarks->isVisible());

        if (road == "click") {
            clickRow(1);
        } else if (road == "next") {
            f->app()->goToNextSt();
        } else if (road == "play") {
            f->app()->playFilm();
            for (double by : {5.0, 13.0}) { // from 3 s, into the gap, then into Two
                f->grouped()->simulateAdvance(by);
                Wtableau::instance()->Ttest1_Action();
            }
            QCOMPARE(editor()->MFvaleur->Texte(), QStringLiteral("Two"));
        } else if (road == "delete") {
            f->system()->questionAnswers = {1};
            Wtableau::instance()->LBst->setListIndex(0);
            Wtableau::instance()->BBsupprimer_Action();
            QCOMPARE(Wtableau::instance()->LBst->ListCount(), 2);
        }
        QVERIFY(!remarks->isVisible());
    }
};

QUILLET_TEST(TestEditionNonValidee)

#include "tst_editionnonvalidee.moc"
