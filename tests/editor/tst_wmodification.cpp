/*
 * Tests the subtitle editor window through the shared editor fixture, driving its fields and
 * buttons the way the playback follower or a user would and reading the outcome back from the
 * widgets. load() fills the fields and then calls stExiste(), as the follower does. mode() folds
 * the buttons, the STn caption and the read-only flags into one string, so a single comparison
 * checks a whole mode. Several slots also check the remarks window: belowEditor gives its expected
 * top from the editor's geometry, and Globales holds the saved window places. The data slots list
 * expected geometries, times, colours and remarks row by row.
 */
#include "common/TestRegistry.h"
#include "editor/Cadenas.h"
#include "editor/EditorTest.h"
#include "editor/Wremarques2.h"
#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

using L = Localizables;
using EditorTest::editor;

namespace {
// The top of the remarks window under an editor whose client area ends at that height: its
// title bar clear of the editor's lower frame edge, so the editor covers none of it.
int belowEditor(int editorEnd) { return editorEnd + WindowPlaces::kFrameEdge + WindowPlaces::kTitleBar; }
} // namespace

// The editor window: layout, modes, time check, the time fields with the padlock, the
// remarks of the edited subtitle and the remarks window's place.
class TestWmodification : public QObject, EditorTest::Fixture
{
    Q_OBJECT

    static QColor colour(const MorphingField *field) { return field->textColor(); }

    // What the playback follower does when it shows a subtitle.
    static void load(const QString &numero, const QString &texte, const QString &debut, const QString &fin)
    {
        // stExiste() comes last, once the fields hold the subtitle; modes() shows that filling
        // fields by setTexte opens no modification, so the loaded mode is the delete mode.
        Wmodification *e = editor();
        e->STnumero->setText(numero);
        e->MFvaleur->setTexte(texte);
        e->MFdebut->setTexte(debut);
        e->MFfin->setTexte(fin);
        e->stExiste();
    }

    // The mode as the controls show it: PBnew, PBadd, PBcancel ("-" hidden), STn, and
    // "ro" / "rw" for the text, start and end fields.
    static QString mode()
    {
        Wmodification *e = editor();
        // isVisibleTo(window) tells whether the button would show once its window is shown, so
        // mode() reads the same on a hidden editor, as in creationState.
        auto shown = [](QPushButton *b) { return b->isVisibleTo(b->window()) ? b->text() : QStringLiteral("-"); };
        const bool ro = e->MFvaleur->isReadOnly();
        // If the three fields disagreed on read-only, a single "ro" or "rw" would hide it, so this
        // distinct string makes any mode comparison fail instead.
        if (e->MFdebut->isReadOnly() != ro || e->MFfin->isReadOnly() != ro)
            return QStringLiteral("mixed read-only flags");
        // Example: a loaded subtitle reads Loc_Supprimer() + "|-|-|N|rw": PBnew carries the delete
        // caption, Validate and Cancel are hidden, STn shows and the three fields take typing.
        return QStringList{shown(e->PBnew), shown(e->PBadd), shown(e->PBcancel),
                           e->STn->isVisibleTo(e) ? "N" : "-", ro ? "ro" : "rw"}
            .join('|');
    }

private slots:
    // Qt Test calls init() before each slot, so every slot starts from the state that
    // creationState checks; start() and stop() wrap the whole class once.
    void initTestCase() { start(); }
    void init() { reset(); }
    void cleanupTestCase() { stop(); }

    // Worked rows: narrowing from 631 to 586 takes 45 from the text field's width (358 to 313) and
    // shifts the end field and padlock left by 45, while the follow box stays put. Adding 40 to
    // the height grows the text field by 40 and moves the follow box and New down by 40. An asked
    // size below the minimum gives exactly the 586x108 row.
    void layout_data()
    {
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("valeur");
        QTest::addColumn<QRect>("fin");
        QTest::addColumn<QRect>("suivre");
        QTest::addColumn<QRect>("nouveau");
        QTest::addColumn<QRect>("cadenas");
        QTest::newRow("at creation") << QSize(631, 108) << QSize(631, 108) << QRect(10, 6, 358, 66)
                                     << QRect(452, 76, 98, 22) << QRect(10, 79, 96, 20)
                                     << QRect(192, 79, 176, 20) << QRect(556, 42, 22, 21);
        QTest::newRow("narrowest") << QSize(586, 108) << QSize(586, 108) << QRect(10, 6, 313, 66)
                                   << QRect(407, 76, 98, 22) << QRect(10, 79, 96, 20)
                                   << QRect(147, 79, 176, 20) << QRect(511, 42, 22, 21);
        QTest::newRow("40 taller") << QSize(631, 148) << QSize(631, 148) << QRect(10, 6, 358, 106)
                                   << QRect(452, 76, 98, 22) << QRect(10, 119, 96, 20)
                                   << QRect(192, 119, 176, 20) << QRect(556, 42, 22, 21);
        QTest::newRow("below the minimum") << QSize(400, 60) << QSize(586, 108) << QRect(10, 6, 313, 66)
                                           << QRect(407, 76, 98, 22) << QRect(10, 79, 96, 20)
                                           << QRect(147, 79, 176, 20) << QRect(511, 42, 22, 21);
    }

