/*
 * Checks checkList, the normalisation of the whole table. Fixed cases load rows with setRows, run
 * checkList and compare the rows and the messages FakeSystemServices gathered. Other cases check
 * the last-end field of Winformations and that sorting keeps the selected subtitle without a
 * Change signal. A seeded random run edits a table one way at a time and compares each checkList
 * with passeComplete, a reference pass written out here.
 */
#include "common/TestRegistry.h"
#include "palettes/Winformations.h"
#include "platform/gui/FakeSystemServices.h"
#include "table/TableauTest.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

using namespace TableauTest;

namespace {

// The whole-table pass written out: the first start raised to 0.1 s, rows with an empty text
// or a bad time dropped, a stable sort by start, numbers 1..n.
Rows passeComplete(Rows r)
{
    // An empty table stays empty; the check also keeps r[0] from being read.
    if (r.isEmpty())
        return r;
    // The first-start rule looks at row 0 as given, before rows are dropped or sorted, so a row
    // sorted to the top later is not raised. At exactly 0.1 s the same time is written back; at
    // 0.101 s it is kept.
    if (ModeleTableau::enSecondes(r[0][2]) <= 0.1)
        r[0][2] = QStringLiteral("00:00:00,100");
    Rows kept;
    for (const QStringList &row : r) {
        // A row goes when its text is empty or either time is not valid; an end before its start
        // is kept.
        if (!row[1].isEmpty() && ModeleTableau::tempsValide(row[2]) && ModeleTableau::tempsValide(row[3]))
            kept.append(row);
    }
    // A stable sort keeps rows with equal starts in their input order, which the equal-starts
    // cases rely on.
    std::stable_sort(kept.begin(), kept.end(), [](const QStringList &a, const QStringList &b) {
        return ModeleTableau::enSecondes(a[2]) < ModeleTableau::enSecondes(b[2]);
    });
    // Numbers are rewritten from 1 whatever column 0 held, e.g. "XXX" or a repeated "7".
    for (qsizetype i = 0; i < kept.size(); ++i)
        kept[i][0] = QString::number(i + 1);
    return kept;
}

// A start or end: mostly on a coarse grid, so that equal starts are common, sometimes near
// zero, sometimes in a form that is not valid.
QString tempsAuHasard(QRandomGenerator &random)
{
    // One draw in eight (bounded(8) == 0) takes one of these times near zero or not valid.
    static const QStringList autres{"00:00:00,050", "00:00:00,100", "0:00:01,000", "", "00:00:75,000",
                                    "00:00:0-1,000", "100:00:00,000"};
    if (random.bounded(8) == 0)
        return autres[random.bounded(int(autres.size()))];
    // Otherwise one of 40 grid points 0, 0.5, ... 19.5 s, made into time text through FTime, so
    // equal starts are frequent.
    return FTime(random.bounded(40) * 0.5).tag();
}

QString bad(const QString &time)
{
    // The exact message checkList is expected to report for a row dropped over a bad time.
    return QStringLiteral("FTime invalide : ") + time + QStringLiteral("\nSous-titre supprimé.");
}
} // namespace

