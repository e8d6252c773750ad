/*
 * Tests the search and replace window against subtitle rows loaded through a Fixture. Changing the
 * search text or the case option rebuilds the results model, where each hit is one row holding a
 * subtitle number, an excerpt and a tick box, and the label above it shows the number of hits.
 * Ticking hits enables Replace selected; clicking it asks a question through the fake system
 * services, and only answer 1 rewrites the rows and marks the document as modified. Other tests
 * check that the results follow later changes to the table and the opening of a subtitle file, and
 * that clicking a hit selects its subtitle in the table window.
 */
#include "common/TestRegistry.h"
#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"
#include "operations/ResultatsRecherche.h"
#include "operations/Wsearchreplace.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTableView>
#include <QtTest>

using namespace OperationsTest;

namespace {
using Hits = QList<QStringList>; // {number, excerpt} per result row

Hits shown()
{
    // The results are read from the model rather than from the view, so the window does not need
    // to be shown.
    const ResultatsRecherche *r = Wsearchreplace::instance()->resultats();
    Hits out;
    for (int i = 0; i < r->rowCount(); ++i)
        out.append({r->cellule(i, ResultatsRecherche::Numero), r->cellule(i, ResultatsRecherche::Extrait)});
    return out;
}

QString count(int n)
{
    // Builds the text the hit-count label is expected to show, for example "3 " followed by the
    // localised word.
    return QString::number(n) + QLatin1Char(' ') + Localizables::Loc_OccurencesFound();
}

Rows texts(const QStringList &list)
{
    // Row i gets times 2i+1 s to 2i+1,5 s, so row 0 runs from 00:00:01,000 to 00:00:01,500 and row
    // 1 from 00:00:03,000 to 00:00:03,500.
    QList<QStringList> cells;
    for (int i = 0; i < list.size(); ++i) {
        const QString t = QStringLiteral("00:00:%1,000").arg(2 * i + 1, 2, 10, QLatin1Char('0'));
        cells.append({list[i], t, QStringLiteral("00:00:%1,500").arg(2 * i + 1, 2, 10, QLatin1Char('0'))});
    }
    return numbered(cells);
}

void search(const QString &text, bool caseSensitive = false)
{
    Wsearchreplace *w = Wsearchreplace::instance();
    // Both controls rebuild the results; the text is set last so that the final rebuild sees both
    // the text and the case setting.
    w->CBtenircomptecasse->setChecked(caseSensitive);
    w->EFrechercher->setText(text);
}

QPoint cellCentre(int row, int column)
{
    QTableView *v = Wsearchreplace::instance()->LBresultat;
    // The centre of the cell's rectangle in viewport coordinates, the frame mouseClick expects
    // when it is given the viewport.
    return v->visualRect(v->model()->index(row, column)).center();
}
} // namespace

class TestWsearchreplace : public QObject
{
    Q_OBJECT
private slots:
    void results_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<Hits>("hits");

