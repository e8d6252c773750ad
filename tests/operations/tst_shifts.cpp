/*
 * Tests the constant and the affine shift of a range of subtitles through App, each run starting
 * from a fresh Fixture table. Data rows give the table before, the shift, the range and the table
 * after; an empty table after means the shift must be refused. checkOutcome then checks one of two
 * outcomes. Either the new rows are there, the table is marked modified and no message appears. Or
 * the table is unchanged and unmodified, with exactly one message, which must be the too-big
 * message only when the row says so. Further tests cover the latest time a subtitle can have,
 * references with equal starts, millisecond exactness over 3000 subtitles, and the model signals
 * one affine shift emits.
 */
#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "operations/OperationsTest.h"

#include <QtTest>

using namespace OperationsTest;

namespace {
// The too-big message is compared whole, so a refusal for that reason can be told apart from a
// refusal for a bad range or bad references.
const QString kTooBig = Localizables::Loc_DecalageTropImportant();

// Three subtitles: durations 2, 1 and 3 s, gaps 3 and 4 s.
Rows three()
{
    return numbered({{"a", "00:00:10,000", "00:00:12,000"},
                     {"b", "00:00:15,000", "00:00:16,000"},
                     {"c", "00:00:20,000", "00:00:23,000"}});
}
} // namespace

class TestShifts : public QObject
{
    Q_OBJECT
private slots:
    void constant_data()
    {
        QTest::addColumn<Rows>("before");
        // sens: -1 shifts earlier, +1 later; the rows also try 0.
        QTest::addColumn<int>("sens");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("premier");
        QTest::addColumn<int>("dernier");
        QTest::addColumn<Rows>("after"); // empty: refused, the table as it was
        QTest::addColumn<bool>("refusedTooBig");

        // Shifted 10 s earlier, a's start lands on zero and is expected at 00:00:00,100. Its end,
        // b and c move the full 10 s.
        QTest::newRow("earlier by exactly the first start")
            << three() << -1 << "00:00:10,000" << 1 << 3
            << numbered({{"a", "00:00:00,100", "00:00:02,000"},
                         {"b", "00:00:05,000", "00:00:06,000"},
                         {"c", "00:00:10,000", "00:00:13,000"}})
            << false;
        // a would start at -00:00:00,001, so the whole shift is refused for being too big.
        QTest::newRow("earlier by one millisecond too many")
            << three() << -1 << "00:00:10,001" << 1 << 3 << Rows() << true;
        // Only subtitles 2 and 3 move; times of more than 99 hours must be read from the amount
        // and written back into the rows.
        QTest::newRow("later by a hundred hours")
            << three() << 1 << "100:00:00,500" << 2 << 3
            << numbered({{"a", "00:00:10,000", "00:00:12,000"},
                         {"b", "100:00:15,500", "100:00:16,500"},
                         {"c", "100:00:20,500", "100:00:23,500"}})
            << false;
        // a moved from 10 s to 30 s passes b and c, so it ends up last and every subtitle is
        // numbered again in the new order.
        QTest::newRow("range passing over others is sorted and renumbered")
            << three() << 1 << "00:00:20,000" << 1 << 1
            << numbered({{"b", "00:00:15,000", "00:00:16,000"},
                         {"c", "00:00:20,000", "00:00:23,000"},
                         {"a", "00:00:30,000", "00:00:32,000"}})
            << false;
        // With direction 0 the one-hour amount is not applied, yet numbers 7 and 9 become 1 and 2
        // and the table counts as modified.
        QTest::newRow("direction zero only normalises")
            << Rows{{"7", "a", "00:00:10,000", "00:00:12,000"}, {"9", "b", "00:00:15,000", "00:00:16,000"}}
            << 0 << "01:00:00,000" << 1 << 2
            << numbered({{"a", "00:00:10,000", "00:00:12,000"}, {"b", "00:00:15,000", "00:00:16,000"}})
            << false;
        // a alone would land at 2 s, but b at 5 s would go to -3 s: each subtitle of the range is
        // checked, not just the first.
        QTest::newRow("a later subtitle of the range before zero")
            << Rows{{"1", "a", "00:00:10,000", "00:00:12,000"}, {"2", "b", "00:00:05,000", "00:00:06,000"}}
            << -1 << "00:00:08,000" << 1 << 2 << Rows() << true;
        // A negative amount is also refused with the too-big message.
        QTest::newRow("negative amount later") << three() << 1 << "-1" << 1 << 3 << Rows() << true;
        // This row and the next three are refused for their range, with a message other than the
        // too-big one.
        QTest::newRow("first number zero") << three() << 1 << "00:00:01,000" << 0 << 2 << Rows() << false;
        QTest::newRow("last number past the table") << three() << -1 << "00:00:01,000" << 1 << 4 << Rows()
                                                    << false;
        QTest::newRow("first above last") << three() << 1 << "00:00:01,000" << 3 << 2 << Rows() << false;
        QTest::newRow("empty table") << Rows() << 1 << "00:00:01,000" << 1 << 0 << Rows() << false;
    }
    void constant()
    {
        QFETCH(Rows, before);
        QFETCH(int, sens);
        QFETCH(QString, amount);
        QFETCH(int, premier);
        QFETCH(int, dernier);
        QFETCH(Rows, after);
        QFETCH(bool, refusedTooBig);
        Fixture f;
        f.start(before);
        // FTime parses the amount from its time-code text.
        App::instance()->decalerSousTitresConstante(sens, FTime(amount), premier, dernier);
        checkOutcome(f, before, after, refusedTooBig);
    }

