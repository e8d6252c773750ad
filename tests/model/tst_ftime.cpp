/*
 * Checks FTime, a time code of hours, minutes, seconds and milliseconds that tag() prints as
 * HH:MM:SS,mmm. Rows build it from text, from four numbers and from a count of seconds, then
 * compare the printed result. Other rows check isValidText, the trip through toutEnSecondes, and
 * ajouter. The last two tests make sure the shorter printing and reading paths agree with the
 * general ones. The rows expect a field that overflows to carry into the next one, totals past the
 * Int32 range to saturate, and a negative field to be kept and printed with its zeros before the
 * sign.
 */
#include "common/TestRegistry.h"
#include "model/FTime.h"

#include <QtTest>

#include <limits>

class TestFTime : public QObject
{
    Q_OBJECT

    // The field-by-field text, through the padding helper rather than the printing of tag().
    struct ParZeros : FTime {
        // Derived from FTime so that ajoutZero can be called here. Each field is padded to width
        // 2, or 3 for milliseconds, and joined with the same separators tag() uses.
        static QString texte(const FTime &t)
        {
            return ajoutZero(t.heures(), 2) + u':' + ajoutZero(t.minutes(), 2) + u':' + ajoutZero(t.secondes(), 2)
                   + u',' + ajoutZero(t.millisecondes(), 3);
        }
    };

private slots:
    void fromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tag");
        QTest::newRow("empty") << "" << "00:00:00,000";
        QTest::newRow("hours only") << "12" << "12:00:00,000";
        QTest::newRow("short fields padded") << "1:2:3,4" << "01:02:03,004";
        // The part after the comma is a count of milliseconds, not a fraction, so ",5" is 5 ms.
        QTest::newRow("milliseconds are a whole number") << "00:00:01,5" << "00:00:01,005";
        QTest::newRow("seconds carry") << "00:00:75,000" << "00:01:15,000";
        QTest::newRow("minutes carry") << "00:61:00,000" << "01:01:00,000";
        // 123456 ms is 123 s and 456 ms, and 123 s is 2 min 3 s, so the carry runs through two
        // fields.
        QTest::newRow("milliseconds carry twice") << "00:00:00,123456" << "00:02:03,456";
        QTest::newRow("fourth part ignored") << "00:00:01,000:99" << "00:00:01,000";
        // With a full stop the seconds read as 1.5, and the row expects that to round to 2 s with
        // no milliseconds.
        QTest::newRow("full stop rounds the seconds") << "00:00:01.500" << "00:00:02,000";
        QTest::newRow("wide hours") << "100:00:00,000" << "100:00:00,000";
        QTest::newRow("letters read as 0") << "ab:cd:ef,gh" << "00:00:00,000";
        // Text after the milliseconds is ignored.
        QTest::newRow("trailing text after numbers") << "00:00:02,000 X1:100" << "00:00:02,000";
        // A negative seconds field is neither borrowed nor carried. Padding it to two places puts
        // the zero before the sign.
        QTest::newRow("negative field kept") << "00:00:-1,000" << "00:00:0-1,000";
        // Hours beyond the Int32 range stop at 2147483647.
        QTest::newRow("huge hours saturate") << "99999999999:00:00,000" << "2147483647:00:00,000";
    }
    void fromText()
    {
        QFETCH(QString, text);
        QFETCH(QString, tag);
        QCOMPARE(FTime(text).tag(), tag);
    }

    void validText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "01:02:03,004" << true;
        QTest::newRow("wide hours") << "100:00:00,000" << true;
        // Valid text needs exactly two digits for minutes and seconds, three for milliseconds and
        // a comma. Hours need at least two digits and no extra leading zero. Seconds over 59, a
        // full stop or any trailing character make the text invalid.
        QTest::newRow("short fields") << "1:2:3,4" << false;
        QTest::newRow("one-digit hours") << "0:00:01,000" << false;
        QTest::newRow("padded hours") << "001:00:00,000" << false;
        QTest::newRow("short milliseconds") << "00:00:01,0" << false;
        QTest::newRow("trailing blank") << "00:00:01,000 " << false;
        QTest::newRow("full stop") << "00:00:01.500" << false;
        QTest::newRow("seconds over 59") << "00:00:75,000" << false;
        QTest::newRow("empty") << "" << false;
    }
    void validText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(FTime::isValidText(text), valid);
    }

    void fromNumbers_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("tag");
        // 1000 ms carries to a second, which carries 59 s into a minute, which carries 59 min into
        // an hour.
        QTest::newRow("all carries") << 0 << 59 << 59 << 1000 << "01:00:00,000";
        QTest::newRow("seconds and milliseconds") << 0 << 0 << 59 << 1500 << "00:01:00,500";
        // -1 s is kept and no minute is borrowed.
        QTest::newRow("negative no borrow") << 0 << 0 << -1 << 0 << "00:00:0-1,000";
        QTest::newRow("negative width 3") << 0 << 0 << 0 << -5 << "00:00:00,00-5";
        // INT_MAX ms is 2147483 s and 647 ms. Adding that to INT_MAX seconds saturates at
        // 2147483647 s, which is 596523 h 14 min 7 s.
        QTest::newRow("carry near the limit saturates")
            << 0 << 0 << std::numeric_limits<int>::max() << std::numeric_limits<int>::max()
            << "596523:14:07,647";
    }
    void fromNumbers()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, ms);
        QFETCH(QString, tag);
        QCOMPARE(FTime(h, m, s, ms).tag(), tag);
    }

    void seconds_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("tag");
        QTest::newRow("zero") << 0.0 << "00:00:00,000";
        // 3725.5 s is 1 h, 2 min and 5.5 s.
        QTest::newRow("hours and minutes") << 3725.5 << "01:02:05,500";
        // -0.25 s is written as -1 s plus 750 ms, so the milliseconds field stays positive.
        QTest::newRow("negative") << -0.25 << "00:00:0-1,750";
        // The value comes from toutEnSecondes, and 1.001 has no exact Double.
        QTest::newRow("1001 ms survives floating error") << FTime("00:00:01,001").toutEnSecondes()
                                                        << "00:00:01,001";
        QTest::newRow("999 ms") << 59.999 << "00:00:59,999";
        // 1.9996 s rounds to 2000 ms, which carries into the seconds.
        QTest::newRow("rounds to a whole second") << 1.9996 << "00:00:02,000";
        // NaN gives a zero time code.
        QTest::newRow("NaN") << std::nan("") << "00:00:00,000";
    }
    void seconds()
    {
        QFETCH(double, seconds);
        QFETCH(QString, tag);
        QCOMPARE(FTime(seconds).tag(), tag);
    }

    void roundTripThroughSeconds()
    {
        // Every millisecond of a few seconds survives the trip through a Double.
        for (int ms = 0; ms < 5000; ++ms) {
            // Splits the count: 4321 gives 4 s and 321 ms.
            const FTime t(0, 0, ms / 1000, ms % 1000);
            QCOMPARE(FTime(t.toutEnSecondes()).tag(), t.tag());
            // With 99 h 59 min in front, the larger Double leaves fewer bits for the milliseconds.
            const FTime late(99, 59, ms / 1000, ms % 1000);
            QCOMPARE(FTime(late.toutEnSecondes()).tag(), late.tag());
        }
    }

    void toSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("seconds");
        QTest::newRow("fields") << "01:02:03,004" << 3723.004;
        QTest::newRow("hundred hours") << "100:00:00,000" << 360000.0;
        // The expected 3.6e9 s is beyond the Int32 range, so toutEnSecondes must give it without
        // wrapping.
        QTest::newRow("beyond Int32 seconds") << "1000000:00:00,000" << 3600000000.0;
    }
    void toSeconds()
    {
        QFETCH(QString, text);
        QFETCH(double, seconds);
        QCOMPARE(FTime(text).toutEnSecondes(), seconds);
    }

    void add_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("sum");
        QTest::newRow("carry into minutes") << "00:00:59,800" << "00:00:00,300" << "00:01:00,100";
        QTest::newRow("carry into hours") << "00:59:59,999" << "00:00:00,001" << "01:00:00,000";
        // 5 s plus -7 s leaves -2 s in the seconds field, with no borrow.
        QTest::newRow("negative field stays") << "00:00:05,000" << "00:00:-7,000" << "00:00:0-2,000";
        QTest::newRow("sum beyond Int32 saturates") << "2147483647:00:00,000" << "1:00:00,000"
                                                    << "2147483647:00:00,000";
    }
    void add()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, sum);
        const FTime ta(a), tb(b);
        QCOMPARE(ta.ajouter(tb).tag(), sum);
        // ajouter returns the sum and leaves its operand unchanged.
        QCOMPARE(ta.tag(), FTime(a).tag());
    }

    // Usual time codes are printed by a shorter way than the others: both must give what
    // the padding of each field gives, at the edges of the usual range and beyond it.
    void tagAgreesWithPaddedFields_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("ms");
        QTest::newRow("zero") << 0 << 0 << 0 << 0;
        QTest::newRow("one digit each") << 1 << 2 << 3 << 4;
        QTest::newRow("two-digit milliseconds") << 0 << 0 << 0 << 45;
        QTest::newRow("largest usual") << 99 << 59 << 59 << 999;
        QTest::newRow("hundred hours") << 100 << 0 << 0 << 0;
        // 596523:14:07 is 2147483647 s, the largest seconds total.
        QTest::newRow("last time code") << 596523 << 14 << 7 << 999;
        // The extreme hours give the widest text, which must still fit in kLongueurMax chars.
        QTest::newRow("largest hours") << std::numeric_limits<int32_t>::max() << 59 << 59 << 999;
        QTest::newRow("negative milliseconds") << 0 << 0 << 0 << -5;
        QTest::newRow("negative seconds") << 0 << 0 << -1 << 750;
        QTest::newRow("negative hours") << -3 << 0 << 0 << 0;
        QTest::newRow("smallest hours") << std::numeric_limits<int32_t>::min() << 0 << 0 << 0;
    }
    void tagAgreesWithPaddedFields()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(int, ms);
        const FTime t(h, m, s, ms);
        QCOMPARE(t.tag(), ParZeros::texte(t));
        // ecrire fills buf and returns the count of chars written, and the QString is built from
        // that count.
        char16_t buf[FTime::kLongueurMax];
        QCOMPARE(QString(reinterpret_cast<const QChar *>(buf), t.ecrire(buf)), t.tag());
    }

    // Plain "H:M:S,ms" text is read by a shorter way; a blank before it takes the general
    // reading, which skips it, so both readings of each text must agree.
    void plainTextReadsAsTheGeneralReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("usual") << "01:02:03,004";
        QTest::newRow("short fields") << "1:2:3,4";
        QTest::newRow("carries") << "99:99:99,9999";
        QTest::newRow("nine digits") << "123456789:0:0,0";
        QTest::newRow("ten digits") << "1234567890:00:00,000";
        QTest::newRow("saturating") << "99999999999:00:00,000";
        // 1000 ms carries through seconds and minutes into hours that are already at the limit.
        QTest::newRow("carry at the limit") << "2147483647:59:59,1000";
        QTest::newRow("zeros in front") << "0000000001:00:00,000";
        QTest::newRow("last time code") << "596523:14:07,999";
        QTest::newRow("no milliseconds") << "00:00:01";
        QTest::newRow("full stop") << "00:00:01.500";
        QTest::newRow("empty field") << "00::01,000";
        QTest::newRow("trailing comma") << "00:00:01,000,";
    }
    void plainTextReadsAsTheGeneralReading()
    {
        QFETCH(QString, text);
        // The leading blank sends the text down the general reading.
        const FTime plain(text), general(u' ' + text);
        QCOMPARE(plain.tag(), general.tag());
        // Besides printing alike, the two values must compare equal.
        QCOMPARE(plain, general);
    }
};

QUILLET_TEST(TestFTime)
#include "tst_ftime.moc"