    void layout()
    {
        QFETCH(QSize, asked);
        Wmodification *e = editor();
        e->resize(asked);
        e->show(); // a hidden window lays out when it is shown
        // QTEST compares against the column of that name in the current data row.
        QTEST(e->size(), "size");
        QTEST(e->MFvaleur->geometry(), "valeur");
        QTEST(e->MFfin->geometry(), "fin");
        QTEST(e->CBsuivre->geometry(), "suivre");
        QTEST(e->PBnew->geometry(), "nouveau");
        QTEST(e->DureeLiee->geometry(), "cadenas");
    }

    void creationState()
    {
        Wmodification *e = editor();
        QVERIFY(!e->isVisible());
        QCOMPARE(e->windowTitle(), L::Loc_EditionDUnST());
        QCOMPARE(mode(), L::Loc_Nouveau() + "|-|-|-|ro");
        QVERIFY(e->CBsuivre->isChecked());
        QVERIFY(!e->DureeLiee->Ferme());
        QVERIFY(e->MFduree->isReadOnly());
        // The three flags are ORed, so one comparison proves all of them false.
        QCOMPARE(e->isModifying || e->wasFollowing || e->wasPlayingG, false);
        QCOMPARE(e->STnumero->text(), QString());
    }

    void modes()
    {
        const QString deleteMode = L::Loc_Supprimer() + "|-|-|N|rw";
        load("3", "Hello", "00:00:10,000", "00:00:12,500");
        QCOMPARE(mode(), deleteMode);
        // A typed change of the text opens a modification.
        editor()->MFvaleur->setPlainText("Hello!");
        // setPlainText counts as a typed change, unlike setTexte, which at the end of this slot
        // leaves the delete mode in place.
        const QString modifying = "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler() + "|N|rw";
        QCOMPARE(mode(), modifying);
        // The no-subtitle mode leaves the open buttons, only the hidden caption changes.
        editor()->stNExistePas();
        // The fields turn read-only with no subtitle, yet Validate and Cancel stay shown.
        QCOMPARE(mode(), "-|" + L::Loc_Valider() + "|" + L::Loc_Annuler() + "|-|ro");
        QCOMPARE(editor()->PBnew->text(), L::Loc_Nouveau());
        // The shown mode closes them.
        editor()->stExiste();
        QCOMPARE(mode(), deleteMode);
        // Code loading another subtitle changes no mode.
        editor()->MFvaleur->setTexte("Other");
        QCOMPARE(mode(), deleteMode);
    }

    // Each field is checked on its own format: white when readable, red when not. "order plays no
    // part" passes a start after its end, and "one-digit seconds" shows that both seconds digits
    // are required.
    void checkFTimes_data()
    {
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QColor>("debutColour");
        QTest::addColumn<QColor>("finColour");
        const QColor white(255, 255, 255), red(255, 0, 0);
        QTest::newRow("both valid") << "00:00:01,000" << "00:00:05,000" << true << white << white;
        QTest::newRow("one-digit seconds") << "00:00:01,000" << "00:00:5,000" << false << white << red;
        QTest::newRow("both empty") << "" << "" << false << red << red;
        QTest::newRow("order plays no part") << "00:01:00,000" << "00:00:59,999" << true << white << white;
        QTest::newRow("start unreadable") << "1:00" << "00:00:59,999" << false << red << white;
    }

    void checkFTimes()
    {
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        Wmodification *e = editor();
        e->MFdebut->setTexte(debut);
        e->MFfin->setTexte(fin);
        // checkFTimes() returns the overall validity and colours each field; both are read back
        // here.
        QTEST(e->checkFTimes(), "valid");
        QTEST(colour(e->MFdebut), "debutColour");
        QTEST(colour(e->MFfin), "finColour");
    }