    void affine_data()
    {
        // numero1 and numero2 are the reference subtitles, and position1 and position2 their new
        // starts. Starts and ends of the range premier to dernier are placed on the line through
        // those two points.
        QTest::addColumn<int>("numero1");
        QTest::addColumn<QString>("position1");
        QTest::addColumn<int>("numero2");
        QTest::addColumn<QString>("position2");
        QTest::addColumn<int>("premier");
        QTest::addColumn<int>("dernier");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<bool>("refusedTooBig");

        // Subtitle 1 stays at 10 s and subtitle 3 goes from 20 s to 30 s, a slope of 2. b's start
        // of 15 s becomes 10 + 2 × 5 = 20 s, and c's end of 23 s becomes 10 + 2 × 13 = 36 s.
        QTest::newRow("doubling the span doubles durations and gaps")
            << 1 << "00:00:10,000" << 3 << "00:00:30,000" << 1 << 3
            << numbered({{"a", "00:00:10,000", "00:00:14,000"},
                         {"b", "00:00:20,000", "00:00:22,000"},
                         {"c", "00:00:30,000", "00:00:36,000"}})
            << false;
        // References 1 and 3 both move 2 s later, a slope of 1. Only subtitle 2 is in the range,
        // so b moves 2 s while a and c keep their times.
        QTest::newRow("references outside the range keep their times")
            << 1 << "00:00:12,000" << 3 << "00:00:22,000" << 2 << 2
            << numbered({{"a", "00:00:10,000", "00:00:12,000"},
                         {"b", "00:00:17,000", "00:00:18,000"},
                         {"c", "00:00:20,000", "00:00:23,000"}})
            << false;
        // Subtitle 2 (15 s to 1 s) and subtitle 3 (20 s to 11 s) give a slope of 2, so a's start
        // at 10 s would go to 1 − 2 × 5 = −9 s.
        QTest::newRow("extrapolated below zero")
            << 2 << "00:00:01,000" << 3 << "00:00:11,000" << 1 << 3 << Rows() << true;
        // The slope is (10 − 20) / (15 − 10) = −2, so a goes to 20 s, but c's end at 23 s would go
        // to 20 − 2 × 13 = −6 s.
        QTest::newRow("first fine, a later one below zero")
            << 1 << "00:00:20,000" << 2 << "00:00:10,000" << 1 << 3 << Rows() << true;
        // This row and the next two are refused with a message other than the too-big one.
        QTest::newRow("one reference twice") << 2 << "00:00:01,000" << 2 << "00:00:09,000" << 1 << 3
                                             << Rows() << false;
        QTest::newRow("reference past the table") << 1 << "00:00:01,000" << 4 << "00:00:09,000" << 1 << 3
                                                  << Rows() << false;
        QTest::newRow("range past the table") << 1 << "00:00:01,000" << 3 << "00:00:09,000" << 2 << 5
                                              << Rows() << false;
    }
    void affine()
    {
        QFETCH(int, numero1);
        QFETCH(QString, position1);
        QFETCH(int, numero2);
        QFETCH(QString, position2);
        QFETCH(int, premier);
        QFETCH(int, dernier);
        QFETCH(Rows, after);
        QFETCH(bool, refusedTooBig);
        Fixture f;
        f.start(three());
        App::instance()->decalerSousTitresLineaire(numero1, FTime(position1), numero2, FTime(position2),
                                                   premier, dernier);
        // three() is called again to rebuild the table the fixture started from, for the
        // unchanged-table check.
        checkOutcome(f, three(), after, refusedTooBig);
    }

