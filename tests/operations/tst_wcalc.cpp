/*
 * Tests the time calculator window, whose result field is recomputed from its two time fields and
 * the plus or minus choice as soon as any of them changes. The data-driven test fixes how typed
 * times are read, carried and signed; the others check the default operation and how the window's
 * position reaches the global settings. The window is reached through Wcalc::instance(), and
 * cleanup closes it after each test so that the next test starts from its defaults.
 */
#include "common/TestRegistry.h"
#include "operations/Wcalc.h"
#include "settings/Globales.h"

#include <QtTest>

class TestWcalc : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The next test expects the defaults again, with minus chosen and a zero result, so any
        // open window is closed here rather than reused.
        if (Wcalc::existing())
            Wcalc::existing()->close();
    }

    void compute_data()
    {
        // Each row gives two typed times, the operation, and the text the read-only result field
        // must show.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("result");
        // 59,500 s plus 0,700 s gives 60,200 s, so the milliseconds carry into seconds and the
        // seconds carry into minutes, giving 00:01:00,200.
        QTest::newRow("sum carries milliseconds and seconds")
            << "00:00:59,500" << "00:00:00,700" << true << "00:01:00,200";
        QTest::newRow("difference borrows through seconds")
            << "01:00:00,000" << "00:00:00,001" << false << "00:59:59,999";
        QTest::newRow("difference of equal times") << "00:12:34,567" << "00:12:34,567" << false
                                                   << "00:00:00,000";
        // A seconds field of 75 is normalised while it is read, so 75 s becomes 00:01:15,000 even
        // when nothing is added.
        QTest::newRow("reading carries seconds, sum")
            << "00:00:75,000" << "00:00:00,000" << true << "00:01:15,000";
        QTest::newRow("reading carries seconds, difference")
            << "00:00:75,000" << "00:00:00,000" << false << "00:01:15,000";
        // 99:59:59,999 plus 1 ms rolls over into a three-digit hour instead of wrapping to zero.
        QTest::newRow("hours are not bounded") << "99:59:59,999" << "00:00:00,001" << true
                                               << "100:00:00,000";
        QTest::newRow("sum is field by field") << "00:00:00,999" << "00:00:00,999" << true
                                               << "00:00:01,998";
        // 1,000 s minus 2,500 s is shown as -00:00:01,500 rather than being clamped to zero.
        QTest::newRow("negative difference keeps its sign")
            << "00:00:01,000" << "00:00:02,500" << false << "-00:00:01,500";
        QTest::newRow("text without digits reads as zero") << "abc" << "00:00:03,000" << true
                                                           << "00:00:03,000";
        // A lone number fills the hours, so 5 hours minus 30 minutes gives 04:30:00,000.
        QTest::newRow("one number is hours") << "5" << "00:30:00,000" << false << "04:30:00,000";
    }
    void compute()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, plus);
        QFETCH(QString, result);
        Wcalc *w = Wcalc::instance();
        (plus ? w->RBplus : w->RBmoins)->click();
        w->EF1->setText(first);
        w->EF2->setText(second);
        QCOMPARE(w->EFR->text(), result);
    }

    void choosingTheOperationRecomputesAtOnce()
    {
        Wcalc *w = Wcalc::instance();
        // Minus is the operation a new window starts with, and with two empty fields it already
        // shows a zero result.
        QVERIFY(w->RBmoins->isChecked());
        QCOMPARE(w->EFR->text(), QStringLiteral("00:00:00,000"));
        w->EF1->setText("00:00:10,000");
        w->EF2->setText("00:00:04,000");
        QCOMPARE(w->EFR->text(), QStringLiteral("00:00:06,000"));
        // Clicking a radio button recomputes at once, so 10 s and 4 s give 14 s with plus and 6 s
        // again with minus.
        w->RBplus->click();
        QCOMPARE(w->EFR->text(), QStringLiteral("00:00:14,000"));
        w->RBmoins->click();
        QCOMPARE(w->EFR->text(), QStringLiteral("00:00:06,000"));
        QVERIFY(w->EFR->isReadOnly());
    }

    void movedStoresTopAndLeftOnlyWhenTheUserMovesIt()
    {
        // The settings are reset first, so the snapshot taken next is a known state for comparing
        // the whole list.
        Globales::defaultGlobales();
        const QList<int32_t> before = Globales::Glo_EmplacementDesFenetres;
        Wcalc *w = Wcalc::instance();
        w->setGeometry(123, 77, w->width(), w->height());
        w->show();
        // Moving the window with setGeometry and showing it must leave the stored positions
        // unchanged.
        QCOMPARE(Globales::Glo_EmplacementDesFenetres, before); // placed by code: not recorded
        // Event_Moved stores the top (77) at PlaceWcalc and the left (123) in the next slot, so
        // the order is top, then left.
        w->Event_Moved();
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.at(Globales::PlaceWcalc), 77);
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.at(Globales::PlaceWcalc + 1), 123);
        // The entries before PlaceWcalc belong to other windows and must stay as they were.
        QCOMPARE(Globales::Glo_EmplacementDesFenetres.mid(0, Globales::PlaceWcalc),
                 before.mid(0, Globales::PlaceWcalc));
    }
};

QUILLET_TEST(TestWcalc)
#include "tst_wcalc.moc"