        const QString alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
        // An excerpt holds up to 15 characters on each side of the hit, with periods where the
        // text goes on. For "t" at index 19 of this string, that means indices 4 to 18 before it
        // and 20 to 34 after it, with periods at both ends.
        QTest::newRow("15 characters either side, periods both ends")
            << QStringList{alphabet} << "t" << true << Hits{{"1", "...efghijklmnopqrstuvwxyz012345678..."}};
        QTest::newRow("hit at the first character of 20")
            << QStringList{"xbcdefghijklmnopqrst"} << "x" << true << Hits{{"1", "xbcdefghijklmnopqrst..."}};
        QTest::newRow("hit at character 16: leading periods, body from the start")
            << QStringList{"abcdefghijklmnoXq"} << "X" << true << Hits{{"1", "...abcdefghijklmnoXq"}};
        QTest::newRow("exactly 15 characters after: no trailing periods")
            << QStringList{"X123456789abcde"} << "X" << true << Hits{{"1", "X123456789abcde"}};
        QTest::newRow("line end shown as a space")
            << QStringList{"first\nsecond"} << "sec" << true << Hits{{"1", "first second"}};
        // Hits may overlap: "aa" is found at positions 0 and 1 of "aaa", and each hit gets its own
        // result row.
        QTest::newRow("overlapping hits, one row each")
            << QStringList{"aaa"} << "aa" << true << Hits{{"1", "aaa"}, {"1", "aaa"}};
        QTest::newRow("rows in table order, numbers from 1")
            << QStringList{"none", "one x", "x and x"} << "x" << true
            << Hits{{"2", "one x"}, {"3", "x and x"}, {"3", "x and x"}};
        QTest::newRow("ignoring case with accented letters")
            << QStringList{QString::fromUtf8("Un été à Paris, l'ÉTÉ dernier et cet été-là encore")}
            << QString::fromUtf8("été") << false
            << Hits{{"1", QString::fromUtf8("Un été à Paris, l'ÉTÉ dernier et ...")},
                    {"1", QString::fromUtf8("...été à Paris, l'ÉTÉ dernier et cet...")},
                    {"1", QString::fromUtf8("...dernier et cet été-là encore")}};
        QTest::newRow("respecting case") << QStringList{"Paris paris PARIS"} << "Paris" << true
                                         << Hits{{"1", "Paris paris PARIS"}};
        // Each emoji is a surrogate pair but counts as one character, so exactly 15 of the 16
        // emoji before the X are kept.
        QTest::newRow("characters beyond the BMP count as one")
            << QStringList{QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀Xabcdefghijklmnop")} << "X" << true
            << Hits{{"1", QString::fromUtf8("...😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀Xabcdefghijklmno...")}};
        QTest::newRow("no hit") << QStringList{"abc"} << "z" << true << Hits();
        QTest::newRow("empty search text lists nothing") << QStringList{"abc"} << "" << false << Hits();
    }
    void results()
    {
        QFETCH(QStringList, table);
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(Hits, hits);
        Fixture f;
        f.start(texts(table));
        // Searching for another text first makes the real search a change, even when its text is
        // empty, so the results are rebuilt from it.
        search(QStringLiteral("something else"));
        search(text, caseSensitive);
        QCOMPARE(shown(), hits);
        Wsearchreplace *w = Wsearchreplace::instance();
        QCOMPARE(w->SToccurencesfound->text(), count(int(hits.size())));
        // A rebuilt list has no ticks, so Replace selected is disabled.
        QVERIFY(!w->PBreplaceselected->isEnabled());
    }

    void followsEveryChangeOfTheSubtitles()
    {
        Fixture f;
        f.start(texts({"one x"}));
        search("x");
        QCOMPARE(shown().size(), 1);
        // The window is hidden, and the results must still follow a change to the table.
        Wsearchreplace::instance()->hide();
        setRows(texts({"x", "x x"}));
        // This notification is what the results react to after setRows.
        App::instance()->soustitresmodifies();
        QCOMPARE(shown(), (Hits{{"1", "x"}, {"2", "x x"}, {"2", "x x"}}));
        QCOMPARE(Wsearchreplace::instance()->SToccurencesfound->text(), count(3));
    }