    // Loading and emptying by code: the duration follows, and no start means no duration.
    void durationFollowsCode_data()
    {
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("duree");
        QTest::newRow("loaded") << "00:00:10,000" << "00:00:12,500" << "00:00:02,500";
        QTest::newRow("emptied") << "" << "" << "";
        // Emptying the start alone empties the duration, even though the end stays.
        QTest::newRow("start emptied, end kept") << "" << "00:00:12,500" << "";
        // 10,000 minus 12,000 gives -2 seconds; the expected text comes from FTime(-2.0).tag(), so
        // the test fixes no spelling for negative durations.
        QTest::newRow("reversed") << "00:00:12,000" << "00:00:10,000" << FTime(-2.0).tag();
    }

    void durationFollowsCode()
    {
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        Wmodification *e = editor();
        load("4", "text", "00:00:01,000", "00:00:09,000");
        e->MFdebut->setTexte(debut);
        e->MFfin->setTexte(fin);
        QTEST(e->MFduree->Texte(), "duree");
        QCOMPARE(mode(), L::Loc_Supprimer() + "|-|-|N|rw");
    }

    // A typed start or end with the padlock open or closed, from start 10,000, duration
    // 2,500, end 12,500.
    void cascade_data()
    {
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("duree");
        QTest::addColumn<QString>("fin");
        // Worked rows from 10,000 / 2,500 / 12,500: a closed padlock keeps the duration, so a
        // start of 12,000 pushes the end to 14,500 and an end of 20,000 pulls the start to 17,500.
        // An open padlock keeps the other time and recomputes the duration: 12,500 - 12,000 =
        // 0,500, or 20,000 - 10,000 = 10,000.
        QTest::newRow("closed, start") << true << "debut" << "00:00:12,000"
                                       << "00:00:12,000" << "00:00:02,500" << "00:00:14,500";
        QTest::newRow("open, start") << false << "debut" << "00:00:12,000"
                                     << "00:00:12,000" << "00:00:00,500" << "00:00:12,500";
        QTest::newRow("closed, end") << true << "fin" << "00:00:20,000"
                                     << "00:00:17,500" << "00:00:02,500" << "00:00:20,000";
        QTest::newRow("open, end") << false << "fin" << "00:00:20,000"
                                   << "00:00:10,000" << "00:00:10,000" << "00:00:20,000";
        QTest::newRow("open, end before start") << false << "fin" << "00:00:09,000"
                                                << "00:00:10,000" << FTime(-1.0).tag() << "00:00:09,000";
        // An unreadable typed time moves nothing: only the typed field changes, and the duration
        // and the other time stay as loaded.
        QTest::newRow("half a time code") << true << "debut" << "00:00:1"
                                          << "00:00:1" << "00:00:02,500" << "00:00:12,500";
        QTest::newRow("end one digit short") << false << "fin" << "00:00:12,50"
                                             << "00:00:10,000" << "00:00:02,500" << "00:00:12,50";
    }

    void cascade()
    {
        QFETCH(bool, ferme);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        Wmodification *e = editor();
        load("7", "text", "00:00:10,000", "00:00:12,500");
        e->DureeLiee->setFerme(ferme);
        MorphingField *target = field == "debut" ? e->MFdebut : e->MFfin;
        // Selecting all first makes keyClicks replace the field's text rather than insert into it.
        target->selectAll();
        QTest::keyClicks(target, typed);
        QTEST(e->MFdebut->Texte(), "debut");
        QTEST(e->MFduree->Texte(), "duree");
        QTEST(e->MFfin->Texte(), "fin");
        // The expected colour follows FTime::isValidText on the typed text: white when readable,
        // red when not.
        const bool applied = FTime::isValidText(typed);
        QCOMPARE(colour(target), applied ? QColor(255, 255, 255) : QColor(255, 0, 0));
        // A typed time of a table subtitle opens a modification, whole or not: a time half
        // typed is a change that Validate refuses, never one dropped in silence.
        QVERIFY(e->PBadd->isVisibleTo(e));
        QCOMPARE(e->PBadd->text(), L::Loc_Valider());
        QVERIFY(e->aDesChangementsEnCours());
    }

