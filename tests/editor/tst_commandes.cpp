/*
 * Tests of the editor's New, Add, Validate, Cancel and Delete commands, driven through its buttons
 * and fields as a user would work them. One application object serves the whole class, and before
 * each test the table is reset to three subtitles. Each test then checks the table's rows, the
 * number the editor shows, the captions from buttons() and the modified flag. The scripted
 * services count beeps, record the questions asked, and answer them from questionAnswers in order.
 */
#include "common/TestRegistry.h"
#include "editor/Cadenas.h"
#include "editor/EditorTest.h"
#include "model/Localizables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using L = Localizables;
using namespace EditorTest;

// How a subtitle comes to have no text when Add or Validate is pressed.
enum Vide { Ajout, TexteEfface, TexteVideRetime };

// The editor's commands on the table's rows: New, Add, Validate, Cancel and Delete.
class TestCommandes : public QObject, Fixture
{
    Q_OBJECT

    static Rows threeSubtitles()
    {
        // Each row reads number, text, start, end, and numbered gives the numbers 1 to 3. Tests
        // compare against these rows to prove a command left the table alone.
        return numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                         {"Beta", "00:00:20,000", "00:00:22,000"},
                         {"Gamma", "00:00:30,000", "00:00:32,000"}});
    }

    // What the follower does when it shows a subtitle.
    static void show(int row)
    {
        Wmodification *e = editor();
        // The row is loaded and then stExiste runs, the same pair a table click is followed by in
        // loadGamma. After it, typing turns the buttons to Validate and Cancel.
        e->chargerLigne(row);
        e->stExiste();
    }

