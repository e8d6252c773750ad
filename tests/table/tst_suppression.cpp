/*
 * Tests subtitle deletion in the table window, both by number through Wtableau::supprimer and
 * through the delete button acting on the selected row. Each data row of supprimer queues one
 * answer in FakeSystemServices and then checks several results: the confirmation question, any
 * messages shown, the texts left and their renumbering, the modified flag and what the
 * Wmodification editor shows. deletingTheShownSubtitle loads a fake movie so that the deleted row
 * is also the playing subtitle. It then checks that the palettes clear and that no row stays
 * selected. cleanup closes the table window after each run.
 */
#include "common/TestRegistry.h"
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "palettes/Wsoustitrecourant.h"
#include "platform/gui/FakeMovie.h"
#include "platform/gui/FakeSystemServices.h"
#include "table/TableauTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace TableauTest;
using L = Localizables;

class TestSuppression : public QObject
{
    Q_OBJECT

    static Rows three()
    {
        // Three one-second subtitles, at one, three and five seconds, so each row can be told
        // apart by its text.
        return numbered({{"One", "00:00:01,000", "00:00:02,000"},
                         {"Two", "00:00:03,000", "00:00:04,000"},
                         {"Three", "00:00:05,000", "00:00:06,000"}});
    }

    static QStringList texts()
    {
        QStringList out;
        // The second field of each row is the subtitle text, which is compared with the "after"
        // column.
        for (const QStringList &r : rows())
            out << r[1];
        return out;
    }

private slots:
    // Touches app() once before any test function runs.
    void initTestCase() { app(); }

    // `number` is the subtitle asked for; -1 pushes the delete button with row `selected`.
    void supprimer_data()
    {
        QTest::addColumn<Rows>("table");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("modified");

        // Expected when the asked number matches no row, such as 0 or 4 with three rows; the
        // question is still asked first.
        const QString error = L::Loc_ErreurSousTitreASupprimerInexistant();
        QTest::newRow("yes deletes and renumbers") << three() << 2 << -1 << 1 << "2" << QStringList()
                                                   << QStringList{"One", "Three"} << true;
        QTest::newRow("no changes nothing") << three() << 2 << -1 << 2 << "2" << QStringList()
                                            << QStringList{"One", "Two", "Three"} << false;
        QTest::newRow("number 0: asked, then reported")
            << three() << 0 << -1 << 1 << "0" << QStringList{error}
            << QStringList{"One", "Two", "Three"} << false;
        QTest::newRow("past the last: asked, then reported")
            << three() << 4 << -1 << 1 << "4" << QStringList{error}
            << QStringList{"One", "Two", "Three"} << false;
        QTest::newRow("the only subtitle") << numbered({{"Alone", "00:00:01,000", "00:00:02,000"}})
                                           << 1 << -1 << 1 << "1" << QStringList() << QStringList()
                                           << true;
        // selected is a zero-based list index, so index 2 is asked about as subtitle "3".
        QTest::newRow("button deletes the selected row by its number")
            << three() << -1 << 2 << 1 << "3" << QStringList() << QStringList{"One", "Two"} << true;
        // With no row selected, no question is asked (empty "asked") and only the message is
        // shown.
        QTest::newRow("button without a selection") << three() << -1 << -1 << 1 << QString()
                                                    << QStringList{L::Loc_PasDeSTSelectionne()}
                                                    << QStringList{"One", "Two", "Three"} << false;
    }

