/*
 * Checks search and replace on subtitle texts. search returns hits as row and 1-based position,
 * counted in characters so that an accent or a surrogate pair is one. Fixed cases check the hits
 * and the texts left by replace, including a subtitle removed once its text is empty. Other cases
 * compare replace with plainReplace, a reference that applies the hits one at a time, fed with
 * hits that are chosen, repeated, out of order, stale or outside the table.
 */
#include "common/TestRegistry.h"
#include "platform/Text.h"
#include "platform/gui/FakeSystemServices.h"
#include "table/TableauTest.h"

#include <QtTest>

using namespace TableauTest;
using Hits = Wtableau::Occurrences;

class TestRecherche : public QObject
{
    Q_OBJECT

    static Rows table(const QStringList &texts)
    {
        QList<QStringList> cells;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            // Row i runs from 2i+1 to 2i+2 s, so rows never overlap and times never disturb the
            // texts.
            const QString s = QStringLiteral("00:00:%1,000").arg(2 * i + 1, 2, 10, QLatin1Char('0'));
            const QString e = QStringLiteral("00:00:%1,000").arg(2 * i + 2, 2, 10, QLatin1Char('0'));
            cells.append({texts[i], s, e});
        }
        return numbered(cells);
    }

    // Each hit replaced where it stands in the row's text as changed by the hits before it,
    // a row's consecutive hits moved by the length its replacements added.
    static QStringList plainReplace(QStringList texts, const QString &needle, const QString &replacement,
                                    const Hits &hits, bool exactCase)
    {
        // plainReplace keeps the row of the current run of hits, its text so far, the length added
        // by its replacements, and free, the first position a new hit may start at.
        const Qt::CaseSensitivity cs = exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const QStringList before = texts;
        QStringList done = texts; // written when a row's run of hits ends
        int32_t row = -1;
        QString cell;
        qsizetype added = 0, free = 1;
        auto flush = [&] {
            if (row >= 0)
                done[row] = cell;
        };
        for (const Wtableau::Occurrence &hit : hits) {
            // Hits outside the table or before position 1 are skipped without ending the current
            // row's run.
            if (hit[0] < 0 || hit[0] >= texts.size() || hit[1] < 1)
                continue;
            // A new row restarts from its text before any replacement, so a row revisited after
            // another row's hit keeps only its last run's replacements.
            if (hit[0] != row) {
                flush();
                row = hit[0];
                cell = before[row];
                added = 0;
                free = 1;
            }
            // "abc x abc", abc → z: the first hit at 1 makes "z x abc" and added −2, so the hit at
            // 7 is looked for from 5.
            const qsizetype position = hit[1] + added;
            // A hit starting inside text already replaced is skipped: in "aaaa", aa → b, the hit
            // at 2 falls in the first b, and the hit at 3 gives "bb".
            if (position < free)
                continue;
            // The search runs from the hit's position, so a stale hit replaces the next occurrence
            // after it; the Text helpers turn character positions into UTF-16 indexes and back.
            const qsizetype index = cell.indexOf(needle, Text::indexFromPosition(cell, position), cs);
            if (index < 0)
                continue;
            cell.replace(index, needle.size(), replacement);
            free = Text::positionFromIndex(cell, index + replacement.size());
            // Added is counted in characters, like positions: é😀 replacing 😀a adds 0, though the
            // code unit counts differ.
            added += Text::length(replacement) - Text::length(needle);
        }
        flush();
        return done;
    }