class TestNormalisation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app(); }

    void checkList_data()
    {
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<QStringList>("messages");

        const QString s2 = QStringLiteral("00:00:02,000");
        QTest::newRow("first start at zero moves to 0.1 s")
            << Rows{{"1", "A", "00:00:00,000", s2}}
            << Rows{{"1", "A", "00:00:00,100", s2}} << QStringList();
        QTest::newRow("first start at 0.1 s kept")
            << Rows{{"1", "A", "00:00:00,100", s2}}
            << Rows{{"1", "A", "00:00:00,100", s2}} << QStringList();
        QTest::newRow("first start at 101 ms kept")
            << Rows{{"1", "A", "00:00:00,101", s2}}
            << Rows{{"1", "A", "00:00:00,101", s2}} << QStringList();
        // The unreadable start is raised to 0.1 s before validation, so the row survives and
        // nothing is reported.
        QTest::newRow("unreadable first start reads as zero, no message")
            << Rows{{"1", "A", "abc", s2}}
            << Rows{{"1", "A", "00:00:00,100", s2}} << QStringList();
        // 5 s is above 0.1 s and is left as written; the one-digit hour then makes it not valid,
        // so it is reported and dropped.
        QTest::newRow("one-digit hour above 0.1 s reported and dropped")
            << Rows{{"1", "A", "0:00:05,000", s2}, {"2", "B", "00:00:06,000", "00:00:07,000"}}
            << Rows{{"1", "B", "00:00:06,000", "00:00:07,000"}} << QStringList{bad("0:00:05,000")};
        // The empty text drops the row before its time is looked at, so no message.
        QTest::newRow("empty text dropped silently even with a bad start")
            << Rows{{"1", "A", "00:00:01,000", s2}, {"2", "", "garbage", "00:00:07,000"}}
            << Rows{{"1", "A", "00:00:01,000", s2}} << QStringList();
        // When both times are bad, the single message names the start.
        QTest::newRow("bad start and end: one message naming the start")
            << Rows{{"1", "A", "00:00:01,000", s2}, {"2", "B", "00:00:3,000", "00:00:4,000"}}
            << Rows{{"1", "A", "00:00:01,000", s2}} << QStringList{bad("00:00:3,000")};
        QTest::newRow("60 seconds is not a valid time")
            << Rows{{"1", "A", "00:00:01,000", s2}, {"2", "B", "00:00:03,000", "00:00:60,000"}}
            << Rows{{"1", "A", "00:00:01,000", s2}} << QStringList{bad("00:00:60,000")};
        QTest::newRow("two bad rows at the top, each reported")
            << Rows{{"1", "A", "00:00:01,000", "x"}, {"2", "B", "00:00:02,000", "y"},
                    {"3", "C", "00:00:03,000", "00:00:04,000"}}
            << Rows{{"1", "C", "00:00:03,000", "00:00:04,000"}} << QStringList{bad("x"), bad("y")};
        // A is row 0 at 5 s, so nothing is raised; B at 0.05 s sorts first and keeps its time.
        QTest::newRow("sorted by start; the first-start rule looks at row 0 before sorting")
            << Rows{{"1", "A", "00:00:05,000", "00:00:06,000"}, {"2", "B", "00:00:00,050", s2}}
            << Rows{{"1", "B", "00:00:00,050", s2}, {"2", "A", "00:00:05,000", "00:00:06,000"}}
            << QStringList();
        // Sorted by value, not by text, which would put "100:" before "20:".
        QTest::newRow("hours of 100 and more sort by time")
            << Rows{{"1", "A", "100:00:00,000", "100:00:01,000"},
                    {"2", "B", "20:00:00,000", "20:00:01,000"}}
            << Rows{{"1", "B", "20:00:00,000", "20:00:01,000"},
                    {"2", "A", "100:00:00,000", "100:00:01,000"}}
            << QStringList();
        QTest::newRow("equal starts keep their order; renumbered from XXX")
            << Rows{{"XXX", "A", "00:00:03,000", "00:00:04,000"}, {"7", "B", "00:00:01,000", s2},
                    {"7", "C", "00:00:01,000", "00:00:01,500"}}
            << Rows{{"1", "B", "00:00:01,000", s2}, {"2", "C", "00:00:01,000", "00:00:01,500"},
                    {"3", "A", "00:00:03,000", "00:00:04,000"}}
            << QStringList();
        QTest::newRow("an end before its start is kept")
            << Rows{{"1", "A", "00:00:05,000", "00:00:01,000"}}
            << Rows{{"1", "A", "00:00:05,000", "00:00:01,000"}} << QStringList();
        // Rows put in the table in normal form but for their last: that row alone calls for the pass.
        const QStringList premiere{"1", "A", "00:00:01,000", s2};
        QTest::newRow("last number not its place")
            << Rows{premiere, {"3", "B", "00:00:03,000", "00:00:04,000"}}
            << Rows{premiere, {"2", "B", "00:00:03,000", "00:00:04,000"}} << QStringList();
        QTest::newRow("last text empty")
            << Rows{premiere, {"2", "", "00:00:03,000", "00:00:04,000"}} << Rows{premiere} << QStringList();
        QTest::newRow("last end not valid")
            << Rows{premiere, {"2", "B", "00:00:03,000", "00:00:4,000"}} << Rows{premiere}
            << QStringList{bad("00:00:4,000")};
        // B at 0.999 s sorts above A; the first-start rule has already passed over row 0 at 1 s.
        QTest::newRow("last start before the one above")
            << Rows{premiere, {"2", "B", "00:00:00,999", s2}}
            << Rows{{"1", "B", "00:00:00,999", s2}, {"2", "A", "00:00:01,000", s2}} << QStringList();
        QTest::newRow("equal starts in normal form stay")
            << Rows{premiere, {"2", "B", "00:00:01,000", "00:00:01,500"}}
            << Rows{premiere, {"2", "B", "00:00:01,000", "00:00:01,500"}} << QStringList();
        // Row 0 goes silently, row 1's start "1" is reported; nothing remains.
        QTest::newRow("every row dropped leaves an empty table")
            << Rows{{"1", "", "00:00:01,000", s2}, {"2", "B", "1", s2}} << Rows()
            << QStringList{bad("1")};
    }

    void checkList()
    {
        QFETCH(Rows, before);
        QFETCH(Rows, after);
        QFETCH(QStringList, messages);
        FakeSystemServices services;
        setRows(before);
        Wtableau::instance()->checkList();
        QCOMPARE(rows(), after);
        QCOMPARE(services.messages, messages);
    }

    void lastEndIsThatOfTheLatestStart()
    {
        FakeSystemServices services;
        QLineEdit *field = Winformations::instance()->EFlongST;
        field->setText(QStringLiteral("kept"));
        setRows({});
        Wtableau::instance()->checkList();
        // On an empty table the field keeps whatever text it had.
        QCOMPARE(field->text(), QStringLiteral("kept"));

        setRows({{"1", "late start", "00:00:09,000", "00:00:10,000"},
                 {"2", "early start, late end", "00:00:01,000", "00:01:00,000"}});
        Wtableau::instance()->checkList();
        // The end shown is that of the row with the latest start (9 s → 10 s), not the largest end
        // (1 min).
        QCOMPARE(field->text(), QStringLiteral("00:00:10,000"));

        // Every row dropped: there is no last end any more.
        setRows({{"1", "", "00:00:09,000", "00:00:10,000"}});
        Wtableau::instance()->checkList();
        // An emptied table differs from one that started empty: the field is reset to "[None]".
        QCOMPARE(field->text(), QStringLiteral("[None]"));
    }

    void sortingKeepsTheSelectedSubtitleWithoutAChange()
    {
        FakeSystemServices services;
        Wtableau *t = Wtableau::instance();
        setRows(numbered({{"C", "00:00:05,000", "00:00:06,000"},
                          {"A", "00:00:01,000", "00:00:02,000"},
                          {"B", "00:00:03,000", "00:00:04,000"}}));
        t->autoChange = true;
        // Selected by code: the handler only clears autoChange, which the next line checks.
        t->LBst->setListIndex(0); // "C", selected by code: the handler only clears the flag
        QCOMPARE(t->autoChange, false);
        QSignalSpy changes(t->LBst, &ListeSousTitres::Change);
        t->checkList();
        // Sorting moved "C" (5 s) to the last row, the selection followed it, and no Change was
        // emitted.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(t->LBst->ListIndex(), 2);
        QCOMPARE(t->LBst->Cell(2, 1), QStringLiteral("C"));
    }

    // The table normalised after one edit, then again, gives what the whole-table pass gives.
    void editsNormaliseAsTheWholeTablePass()
    {
        FakeSystemServices services;
        Wtableau *t = Wtableau::instance();
        ModeleTableau *m = t->LBst->modele();
        // A fixed seed makes each of the 400 rounds repeat identically from run to run.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 400; ++round) {
            Rows depart;
            // bounded(12) gives 0..11, so 1 to 12 rows.
            const int n = 1 + int(random.bounded(12));
            for (int i = 0; i < n; ++i)
                depart.append({QString::number(i + 1), QStringLiteral("t%1").arg(i), tempsAuHasard(random),
                               tempsAuHasard(random)});
            setRows(depart);
            t->checkList();
            QCOMPARE(rows(), passeComplete(depart));
            const int count = m->ListCount();
            // With every row dropped there is nothing to edit.
            if (count == 0)
                continue;
            const int32_t row = int32_t(random.bounded(count));
            switch (random.bounded(5)) {
            case 0:
                m->setCell(row, ModeleTableau::Debut, tempsAuHasard(random));
                break;
            case 1:
                m->setCell(row, ModeleTableau::Fin, tempsAuHasard(random));
                break;
            case 2:
                // Three times in four the text is set; once in four it is emptied, so the next
                // pass drops the row.
                m->setCell(row, ModeleTableau::Texte, random.bounded(4) ? QStringLiteral("edited") : QString());
                break;
            case 3:
                m->RemoveRow(row);
                break;
            default:
                // A new last row takes all its cells from the edit, with "XXX" to be renumbered.
                m->AddRow(QStringLiteral("XXX"));
                m->setCell(m->LastIndex(), ModeleTableau::Texte, QStringLiteral("added"));
                m->setCell(m->LastIndex(), ModeleTableau::Debut, tempsAuHasard(random));
                m->setCell(m->LastIndex(), ModeleTableau::Fin, tempsAuHasard(random));
                break;
            }
            const Rows edite = rows();
            t->checkList();
            QCOMPARE(rows(), passeComplete(edite));
            t->checkList();
            // The second pass is compared with the reference applied twice, not with the first
            // result: a row sorted to the top with a start at or below 0.1 s is raised only on the
            // next pass.
            QCOMPARE(rows(), passeComplete(passeComplete(edite)));
        }
    }

    void cleanup()
    {
        // Closes the table after each test so the next one begins from a fresh table.
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestNormalisation)
#include "tst_normalisation.moc"