    void supprimer()
    {
        QFETCH(Rows, table);
        QFETCH(int, number);
        QFETCH(int, selected);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        QFETCH(bool, modified);

        FakeSystemServices services;
        // Only one answer is queued because each case asks at most one question; 1 confirms and 2
        // declines.
        services.questionAnswers = {answer};
        setRows(table);
        // Done before acting, so that the modified flag read at the end is false whenever nothing
        // was deleted.
        app()->soustitresenregistres();
        Wtableau *t = Wtableau::instance();
        Wmodification *editor = Wmodification::instance();
        editor->CBsuivre->setChecked(false);
        t->click(1); // the editor shows subtitle 2
        QCOMPARE(editor->STnumero->text(), QStringLiteral("2"));
        editor->stExiste();

        if (number >= 0) {
            t->supprimer(number);
        } else {
            t->LBst->setListIndex(selected);
            t->BBsupprimer_Action();
        }

        // An empty "asked" means no question is expected.
        if (asked.isEmpty()) {
            QCOMPARE(services.questions.size(), 0);
        } else {
            QCOMPARE(services.questions.size(), 1);
            const FakeSystemServices::Question q = services.questions.first();
            QCOMPARE(q.message, QStringLiteral("Do you really want to delete subtitle n°%1 ?").arg(asked));
            QCOMPARE(q.actionCaption, L::Loc_Oui());
            QCOMPARE(q.cancelCaption, L::Loc_Non());
        }
        QCOMPARE(services.messages, messages);
        QCOMPARE(texts(), after);
        QCOMPARE(app()->soustitresSontModifies(), modified);
        // After deleting subtitle 2 of three, the rows left must be numbered 1 and 2, with no gap.
        for (int i = 0; i < after.size(); ++i)
            QCOMPARE(t->LBst->Cell(i, 0), QString::number(i + 1));
        // A deletion empties the editor and leaves it without a subtitle; otherwise it keeps
        // subtitle 2.
        QCOMPARE(editor->STnumero->text(), modified ? QString() : QStringLiteral("2"));
        QCOMPARE(editor->MFvaleur->Texte(), modified ? QString() : QStringLiteral("Two"));
        // The editor's button label also shows whether it still holds an existing subtitle.
        QCOMPARE(editor->PBnew->text(), modified ? L::Loc_Nouveau() : L::Loc_Supprimer());
    }

    // The row the user clicked, playing under the movie's position, is deleted with the
    // table's button: no row stays selected, so the next press names none, and the subtitle
    // palettes no longer show its text.
    void deletingTheShownSubtitle()
    {
        FakeMovieBackend movies;
        MovieBackend::setInstance(&movies);
        // The movie is 60000 ms long, so all three subtitles fall within it.
        movies.addMovie(QStringLiteral("film.mov"), 60000);
        Wfilm::instance()->MP->setMovie(movies.open(QStringLiteral("film.mov"), nullptr));
        FakeSystemServices services;
        setRows(three());
        app()->SrtFileLoaded = true;
        Wtableau *t = Wtableau::instance();
        t->LBst->setListIndex(1); // as a click on the row: the player goes to its middle
        QCOMPARE(Wsoustitrecourant::instance()->STst->text(), QStringLiteral("Two"));

        // Confirms the single question that the next press asks.
        services.questionAnswers = {1};
        t->BBsupprimer_Action();
        QCOMPARE(texts(), (QStringList{"One", "Three"}));
        QCOMPARE(t->LBst->ListIndex(), -1);
        QCOMPARE(Wsoustitrecourant::instance()->STst->text(), QString());
        QCOMPARE(Wregrouper::instance()->STst->text(), QString());

        // Pressing again with nothing selected only shows a message, so the question count stays
        // at one.
        t->BBsupprimer_Action();
        QCOMPARE(services.questions.size(), 1);
        QCOMPARE(services.messages, QStringList{L::Loc_PasDeSTSelectionne()});
        QCOMPARE(texts(), (QStringList{"One", "Three"}));

        // The backend lives on this function's stack, so it is uninstalled before returning rather
        // than left behind for later tests.
        app()->SrtFileLoaded = false;
        Wfilm::instance()->close();
        MovieBackend::setInstance(nullptr);
    }

    void cleanup()
    {
        // Runs after every test function and data row, so that each one starts without a table
        // window left open.
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestSuppression)
#include "tst_suppression.moc"