private slots:
    void initTestCase() { app(); }

    void search_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("exactCase");
        QTest::addColumn<Hits>("hits");

        // Every start position is a hit, so hits may overlap.
        QTest::newRow("overlapping hits") << QStringList{"aaaa"} << "aa" << true
                                          << Hits{{0, 1}, {0, 2}, {0, 3}};
        QTest::newRow("ignoring case") << QStringList{"paris", "PARIS", "Paris"} << "Paris" << false
                                       << Hits{{0, 1}, {1, 1}, {2, 1}};
        QTest::newRow("exact case") << QStringList{"paris", "PARIS", "Paris"} << "Paris" << true
                                    << Hits{{2, 1}};
        // "Paris" starts at character 7 in both texts, whatever the accents or the case.
        QTest::newRow("accents count as one character, either case rule")
            << QStringList{"été à Paris", "ÉTÉ À PARIS"} << "paris" << false << Hits{{0, 7}, {1, 7}};
        QTest::newRow("accented needle ignoring case") << QStringList{"Un été, l'ÉTÉ"} << "été" << false
                                                       << Hits{{0, 4}, {0, 11}};
        QTest::newRow("exact case positions are characters too")
            << QStringList{"été à Paris"} << "Paris" << true << Hits{{0, 7}};
        // Positions count each emoji once: 😀=1, a=3, 😀=5, a=7.
        QTest::newRow("beyond the basic plane") << QStringList{"😀 a 😀 a"} << "a" << true
                                                << Hits{{0, 3}, {0, 7}};
        // The line end is one character: "bon\n" puts "jour" at position 5.
        QTest::newRow("across and after a line end") << QStringList{"bon\njour", "x", "jour\njour"}
                                                     << "jour" << true
                                                     << Hits{{0, 5}, {2, 1}, {2, 6}};
        QTest::newRow("rows in order, then positions") << QStringList{"b a a", "a"} << "a" << true
                                                       << Hits{{0, 3}, {0, 5}, {1, 1}};
        // An empty needle finds nothing rather than a hit at every position.
        QTest::newRow("empty needle finds nothing") << QStringList{"abc"} << "" << false << Hits();
        QTest::newRow("not found") << QStringList{"abc"} << "z" << false << Hits();
    }

    void search()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, needle);
        QFETCH(bool, exactCase);
        QFETCH(Hits, hits);
        setRows(table(texts));
        QCOMPARE(Wtableau::instance()->search(needle, exactCase), hits);
        // A search leaves the table unchanged.
        QCOMPARE(rows(), table(texts)); // nothing changed
    }

    // The hits given to replace are those of a search, some left out by `keep`
    // (indices into the search's list).
    void replace_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("exactCase");
        QTest::addColumn<QList<int>>("keep");
        QTest::addColumn<QStringList>("after");

        QTest::newRow("shorter replacement, both hits") << QStringList{"abc x abc"} << "abc" << "z"
                                                        << true << QList<int>{0, 1}
                                                        << QStringList{"z x z"};
        QTest::newRow("longer replacement, both hits") << QStringList{"abc x abc"} << "abc" << "abcabc"
                                                       << true << QList<int>{0, 1}
                                                       << QStringList{"abcabc x abcabc"};
        QTest::newRow("only the chosen occurrences")
            << QStringList{"ab ab ab ab"} << "ab" << "XYZW" << true << QList<int>{1, 3}
            << QStringList{"ab XYZW ab XYZW"};
        // The search finds Été at 1, été at 6 and ÉTÉ at 10; only the first and third are
        // replaced.
        QTest::newRow("non-ASCII, ignoring case, lengths change")
            << QStringList{"Été, été\nÉTÉ"} << "été" << "hiver" << false << QList<int>{0, 2}
            << QStringList{"hiver, été\nhiver"};
        // All three overlapping hits are given, yet only two whole occurrences are replaced.
        QTest::newRow("overlapping hits: only whole occurrences") << QStringList{"aaaa"} << "aa" << "b"
                                                                  << true << QList<int>{0, 1, 2}
                                                                  << QStringList{"bb"};
        // The search gives (0,1), (0,3), (1,1); the second and third are kept.
        QTest::newRow("several rows") << QStringList{"a-a", "a"} << "a" << "ü" << true
                                      << QList<int>{1, 2} << QStringList{"a-ü", "ü"};
        // The emptied row is removed, leaving one row.
        QTest::newRow("emptied text removes the subtitle")
            << QStringList{"gone", "stays"} << "gone" << "" << true << QList<int>{0}
            << QStringList{"stays"};
        QTest::newRow("no hit changes nothing") << QStringList{"abc"} << "abc" << "z" << true
                                                << QList<int>() << QStringList{"abc"};
    }

    void replace()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, needle);
        QFETCH(QString, replacement);
        QFETCH(bool, exactCase);
        QFETCH(QList<int>, keep);
        QFETCH(QStringList, after);
        FakeSystemServices services;
        setRows(table(texts));
        Wtableau *t = Wtableau::instance();
        const Hits all = t->search(needle, exactCase);
        Hits chosen;
        for (int k : keep)
            chosen.append(all[k]);
        t->replace(needle, replacement, chosen, exactCase);
        QStringList got;
        for (const QStringList &r : rows())
            got << r[1];
        QCOMPARE(got, after);
        // The last row's number equals the number of texts left, so the table was renumbered after
        // replacing.
        QCOMPARE(t->LBst->Cell(t->LBst->LastIndex(), 0), QString::number(after.size()));
    }

    // Replacing against the plain way of doing it: each hit in turn replaced in the row's text
    // as it stands after the hits before it, found again from its position moved by what the
    // earlier replacements of the row added. Hits come from a search, some left out, some
    // given twice, stale ones (a text changed since) and others' rows in between.
    void replaceAgainstThePlainWay_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("exactCase");
        QTest::addColumn<Hits>("hits");

        const QStringList mixed{"the THE The tHe", "other\nthe end", "théâtre the", "no hit"};
        QTest::newRow("every hit, exact case") << mixed << "the" << "a" << true << Hits();
        QTest::newRow("every hit, ignoring case") << mixed << "the" << "a" << false << Hits();
        QTest::newRow("ignoring case, same text in another case") << mixed << "THE" << "the" << false
                                                                   << Hits();
        QTest::newRow("replacement holds the needle") << mixed << "the" << "xthex" << false << Hits();
        QTest::newRow("overlapping occurrences") << QStringList{"aaaaa", "abababa"} << "aa" << "b" << true
                                                 << Hits();
        QTest::newRow("overlapping, longer replacement") << QStringList{"abababa"} << "aba" << "<aba>"
                                                         << true << Hits();
        QTest::newRow("across a line end") << QStringList{"end\nstart end\n", "x\ny"} << "d\ns" << "|"
                                           << true << Hits();
        QTest::newRow("characters beyond the basic plane")
            << QStringList{"😀a😀a😀", "a😀😀a"} << "😀a" << "é😀" << true << Hits();
        QTest::newRow("accents, ignoring case") << QStringList{"Été ÉTÉ été", "ÉtÉ"} << "été" << "ou"
                                                << false << Hits();
        QTest::newRow("one hit of several in a row") << QStringList{"ab ab ab"} << "ab" << "X" << true
                                                     << Hits{{0, 4}};
        // Nothing matches at 1, so the first "ab", at 4, is replaced.
        QTest::newRow("a stale hit finds the next occurrence") << QStringList{"xx ab ab"} << "ab" << "Y"
                                                               << true << Hits{{0, 1}, {0, 8}};
        QTest::newRow("a hit beyond the text") << QStringList{"ab"} << "ab" << "Y" << true
                                               << Hits{{0, 40}};
        QTest::newRow("the same hit twice") << QStringList{"ab ab"} << "ab" << "Y" << true
                                            << Hits{{0, 1}, {0, 1}, {0, 4}};
        // After the hit at 7 the free position lies beyond the end, so the hits at 1 and 4 are
        // skipped and only the last "ab" changes.
        QTest::newRow("hits out of order in a row") << QStringList{"ab ab ab"} << "ab" << "YYY" << true
                                                    << Hits{{0, 7}, {0, 1}, {0, 4}};
        QTest::newRow("a row's hits apart, another row between")
            << QStringList{"ab ab", "ab"} << "ab" << "Y" << true << Hits{{0, 1}, {1, 1}, {0, 4}};
        // The invalid hits sit inside row 0's run; the reference skips them and still moves the
        // hit at 4 by what the first replacement added.
        QTest::newRow("hits outside the table within a row's run")
            << QStringList{"ab ab", "ab"} << "ab" << "Y" << true
            << Hits{{0, 1}, {-1, 1}, {7, 1}, {1, 0}, {0, 4}};
        QTest::newRow("emptied texts") << QStringList{"ab", "abab", "xab"} << "ab" << "" << true << Hits();
    }

    void replaceAgainstThePlainWay()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, needle);
        QFETCH(QString, replacement);
        QFETCH(bool, exactCase);
        QFETCH(Hits, hits);
        FakeSystemServices services;
        setRows(table(texts));
        Wtableau *t = Wtableau::instance();
        // An empty hits column means every hit of a search.
        if (hits.isEmpty())
            hits = t->search(needle, exactCase);
        // Guards against a case whose search finds nothing, which would check nothing.
        QVERIFY(!hits.isEmpty());
        t->replace(needle, replacement, hits, exactCase);
        QStringList expected;
        // The reference is applied to the same hits as replace.
        for (const QString &text : plainReplace(texts, needle, replacement, hits, exactCase)) {
            if (!text.isEmpty()) // normalising drops a subtitle left without text
                expected << text;
        }
        QStringList got;
        for (const QStringList &r : rows())
            got << r[1];
        QCOMPARE(got, expected);
    }

    void hitsOutsideTheTableAreIgnored()
    {
        FakeSystemServices services;
        setRows(table({"abc"}));
        // A negative row, a row past the end and position 0 all leave the table as it was.
        Wtableau::instance()->replace("abc", "z", Hits{{-1, 1}, {5, 1}, {0, 0}}, true);
        QCOMPARE(rows(), table({"abc"}));
    }

    void cleanup()
    {
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestRecherche)
#include "tst_recherche.moc"