    // Opening a subtitle file replaces the rows: the hits, their count and their excerpts are
    // those of the new rows, never cut from the rows that were replaced.
    void followsOpeningASubtitleFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Hits>("hits");
        QTest::newRow("hits in other rows")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nnothing here\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\na fox and an ox\n\n")
            << Hits{{"2", "a fox and an ox"}, {"2", "a fox and an ox"}};
        QTest::newRow("no hit in the new rows")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nnothing here\n\n") << Hits();
        QTest::newRow("an empty file") << QByteArray() << Hits();
    }
    void followsOpeningASubtitleFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(Hits, hits);
        Fixture f;
        // The global setting is cleared before start so that openSrtFile can open the file without
        // any question being asked first.
        Globales::Glo_AskEncodingAtEachLaunch = false;
        f.start(texts({"one x", "two", "x three x"}));
        search("x");
        QCOMPARE(shown().size(), 3);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("other.srt"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The bytes are written verbatim; the empty-file case writes nothing and still opens.
        QCOMPARE(out.write(file), file.size());
        out.close();

        // The guard resets SrtFileLoaded even if a comparison ends the test early, so later tests
        // do not see a loaded file.
        const auto unload = qScopeGuard([] { App::instance()->SrtFileLoaded = false; });
        App::instance()->openSrtFile(path);
        QCOMPARE(shown(), hits);
        QCOMPARE(Wsearchreplace::instance()->SToccurencesfound->text(), count(int(hits.size())));
    }

    void clickingAHitGoesToItsSubtitle_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("number") << int(ResultatsRecherche::Numero);
        QTest::newRow("excerpt") << int(ResultatsRecherche::Extrait);
        QTest::newRow("tick box") << int(ResultatsRecherche::Coche);
    }
    void clickingAHitGoesToItsSubtitle()
    {
        QFETCH(int, column);
        Fixture f;
        f.start(texts({"a", "b x", "c", "d x"}));
        Wsearchreplace *w = Wsearchreplace::instance();
        w->show();
        // The click needs the laid-out, exposed view; before that, visualRect would not give the
        // cell's real position.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        search("x");
        // No subtitle is selected before the click.
        QCOMPARE(Wtableau::instance()->LBst->ListIndex(), -1);
        // Result row 1 is the hit in "d x", the fourth subtitle, which is why index 3 is expected.
        QPoint at = cellCentre(1, column);
        // For the tick-box column the click must land on the check indicator itself, whose
        // rectangle is asked of the view's style.
        if (column == ResultatsRecherche::Coche) {
            QStyleOptionViewItem option;
            option.rect = w->LBresultat->visualRect(w->resultats()->index(1, column));
            option.features = QStyleOptionViewItem::HasCheckIndicator;
            at = w->LBresultat->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option,
                                                        w->LBresultat).center();
        }
        QTest::mouseClick(w->LBresultat->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Wtableau::instance()->LBst->ListIndex(), 3);
        // Only a click on the tick box ticks the hit, and only then is Replace selected enabled; a
        // click in any other column just selects the subtitle.
        QCOMPARE(w->resultats()->estCoche(1), column == ResultatsRecherche::Coche);
        QCOMPARE(w->PBreplaceselected->isEnabled(), column == ResultatsRecherche::Coche);
    }

    void ticks()
    {
        Fixture f;
        f.start(texts({"x x x"}));
        Wsearchreplace *w = Wsearchreplace::instance();
        // Ticking all in an empty list leaves the button disabled.
        w->BBtout->click(); // empty list
        QVERIFY(!w->PBreplaceselected->isEnabled());
        search("x");
        // Ticking a single hit enables the button, and unticking it disables the button again.
        w->resultats()->setData(w->resultats()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(w->PBreplaceselected->isEnabled());
        w->resultats()->setData(w->resultats()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);
        QVERIFY(!w->PBreplaceselected->isEnabled());
        w->BBtout->click();
        QCOMPARE(w->resultats()->nombreCoches(), 3);
        QVERIFY(w->PBreplaceselected->isEnabled());
        // Changing the replacement text leaves the results and their ticks as they are.
        w->EFremplacer->setText("y"); // rebuilds nothing
        QCOMPARE(w->resultats()->nombreCoches(), 3);
        // Toggling the case option rebuilds the list, which drops every tick.
        w->CBtenircomptecasse->click(); // rebuilds, no tick
        QCOMPARE(w->resultats()->nombreCoches(), 0);
        QVERIFY(!w->PBreplaceselected->isEnabled());
        w->BBtout->click();
        // Ticking all and then none leaves zero ticks.
        w->BBrien->click();
        QCOMPARE(w->resultats()->nombreCoches(), 0);
        QVERIFY(!w->PBreplaceselected->isEnabled());
        w->BBtout->click();
        w->EFrechercher->setText("x "); // rebuilds, no tick
        QCOMPARE(w->resultats()->nombreCoches(), 0);
    }

    void replace_data()
    {
        QTest::addColumn<QStringList>("table");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<QString>("replacement");
        // The indices are result rows in hit order; answer 1 confirms the question and answer 2
        // cancels it.
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("after");

        // The hits are "x one" at position 0 and "two x x" at positions 4 and 6; ticking rows 0
        // and 2 replaces the first and the last.
        QTest::newRow("two of three")
            << QStringList{"x one", "two x x"} << "x" << true << "Y" << QList<int>{0, 2} << 1
            << QStringList{"Y one", "two x Y"};
        QTest::newRow("cancelled: nothing changes")
            << QStringList{"x one", "two x x"} << "x" << true << "Y" << QList<int>{0, 2} << 2
            << QStringList{"x one", "two x x"};
        // The hits are at 0, 6 and 12; once the hit at 6 grows by three characters, the one at 12
        // must still be found, now at 15.
        QTest::newRow("longer replacements in one subtitle")
            << QStringList{"abc x abc x abc"} << "abc" << true << "abcabc" << QList<int>{1, 2} << 1
            << QStringList{"abc x abcabc x abcabc"};
        QTest::newRow("shorter replacements in one subtitle")
            << QStringList{"abc x abc x abc"} << "abc" << true << "z" << QList<int>{0, 2} << 1
            << QStringList{"z x abc x z"};
        // After "aaa" becomes "ba", the second hit, at position 1, no longer reads "aa", so it is
        // left alone.
        QTest::newRow("overlapping ticks: the second no longer stands")
            << QStringList{"aaa"} << "aa" << true << "b" << QList<int>{0, 1} << 1 << QStringList{"ba"};
        QTest::newRow("second of overlapping hits alone")
            << QStringList{"aaa"} << "aa" << true << "b" << QList<int>{1} << 1 << QStringList{"ab"};
        QTest::newRow("ignoring case with accented letters")
            << QStringList{QString::fromUtf8("Été à Paris, l'ÉTÉ dernier")} << QString::fromUtf8("été") << false
            << "hiver" << QList<int>{1} << 1 << QStringList{QString::fromUtf8("Été à Paris, l'hiver dernier")};
        // An empty replacement that empties a subtitle's text removes that row from the table.
        QTest::newRow("a text replaced by nothing is removed")
            << QStringList{"gone", "kept"} << "gone" << true << "" << QList<int>{0} << 1 << QStringList{"kept"};
    }
    void replace()
    {
        QFETCH(QStringList, table);
        QFETCH(QString, text);
        QFETCH(bool, caseSensitive);
        QFETCH(QString, replacement);
        QFETCH(QList<int>, ticked);
        QFETCH(int, answer);
        QFETCH(QStringList, after);
        Fixture f;
        f.start(texts(table));
        Wsearchreplace *w = Wsearchreplace::instance();
        search(text, caseSensitive);
        w->EFremplacer->setText(replacement);
        for (int row : ticked)
            w->resultats()->setData(w->resultats()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        // The answer is queued before the click so that the fake services can reply to the
        // confirmation question.
        f.services->questionAnswers = {answer};
        w->PBreplaceselected->click();

        QCOMPARE(f.services->questions.size(), 1);
        const FakeSystemServices::Question &q = f.services->questions.first();
        // The count, the search text and the replacement are substituted into the localised
        // question in that order.
        QCOMPARE(q.message, Fonctions::ReplaceInOrder(Localizables::Loc_ConfirmationRemplacer(),
                                                      {QString::number(ticked.size()), text, replacement}));
        QCOMPARE(q.actionCaption, Localizables::Loc_Remplacer());
        QCOMPARE(q.cancelCaption, Localizables::Loc_Annuler());
        QStringList now;
        for (const QStringList &r : rows())
            now.append(r.at(1));
        QCOMPARE(now, after);
        QCOMPARE(f.modified(), answer == 1);
        // After a confirmed replace the list is rebuilt with no ticks; after a cancel the ticks
        // stay and the button stays enabled.
        QCOMPARE(w->resultats()->nombreCoches(), answer == 1 ? 0 : int(ticked.size()));
        QCOMPARE(w->PBreplaceselected->isEnabled(), answer != 1);
        if (answer == 1)
            QCOMPARE(w->resultats()->rowCount(), int(Wtableau::instance()->search(text, caseSensitive).size()));
    }

    void placeholderInTheSearchText()
    {
        Fixture f;
        // The search text has the same form as a placeholder in the question text, and the
        // expected message shows what in-order substitution makes of it.
        f.start(texts({"a<2>b"}));
        Wsearchreplace *w = Wsearchreplace::instance();
        search("<2>");
        w->EFremplacer->setText("R");
        w->BBtout->click();
        // Answer 2 cancels, so only the question's text is checked here.
        f.services->questionAnswers = {2};
        w->PBreplaceselected->click();
        QCOMPARE(f.services->questions.first().message,
                 QStringLiteral("Do you really want to replace  1 occurences of \"R\" by \"R\" ?"));
    }
};

QUILLET_TEST(TestWsearchreplace)
#include "tst_wsearchreplace.moc"
