#include "common/TestRegistry.h"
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
            const QString s = QStringLiteral("00:00:%1,000").arg(2 * i + 1, 2, 10, QLatin1Char('0'));
            const QString e = QStringLiteral("00:00:%1,000").arg(2 * i + 2, 2, 10, QLatin1Char('0'));
            cells.append({texts[i], s, e});
        }
        return numbered(cells);
    }

private slots:
    void initTestCase() { app(); }

    void search_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("exactCase");
        QTest::addColumn<Hits>("hits");

        QTest::newRow("overlapping hits") << QStringList{"aaaa"} << "aa" << true
                                          << Hits{{0, 1}, {0, 2}, {0, 3}};
        QTest::newRow("ignoring case") << QStringList{"paris", "PARIS", "Paris"} << "Paris" << false
                                       << Hits{{0, 1}, {1, 1}, {2, 1}};
        QTest::newRow("exact case") << QStringList{"paris", "PARIS", "Paris"} << "Paris" << true
                                    << Hits{{2, 1}};
        QTest::newRow("accents count as one character, either case rule")
            << QStringList{"été à Paris", "ÉTÉ À PARIS"} << "paris" << false << Hits{{0, 7}, {1, 7}};
        QTest::newRow("accented needle ignoring case") << QStringList{"Un été, l'ÉTÉ"} << "été" << false
                                                       << Hits{{0, 4}, {0, 11}};
        QTest::newRow("exact case positions are characters too")
            << QStringList{"été à Paris"} << "Paris" << true << Hits{{0, 7}};
        QTest::newRow("beyond the basic plane") << QStringList{"😀 a 😀 a"} << "a" << true
                                                << Hits{{0, 3}, {0, 7}};
        QTest::newRow("across and after a line end") << QStringList{"bon\njour", "x", "jour\njour"}
                                                     << "jour" << true
                                                     << Hits{{0, 5}, {2, 1}, {2, 6}};
        QTest::newRow("rows in order, then positions") << QStringList{"b a a", "a"} << "a" << true
                                                       << Hits{{0, 3}, {0, 5}, {1, 1}};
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
        QTest::newRow("non-ASCII, ignoring case, lengths change")
            << QStringList{"Été, été\nÉTÉ"} << "été" << "hiver" << false << QList<int>{0, 2}
            << QStringList{"hiver, été\nhiver"};
        QTest::newRow("overlapping hits: only whole occurrences") << QStringList{"aaaa"} << "aa" << "b"
                                                                  << true << QList<int>{0, 1, 2}
                                                                  << QStringList{"bb"};
        QTest::newRow("several rows") << QStringList{"a-a", "a"} << "a" << "ü" << true
                                      << QList<int>{1, 2} << QStringList{"a-ü", "ü"};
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
        QCOMPARE(t->LBst->Cell(t->LBst->LastIndex(), 0), QString::number(after.size()));
    }

    void hitsOutsideTheTableAreIgnored()
    {
        FakeSystemServices services;
        setRows(table({"abc"}));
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