private slots:
    // The fixture starts once per class and stops at the end. init() resets settings, windows,
    // recorded questions and the table before every test function and data row.
    void initTestCase() { start(); }
    void init() { reset(threeSubtitles()); }
    void cleanupTestCase() { stop(); }

    void newThenCancel()
    {
        Wmodification *e = editor();
        // Playback is marked as running so that New can be seen recording it in wasPlayingG.
        app->hasBeenStarted(); // playing
        e->PBnew->click();
        QVERIFY(e->wasPlayingG);
        QCOMPARE(e->STnumero->text(), QString("XXX"));
        QCOMPARE(e->MFvaleur->Texte(), QString());
        // A new subtitle starts at the playback position and lasts 2 s. From a position of
        // 00:00:05,000 the end would be 00:00:07,000.
        QCOMPARE(e->MFdebut->Texte(), app->getPosition().tag());
        QCOMPARE(e->MFduree->Texte(), QString("00:00:02,000"));
        QCOMPARE(e->MFfin->Texte(), app->getPosition().ajouter(FTime(2.0)).tag());
        // While adding, New is hidden and its place shows "-".
        QCOMPARE(buttons(), "-|" + L::Loc_Ajouter() + "|" + L::Loc_Annuler());
        QVERIFY(!e->CBsuivre->isChecked());
        QVERIFY(!e->MFvaleur->isReadOnly() && !e->MFdebut->isReadOnly() && !e->MFfin->isReadOnly());
        QCOMPARE(e->focusWidget(), e->MFvaleur);

        QTest::keyClicks(e->MFvaleur, "typed"); // only refreshes the remarks
        QCOMPARE(buttons(), "-|" + L::Loc_Ajouter() + "|" + L::Loc_Annuler());

        // Cancel of an add empties every field, brings New back, checks the follow box again and
        // leaves the table unmodified.
        e->PBcancel->click();
        QCOMPARE(e->STnumero->text(), QString());
        QCOMPARE(e->MFvaleur->Texte() + e->MFdebut->Texte() + e->MFduree->Texte() + e->MFfin->Texte(), QString());
        QCOMPARE(buttons(), L::Loc_Nouveau() + "|-|-");
        QVERIFY(e->CBsuivre->isChecked());
        QVERIFY(!e->wasFollowing);
        QCOMPARE(TableauTest::rows(), threeSubtitles());
        QVERIFY(!app->soustitresSontModifies());
        // reset() does not touch playback, so it is stopped here before the next test, which
        // shares the same application object.
        app->hasBeenStopped();
    }

    // Add shows the number the new subtitle has once sorted, whatever row is selected.
    void addShowsTheAddedSubtitle_data()
    {
        // `following` sets SrtFileLoaded; `selected` is the list index to select, and -1 selects
        // no row.
        QTest::addColumn<bool>("following");
        QTest::addColumn<int>("selected");
        QTest::newRow("creating subtitles, first row selected") << false << 0;
        QTest::newRow("creating subtitles, last row selected") << false << 2;
        QTest::newRow("file opened, nothing selected") << true << -1;
    }

    void addShowsTheAddedSubtitle()
    {
        QFETCH(bool, following);
        QFETCH(int, selected);
        app->SrtFileLoaded = following;
        Wmodification *e = editor();
        e->CBsuivre->setChecked(false);
        // Selected as the follower selects, without going to the row: the editor keeps New.
        Wtableau::instance()->autoChange = true;
        Wtableau::instance()->LBst->setListIndex(selected);
        // autoChange is cleared at once, so it covers only this one selection.
        Wtableau::instance()->autoChange = false;
        e->PBnew->click();
        // With the duration locked, the end follows a typed start and keeps the 2 s length: a
        // start of 15 s gives an end of 17 s.
        e->DureeLiee->setFerme(true);
        type(e->MFdebut, "00:00:15,000");
        QTest::keyClicks(e->MFvaleur, "Added");
        QCOMPARE(e->MFfin->Texte(), QString("00:00:17,000"));
        e->PBadd->click();

        // A start of 15 s sorts between Alpha at 10 s and Beta at 20 s, so the added subtitle
        // becomes n°2 whichever row was selected.
        Rows expected = TableauTest::numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                                               {"Added", "00:00:15,000", "00:00:17,000"},
                                               {"Beta", "00:00:20,000", "00:00:22,000"},
                                               {"Gamma", "00:00:30,000", "00:00:32,000"}});
        QCOMPARE(TableauTest::rows(), expected);
        QCOMPARE(e->STnumero->text(), QString("2"));
        QCOMPARE(buttons(), L::Loc_Nouveau() + "|-|-");
        QVERIFY(!e->CBsuivre->isChecked()); // as it was before New
        QVERIFY(app->soustitresSontModifies());
    }

    // Validate writes the shown subtitle and follows it to its new number, so the next
    // Validate and Delete act on it and not on the subtitle now in its old place.
    void validateFollowsTheSubtitle()
    {
        Wmodification *e = editor();
        // With the duration locked, moving Alpha's start to 25 s takes its end to 27 s.
        e->DureeLiee->setFerme(true);
        show(0);
        type(e->MFdebut, "00:00:25,000");
        QCOMPARE(buttons(), "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler());
        // At 25 s Alpha sorts after Beta at 20 s, so it moves from row 1 to row 2.
        e->PBadd->click();
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{"Beta", "00:00:20,000", "00:00:22,000"},
                                                             {"Alpha", "00:00:25,000", "00:00:27,000"},
                                                             {"Gamma", "00:00:30,000", "00:00:32,000"}}));
        QCOMPARE(e->STnumero->text(), QString("2"));
        // The editor still holds Alpha and stays modifying, so New's button now reads Delete.
        QCOMPARE(buttons(), L::Loc_Supprimer() + "|-|-");
        QVERIFY(e->isModifying);
        QVERIFY(app->soustitresSontModifies());

        // This second Validate must reach Alpha at n°2; writing to n°1 would overwrite Beta.
        type(e->MFvaleur, "Alpha again");
        e->PBadd->click();
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{"Beta", "00:00:20,000", "00:00:22,000"},
                                                             {"Alpha again", "00:00:25,000", "00:00:27,000"},
                                                             {"Gamma", "00:00:30,000", "00:00:32,000"}}));

        // Answer 1 confirms the deletion question, and PBnew acts as Delete while a subtitle is
        // held.
        services->questionAnswers = {1};
        e->PBnew->click();
        QCOMPARE(services->questions.size(), 1);
        QCOMPARE(TableauTest::rows(), TableauTest::numbered({{"Beta", "00:00:20,000", "00:00:22,000"},
                                                             {"Gamma", "00:00:30,000", "00:00:32,000"}}));
        QCOMPARE(e->STnumero->text(), QString());
        QCOMPARE(buttons(), L::Loc_Nouveau() + "|-|-");
    }

    // A text emptied and validated or added would have the subtitle dropped by the table: the
    // user is asked first, with Delete's question; No leaves the edit open and the rows alone.
    void emptiedTextAsksBeforeTheSubtitleGoes_data()
    {
        QTest::addColumn<int>("vide");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("buttons");
        QTest::addColumn<bool>("modified");
        const QString validating = "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler();
        const QString adding = "-|" + L::Loc_Ajouter() + "|" + L::Loc_Annuler();
        // Answer 1 is yes and 2 is no. `asked` is the number the question names: "2" for the
        // second row, "XXX" for a subtitle not yet added.
        QTest::newRow("Validate, yes: deleted") << int(TexteEfface) << 1 << "2" << QStringList{"Alpha", "Gamma"}
                                                << L::Loc_Nouveau() + "|-|-" << true;
        QTest::newRow("Validate, no: still open") << int(TexteEfface) << 2 << "2"
                                                  << QStringList{"Alpha", "Beta", "Gamma"} << validating
                                                  << false;
        // A file can hold a subtitle without text until the first normalisation.
        QTest::newRow("Validate of new times of a text already empty, no")
            << int(TexteVideRetime) << 2 << "2" << QStringList{"Alpha", "", "Gamma"} << validating << false;
        QTest::newRow("Add, yes: nothing added") << int(Ajout) << 1 << "XXX"
                                                 << QStringList{"Alpha", "Beta", "Gamma"}
                                                 << L::Loc_Nouveau() + "|-|-" << true;
        QTest::newRow("Add, no: still open") << int(Ajout) << 2 << "XXX" << QStringList{"Alpha", "Beta", "Gamma"}
                                             << adding << false;
    }

    void emptiedTextAsksBeforeTheSubtitleGoes()
    {
        QFETCH(int, vide);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, texts);
        QFETCH(QString, buttons);
        QFETCH(bool, modified);
        Wmodification *e = editor();
        e->CBsuivre->setChecked(false);
        if (vide == Ajout) {
            e->PBnew->click();
        } else if (vide == TexteEfface) {
            show(1);
            // The text is typed before being cleared, so the empty text comes from the user's own
            // edit.
            type(e->MFvaleur, "x");
            e->MFvaleur->clear();
        } else {
            // Beta's text is emptied in the table before loading, and only its start is changed,
            // so Validate meets an empty text nobody typed.
            Rows rows = threeSubtitles();
            rows[1][1].clear();
            TableauTest::setRows(rows);
            show(1);
            type(e->MFdebut, "00:00:19,000");
        }
        // One answer is queued, and exactly one question is expected.
        services->questionAnswers = {answer};
        e->PBadd->click();

        QCOMPARE(services->questions.size(), 1);
        QCOMPARE(services->questions.first().message,
                 QStringLiteral("Do you really want to delete subtitle n°%1 ?").arg(asked));
        // Only the text column is compared, enough to see whether Beta or an added subtitle went.
        QStringList after;
        for (const QStringList &row : TableauTest::rows())
            after << row[1];
        QCOMPARE(after, texts);
        QCOMPARE(EditorTest::buttons(), buttons);
        QCOMPARE(app->soustitresSontModifies(), modified);
        // After a yes, the editor no longer holds a subtitle and shows no number.
        if (answer == 1)
            QCOMPARE(e->STnumero->text(), QString());
    }

    void validateRefusesBadTimes_data()
    {
        QTest::addColumn<QString>("fin");
        // Neither value is a complete time: one has a single-digit seconds field and the other
        // stops partway.
        QTest::newRow("one-digit seconds") << "00:00:5,000";
        QTest::newRow("half typed") << "00:00:1";
    }

    void validateRefusesBadTimes()
    {
        QFETCH(QString, fin);
        Wmodification *e = editor();
        show(1);
        type(e->MFvaleur, "Changed");
        type(e->MFfin, fin);
        e->PBadd->click();
        // A refused time beeps, turns the end field red and writes nothing. The editor stays in
        // Validate with the fields as typed.
        QCOMPARE(services->beeps, 1);
        QCOMPARE(e->MFfin->textColor(), QColor(255, 0, 0));
        QCOMPARE(TableauTest::rows(), threeSubtitles());
        QCOMPARE(buttons(), "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler());
        QVERIFY(!app->soustitresSontModifies());
    }

    // A press or a typed text only ever turns the playing flag on; an applied start or end
    // replaces it with the playing state of that moment.
    void playingFlag()
    {
        Wmodification *e = editor();
        e->CBsuivre->setChecked(false);
        show(0);
        app->hasBeenStarted();
        // Starting playback alone leaves the flag as show() left it.
        QVERIFY(!e->wasPlayingG);
        QTest::mousePress(e->MFvaleur->viewport(), Qt::LeftButton);
        // A press while playing turns the flag on.
        QVERIFY(e->wasPlayingG);
        app->hasBeenStopped();
        // With playback stopped, a press and a typed key still leave the flag on, since they only
        // turn it on.
        QTest::mousePress(e->MFfin->viewport(), Qt::LeftButton);
        QTest::keyClicks(e->MFvaleur, "!");
        QVERIFY(e->wasPlayingG);
        // An applied start replaces the flag with the present state, stopped, so it goes off.
        type(e->MFdebut, "00:00:11,000");
        QVERIFY(!e->wasPlayingG);
        app->hasBeenStarted();
        // An applied end while playing turns it on again.
        type(e->MFfin, "00:00:13,000");
        QVERIFY(e->wasPlayingG);
        // Playback is stopped so later tests begin with the player idle.
        app->hasBeenStopped();
    }

    void cancelOfAModification()
    {
        Wmodification *e = editor();
        // Row 3 is loaded and its text changed, then the change is cancelled. The table must keep
        // "Gamma".
        show(2);
        type(e->MFvaleur, "Changed");
        e->PBcancel->click();
        QCOMPARE(TableauTest::rows(), threeSubtitles());
        QCOMPARE(e->STnumero->text(), QString());
        QCOMPARE(e->MFvaleur->Texte(), QString());
        // No subtitle held: New, and no typing taken until New or a row is chosen.
        QCOMPARE(buttons(), L::Loc_Nouveau() + "|-|-");
        QVERIFY(e->MFvaleur->isReadOnly());
        QVERIFY(!app->soustitresSontModifies());
    }
};

// Registers the class with a factory, so the shared main creates, runs and deletes it in turn with
// the other registered classes.
QUILLET_TEST(TestCommandes)
#include "tst_commandes.moc"