    // Without a subtitle, the times change but no modification opens.
    void cascadeWithoutSubtitle()
    {
        Wmodification *e = editor();
        e->MFdebut->setTexte("00:00:10,000");
        e->MFfin->setTexte("00:00:12,500");
        e->DureeLiee->setFerme(true);
        // The duration (2,500) is read back from MFduree, which setTexte computed as 12,500 -
        // 10,000; with the padlock closed, a start of 30 seconds gives an end of 32,500.
        e->modifyStartDate(FTime(30.0), FTime(e->MFduree->Texte()), FTime(e->MFfin->Texte()));
        QCOMPARE(e->MFfin->Texte(), QString("00:00:32,500"));
        // With nothing loaded, the window stays in the creation mode, with New shown and the
        // fields read-only.
        QCOMPARE(mode(), L::Loc_Nouveau() + "|-|-|-|ro");
    }

    void remarks_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QStringList>("remarques");
        const TableauTest::Rows rows = TableauTest::numbered({{"Some text here", "00:00:01,000", "00:00:03,000"},
                                                             {"Some text here", "00:00:04,000", "00:00:06,000"},
                                                             {"Some text here", "00:00:07,000", "00:00:09,000"},
                                                             {"Some text here", "00:00:10,000", "00:00:12,000"}});
        // remarks() calls this function again to put these four rows back before it checks a row.
        TableauTest::setRows(rows);
        QTest::newRow("three lines, first subtitle")
            << "1" << "A first line\nA second line\nA third line" << "00:00:01,000" << "00:00:03,000"
            << QStringList{L::Loc_TropDeLignes()};
        // Subtitle 5 at 11,000 to 13,000 runs into subtitle 4, which ends at 12,000, and "Ok" is
        // too short for a first line.
        QTest::newRow("overlaps subtitle 4")
            << "5" << "Ok" << "00:00:11,000" << "00:00:13,000"
            << QStringList{L::Loc_Chevauchement(), L::Loc_PasAssezDeCaracteresSurLaPremiereLigne()};
        // The same times as the row above, with a number that is not in the table, give no overlap
        // remark.
        QTest::newRow("added: no previous end")
            << "XXX" << "Ok" << "00:00:11,000" << "00:00:13,000"
            << QStringList{L::Loc_PasAssezDeCaracteresSurLaPremiereLigne()};
        QTest::newRow("nothing to say") << "2" << "Some text here" << "00:00:04,000" << "00:00:06,000"
                                        << QStringList{};
        // With the end empty there are no remarks at all, even for the three lines that give
        // Loc_TropDeLignes in the first row.
        QTest::newRow("end empty") << "1" << "A\nB\nC" << "00:00:01,000" << "" << QStringList{};
    }

    void remarks()
    {
        QFETCH(QString, numero);
        QFETCH(QString, texte);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QStringList, remarques);
        remarks_data(); // the table rows
        Wmodification *e = editor();
        // This geometry sets the expected remarks place: x 200 + 10 = 210, top belowEditor(408),
        // width 631 - 20 = 611, and height 14 per remark plus 10, so 38 for two remarks.
        e->setGeometry(200, 300, 631, 108);
        e->STnumero->setText(numero);
        e->MFdebut->setTexte(debut);
        e->MFfin->setTexte(fin);
        e->MFvaleur->setTexte(texte);
        // edited() refreshes the remarks from the fields as they now stand.
        e->edited();
        Wremarques2 *w = Wremarques2::instance();
        QCOMPARE(w->isVisible(), !remarques.isEmpty());
        if (remarques.isEmpty())
            return;
        QCOMPARE(w->remarques(), remarques);
        QCOMPARE(w->geometry(), QRect(210, belowEditor(300 + 108), 611, 14 * int(remarques.size()) + 10));
        for (int i = 0; i < w->LBremarques->count(); ++i) {
            // An overlap is the remark drawn in (200, 0, 0); every other remark is drawn in (200,
            // 160, 0).
            const QColor expected = remarques[i] == L::Loc_Chevauchement() ? QColor(200, 0, 0) : QColor(200, 160, 0);
            QCOMPARE(w->LBremarques->item(i)->foreground().color(), expected);
        }
        // Every remark fits in its row.
        const QFontMetrics metrics(w->LBremarques->font());
        // 14 is the row height used in the window height above, so the font must fit in it.
        QVERIFY(metrics.height() <= 14);
    }

    // Only the program sizes the remarks window: every size it gives is also the window's
    // minimum and maximum, so the user cannot drag the frame to another size.
    void remarksWindowSizedOnlyByTheProgram()
    {
        auto fixedAt = [](const QWidget *w, const QSize &size) {
            return w->size() == size && w->minimumSize() == size && w->maximumSize() == size;
        };
        Wremarques2 *w = Wremarques2::instance();
        // Before any remark, the instance is fixed at 481x307.
        QVERIFY(fixedAt(w, QSize(481, 307)));
        Wmodification *e = editor();
        e->setGeometry(200, 300, 631, 108);
        load("1", "A\nB\nC", "00:00:01,000", "00:00:03,000");
        e->MFvaleur->setPlainText("A\nB\nCD"); // the window is sized for its remarks
        QVERIFY(w->isVisible());
        // The height follows the remark count: 14 per remark plus 10.
        const int height = 14 * int(w->remarques().size()) + 10;
        QVERIFY2(fixedAt(w, QSize(611, height)), qPrintable(QString("%1x%2").arg(w->width()).arg(w->height())));
        e->resize(700, 130);
        e->Event_Resized(); // the editor keeps it under itself, as wide as it less 20
        // 700 wide gives 680, and the top follows the new client end: belowEditor(300 + 130).
        QVERIFY2(fixedAt(w, QSize(680, height)), qPrintable(QString("%1x%2").arg(w->width()).arg(w->height())));
        QCOMPARE(w->geometry().topLeft(), QPoint(210, belowEditor(300 + 130)));
        // The list fills the whole window, so it grows and shrinks with it.
        QCOMPARE(w->LBremarques->geometry(), w->rect());
    }

    void remarksFollowTheEdits()
    {
        Wmodification *e = editor();
        load("1", "A\nB\nC", "00:00:01,000", "00:00:03,000");
        e->MFvaleur->setPlainText("A\nB\nCD"); // a user change refreshes the remarks
        Wremarques2 *w = Wremarques2::instance();
        QVERIFY(w->isVisible());
        // Two lines that raise no remark hide the window.
        e->MFvaleur->setPlainText("A good line\nAnother one");
        QVERIFY(!w->isVisible());
        QVERIFY(!w->remarques().isEmpty()); // rows kept until the next showing
        // With constraints off, the same three lines that showed remarks above show none.
        Globales::Glo_ActiverContraintes = false;
        e->MFvaleur->setPlainText("A\nB\nC");
        QVERIFY(!w->isVisible());
    }

    void movedAndResized()
    {
        Wmodification *e = editor();
        e->setGeometry(100, 100, 631, 108);
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
        const int i = Globales::PlaceWmodification;

        Globales::Glo_ActiverContraintes = false;
        // Marking the size slots with -1 lets the next checks prove that a move writes no size.
        places[i + 2] = places[i + 3] = -1;
        e->windowHandle()->setPosition(150, 160); // as the window system reports a drag
        // The window system reports the move asynchronously, hence QTRY; the slots hold y at i and
        // x at i + 1.
        QTRY_COMPARE(places[i], 160);
        QCOMPARE(places[i + 1], 150);
        QCOMPARE(places[i + 3], -1); // a move writes the place only
        QCOMPARE(Wremarques2::existing(), nullptr); // neither created nor touched

        Globales::Glo_ActiverContraintes = true;
        e->windowHandle()->resize(700, 130);
        // A resize writes the width at i + 3 and the height at i + 2, and leaves the place at i as
        // it was.
        QTRY_COMPARE(places[i + 3], 700);
        QCOMPARE(places[i + 2], 130);
        QCOMPARE(places[i], 160);
        Wremarques2 *w = Wremarques2::existing();
        QVERIFY(w != nullptr);
        QVERIFY(!w->isVisible());
        // The remarks window is created by the resize but stays hidden: x is the editor's 150 +
        // 10, and the top is belowEditor(160 + 130).
        QCOMPARE(w->geometry().topLeft(), QPoint(160, belowEditor(160 + 130)));
        QCOMPARE(w->width(), 680);
        e->windowHandle()->setPosition(50, 40);
        // A move carries the remarks window along, to 50 + 10 and belowEditor(40 + 130), while the
        // saved width stays 700.
        QTRY_COMPARE(w->geometry().topLeft(), QPoint(60, belowEditor(40 + 130)));
        QCOMPARE(places[i + 3], 700);
    }
};

QUILLET_TEST(TestWmodification)
#include "tst_wmodification.moc"
