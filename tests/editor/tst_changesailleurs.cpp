#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "editor/Cadenas.h"
#include "editor/EditorTest.h"
#include "model/Localizables.h"
#include "operations/Wappend.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using L = Localizables;
using namespace EditorTest;

namespace {

enum Changement { Decalage, DecalageAffine, Remplacement, Concatenation, Tri };

Rows four()
{
    return numbered({{"Alpha", "00:00:10,000", "00:00:12,000"},
                     {"Beta", "00:00:20,000", "00:00:22,000"},
                     {"Gamma", "00:00:30,000", "00:00:32,000"},
                     {"Delta", "00:00:40,000", "00:00:42,000"}});
}

// Each change goes through the command the user's button calls.
void changer(int changement)
{
    App *app = App::instance();
    switch (changement) {
    case Decalage:
        app->decalerSousTitresConstante(+1, FTime(QStringLiteral("00:00:02,000")), 1, 4);
        break;
    case DecalageAffine: // subtitle 1 stays at 10 s, subtitle 4 goes to 70 s: times double, less 10 s
        app->decalerSousTitresLineaire(1, FTime(QStringLiteral("00:00:10,000")), 4,
                                       FTime(QStringLiteral("00:01:10,000")), 1, 4);
        break;
    case Remplacement: { // subtitle 1's text emptied: normalisation drops it
        Wtableau *t = Wtableau::instance();
        t->replace(QStringLiteral("Alpha"), QString(), t->search(QStringLiteral("Alpha"), true), true);
        break;
    }
    case Concatenation: {
        FakeSystemServices *services = dynamic_cast<FakeSystemServices *>(SystemServices::instance());
        services->openAnswers = {TestEnv::dataPath(QStringLiteral("ops_two.srt"))};
        Wappend *w = Wappend::instance();
        w->show();
        w->RBauDebut->click();
        w->EFblanc->setText(QStringLiteral("00:00:00,000"));
        w->PBappend->click();
        break;
    }
    case Tri: // subtitle 1 moves after subtitle 3
        app->decalerSousTitresConstante(+1, FTime(QStringLiteral("00:00:25,000")), 1, 1);
        break;
    }
}

} // namespace

// The editor holds its subtitle while shifts, replace, concatenation, sorting and deletion
// change the rows around it: it shows the subtitle as the table holds it, writes only what the
// user typed, and never writes over another subtitle.
class TestChangesAilleurs : public QObject, Fixture
{
    Q_OBJECT

    static QStringList shown()
    {
        Wmodification *e = editor();
        return {e->STnumero->text(), e->MFvaleur->Texte(), e->MFdebut->Texte(), e->MFfin->Texte()};
    }

    // Subtitle n°3, Gamma, loaded by a click on its row, the editor not following playback.
    static void loadGamma()
    {
        editor()->CBsuivre->setChecked(false);
        Wtableau::instance()->click(2);
        editor()->stExiste();
        QCOMPARE(shown(), four()[2]);
    }

private slots:
    void initTestCase() { start(); }
    void init() { reset(four()); }
    void cleanupTestCase() { stop(); }

    // `after`: the rows once changed; `row`: where Gamma then stands.
    void untouchedFieldsFollowTheTable_data()
    {
        QTest::addColumn<int>("changement");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<int>("row");
        QTest::newRow("shift")
            << int(Decalage)
            << numbered({{"Alpha", "00:00:12,000", "00:00:14,000"}, {"Beta", "00:00:22,000", "00:00:24,000"},
                         {"Gamma", "00:00:32,000", "00:00:34,000"}, {"Delta", "00:00:42,000", "00:00:44,000"}})
            << 2;
        QTest::newRow("affine shift")
            << int(DecalageAffine)
            << numbered({{"Alpha", "00:00:10,000", "00:00:14,000"}, {"Beta", "00:00:30,000", "00:00:34,000"},
                         {"Gamma", "00:00:50,000", "00:00:54,000"}, {"Delta", "00:01:10,000", "00:01:14,000"}})
            << 2;
        QTest::newRow("replace dropping subtitle 1")
            << int(Remplacement)
            << numbered({{"Beta", "00:00:20,000", "00:00:22,000"}, {"Gamma", "00:00:30,000", "00:00:32,000"},
                         {"Delta", "00:00:40,000", "00:00:42,000"}})
            << 1;
        QTest::newRow("concatenation inserted at start")
            << int(Concatenation)
            << numbered({{"First new", "00:00:30,000", "00:00:40,000"},
                         {"Second new\nline two", "00:00:50,000", "00:01:00,000"},
                         {"Alpha", "00:01:10,000", "00:01:12,000"}, {"Beta", "00:01:20,000", "00:01:22,000"},
                         {"Gamma", "00:01:30,000", "00:01:32,000"}, {"Delta", "00:01:40,000", "00:01:42,000"}})
            << 4;
        QTest::newRow("sorted after another subtitle moved")
            << int(Tri)
            << numbered({{"Beta", "00:00:20,000", "00:00:22,000"}, {"Gamma", "00:00:30,000", "00:00:32,000"},
                         {"Alpha", "00:00:35,000", "00:00:37,000"}, {"Delta", "00:00:40,000", "00:00:42,000"}})
            << 1;
    }