    // Later than the last time code, every time would come out as that one: the shift is
    // refused with its reason, and a shift that reaches it exactly is made.
    void pastTheLastTimeCode_data()
    {
        QTest::addColumn<bool>("affine");
        QTest::addColumn<QString>("amount"); // constant: later by; affine: subtitle 3's new start
        QTest::addColumn<int>("premier");
        QTest::addColumn<Rows>("after"); // empty: refused
        // The one accepted row's expected table, with c's end exactly on the latest time.
        const Rows last = numbered({{"a", "00:00:10,000", "00:00:12,000"},
                                    {"b", "00:00:15,000", "00:00:16,000"},
                                    {"c", "596523:14:04,999", "596523:14:07,999"}});
        // With subtitle 1 in the range, c's end of 23 s plus 596523:14:00 gives 596523:14:23, past
        // 596523:14:07,999.
        QTest::newRow("constant, past it") << false << "596523:14:00,000" << 1 << Rows();
        // Only c moves: 23 s plus 596523:13:45 gives 596523:14:08,000, one millisecond past the
        // latest time.
        QTest::newRow("constant, one millisecond past it") << false << "596523:13:45,000" << 3 << Rows();
        // One millisecond less puts c's end exactly on 596523:14:07,999 and its start on
        // 596523:14:04,999, so this shift is made.
        QTest::newRow("constant, onto it") << false << "596523:13:44,999" << 3 << last;
        // Subtitle 1 stays at 10 s while subtitle 3's start goes to 500000 h. c's end, 13 s after
        // a's start against 10 s between the references, lands near 1.3 × 500000 h, past the
        // limit.
        QTest::newRow("affine, past it") << true << "500000:00:00,000" << 1 << Rows();
    }
    void pastTheLastTimeCode()
    {
        QFETCH(bool, affine);
        QFETCH(QString, amount);
        QFETCH(int, premier);
        QFETCH(Rows, after);
        Fixture f;
        f.start(three());
        // The affine form keeps reference 1 on its own start, so the amount alone sets how far
        // subtitle 3 moves.
        if (affine)
            App::instance()->decalerSousTitresLineaire(1, FTime("00:00:10,000"), 3, FTime(amount), premier, 3);
        else
            App::instance()->decalerSousTitresConstante(+1, FTime(amount), premier, 3);
        if (after.isEmpty()) {
            QCOMPARE(rows(), three());
            QVERIFY(!f.modified());
            // Here the refusal is checked against the full literal text, limit included, rather
            // than against kTooBig.
            QCOMPARE(f.services->messages,
                     QStringList{"Shift too big : a subtitle would go past 596523:14:07,999, the latest "
                                 "time a subtitle can have. Shift canceled."});
        } else {
            QCOMPARE(rows(), after);
            QVERIFY(f.modified());
            QCOMPARE(f.services->messages, QStringList());
        }
    }