    void untouchedFieldsFollowTheTable()
    {
        QFETCH(int, changement);
        QFETCH(Rows, after);
        QFETCH(int, row);
        loadGamma();
        changer(changement);
        QCOMPARE(TableauTest::rows(), after);
        QCOMPARE(shown(), after[row]);
        QCOMPARE(editor()->MFduree->Texte(),
                 FTime(FTime(after[row][3]).toutEnSecondes() - FTime(after[row][2]).toutEnSecondes()).tag());

        // Delete acts on that subtitle, under its present number.
        services->questionAnswers = {1};
        editor()->PBnew->click();
        QCOMPARE(services->questions.size(), 1);
        QCOMPARE(services->questions.first().message,
                 QStringLiteral("Do you really want to delete subtitle n°%1 ?").arg(row + 1));
        after.removeAt(row);
        for (qsizetype i = 0; i < after.size(); ++i)
            after[i][0] = QString::number(i + 1);
        QCOMPARE(TableauTest::rows(), after);
    }

    void validateWritesTheTypedTextOverTheNewTimes_data() { untouchedFieldsFollowTheTable_data(); }

    void validateWritesTheTypedTextOverTheNewTimes()
    {
        QFETCH(int, changement);
        QFETCH(Rows, after);
        QFETCH(int, row);
        loadGamma();
        type(editor()->MFvaleur, "Gamma typed");
        QCOMPARE(editor()->PBadd->text(), L::Loc_Valider());
        changer(changement);
        QCOMPARE(shown(), (QStringList{after[row][0], "Gamma typed", after[row][2], after[row][3]}));

        editor()->PBadd->click();
        QCOMPARE(services->beeps, 0);
        after[row][1] = "Gamma typed";
        QCOMPARE(TableauTest::rows(), after);
        QCOMPARE(editor()->STnumero->text(), after[row][0]);
    }

    // A typed start is written; the end the user left alone keeps the shift made meanwhile.
    void anUntouchedTimeNeverWritesAnOldValueBack()
    {
        loadGamma();
        editor()->DureeLiee->setFerme(false);
        type(editor()->MFdebut, "00:00:31,000");
        changer(Decalage);
        QCOMPARE(shown(), (QStringList{"3", "Gamma", "00:00:31,000", "00:00:34,000"}));
        QCOMPARE(editor()->MFduree->Texte(), QString("00:00:03,000"));
        editor()->PBadd->click();
        QCOMPARE(TableauTest::rows()[2], (QStringList{"3", "Gamma", "00:00:31,000", "00:00:34,000"}));
        QCOMPARE(TableauTest::rows()[1], (QStringList{"2", "Beta", "00:00:22,000", "00:00:24,000"}));
    }

    // Subtitle 1 dropped by a replace while the editor holds it: Validate and Delete beep and
    // change nothing; the fields stay for the user.
    void aSubtitleGoneIsNeitherWrittenNorDeleted_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("Validate of a typed text") << true;
        QTest::newRow("Delete") << false;
    }

    void aSubtitleGoneIsNeitherWrittenNorDeleted()
    {
        QFETCH(bool, typed);
        editor()->CBsuivre->setChecked(false);
        Wtableau::instance()->click(0);
        editor()->stExiste();
        if (typed)
            type(editor()->MFvaleur, "Alpha typed");
        changer(Remplacement);
        const Rows after = TableauTest::rows();
        QCOMPARE(after.size(), 3);
        // The text left alone followed the replace that emptied it, up to the subtitle's end.
        QCOMPARE(shown(), (QStringList{"1", typed ? "Alpha typed" : "", "00:00:10,000", "00:00:12,000"}));

        (typed ? editor()->PBadd : editor()->PBnew)->click();
        QCOMPARE(services->beeps, 1);
        QCOMPARE(services->questions.size(), 0);
        QCOMPARE(TableauTest::rows(), after);
        QCOMPARE(editor()->MFvaleur->Texte(), typed ? QString("Alpha typed") : QString());
        QCOMPARE(editor()->MFdebut->Texte(), QString("00:00:10,000"));
    }

    // The table's Delete of another subtitle keeps the text typed in the editor: a Validate
    // that follows writes it into its own subtitle, under its new number, over no neighbour.
    // The Delete of the edited subtitle itself ends the modification: nothing is left to write.
    void tableDeleteDuringAModification_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<Rows>("after");
        QTest::newRow("another subtitle")
            << 1
            << numbered({{"Beta", "00:00:20,000", "00:00:22,000"}, {"Gamma typed", "00:00:30,000", "00:00:32,000"},
                         {"Delta", "00:00:40,000", "00:00:42,000"}});
        QTest::newRow("the edited subtitle")
            << 3
            << numbered({{"Alpha", "00:00:10,000", "00:00:12,000"}, {"Beta", "00:00:20,000", "00:00:22,000"},
                         {"Delta", "00:00:40,000", "00:00:42,000"}});
    }
    void tableDeleteDuringAModification()
    {
        QFETCH(int, deleted);
        QFETCH(Rows, after);
        loadGamma();
        type(editor()->MFvaleur, "Gamma typed");
        services->questionAnswers = {1};
        Wtableau::instance()->supprimer(deleted);
        QCOMPARE(TableauTest::rows().size(), 3);
        const bool kept = deleted != 3;
        QCOMPARE(editor()->MFvaleur->Texte(), kept ? QString("Gamma typed") : QString());
        QCOMPARE(editor()->PBadd->isVisibleTo(editor()), kept);
        if (kept)
            editor()->PBadd->click();
        QCOMPARE(services->beeps, 0);
        QCOMPARE(TableauTest::rows(), after);
    }
};

QUILLET_TEST(TestChangesAilleurs)
#include "tst_changesailleurs.moc"