    void sameStartsAreRefused()
    {
        Fixture f;
        // Subtitles 1 and 2 both start at 10 s, so even with different new starts they cannot
        // serve as the two references.
        const Rows before = numbered({{"a", "00:00:10,000", "00:00:12,000"},
                                      {"b", "00:00:10,000", "00:00:11,000"},
                                      {"c", "00:00:20,000", "00:00:23,000"}});
        f.start(before);
        App::instance()->decalerSousTitresLineaire(1, FTime("00:00:01,000"), 2, FTime("00:00:05,000"), 1, 3);
        checkOutcome(f, before, Rows(), false);
    }

    // Every start and end goes through seconds and back: with the references on their own
    // starts nothing may move by a millisecond, whatever the milliseconds.
    void identityIsExactToTheMillisecond()
    {
        Fixture f;
        Rows before;
        // 3000 starts in increasing order over 50 hours, with seconds 1 to 59 and milliseconds
        // spread by i × 337 mod 1000. The table is already sorted, so no reordering can hide a
        // time that moved.
        for (int i = 0; i < 3000; ++i) {
            const FTime debut(int32_t(i / 60), int32_t(i % 60), int32_t((i * 7) % 59) + 1, int32_t((i * 337) % 1000));
            // Each end is 1 s plus 0 to 999 ms after its start.
            const FTime fin = debut.ajouter(FTime(0, 0, 1, (i * 13) % 1000));
            before.append({QString::number(i + 1), QStringLiteral("t"), debut.tag(), fin.tag()});
        }
        f.start(before);
        // Column 2 of a row is the start, so the references are subtitles 1 and 3000 placed on
        // their own starts: a slope of 1 and no offset.
        const QString first = before.first().at(2);
        const QString last = before.last().at(2);
        App::instance()->decalerSousTitresLineaire(1, FTime(first), 3000, FTime(last), 1, 3000);
        QCOMPARE(rows(), before);
        // The table counts as modified even though no time moved.
        QVERIFY(f.modified());
        // A zero shift earlier must also leave every time exactly as it was.
        App::instance()->decalerSousTitresConstante(-1, FTime(), 1, 3000);
        QCOMPARE(rows(), before);
    }

    // A shift through two subtitles writes its rows and the row after them in one change; the
    // renumbering that follows is the only other one.
    void affineShiftIsOneDataChange()
    {
        Fixture f;
        f.start(three());
        ModeleTableau *m = Wtableau::instance()->LBst->modele();
        QSignalSpy changes(m, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(m, &QAbstractItemModel::modelReset);
        QSignalSpy moves(m, &QAbstractItemModel::layoutChanged);
        // Subtitle 1 from 10 s to 11 s and 3 from 20 s to 21 s: one second later.
        App::instance()->decalerSousTitresLineaire(1, FTime(QStringLiteral("00:00:11,000")), 3,
                                                   FTime(QStringLiteral("00:00:21,000")), 1, 2);
        QCOMPARE(rows()[1], (QStringList{"2", "b", "00:00:16,000", "00:00:17,000"}));
        // The first change must span rows 0 to 2: the two shifted rows plus row 2, which lies
        // outside the range.
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0][0].toModelIndex().row(), 0);
        QCOMPARE(changes[0][1].toModelIndex().row(), 2);
        // No reset and no layout change: the rows are updated in place.
        QCOMPARE(resets.size(), 0);
        QCOMPARE(moves.size(), 0);
    }

private:
    // An empty after means refused: the table must be unchanged and unmodified, with exactly one
    // message, and refusedTooBig tells whether that message must be the too-big one.
    static void checkOutcome(Fixture &f, const Rows &before, const Rows &after, bool refusedTooBig)
    {
        if (after.isEmpty()) {
            QCOMPARE(rows(), before);
            QVERIFY(!f.modified());
            QCOMPARE(f.services->messages.size(), 1);
            if (refusedTooBig)
                QCOMPARE(f.services->messages.first(), kTooBig);
            else
                QVERIFY(f.services->messages.first() != kTooBig);
        } else {
            QCOMPARE(rows(), after);
            QVERIFY(f.modified());
            QCOMPARE(f.services->messages, QStringList());
        }
    }
};

QUILLET_TEST(TestShifts)
#include "tst_shifts.moc"
