/*
 * Checks how Numbers reads numbers from text, rounds doubles to int and writes integers as decimal
 * digits. Val and toInt32 are checked against fixed rows. ecrireDecimal and nombreDeChiffres are
 * checked against QString::number over wide spans of values. Guard units placed around the written
 * digits show any write outside the returned count.
 */
#include "common/TestRegistry.h"
#include "platform/Numbers.h"

#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    // Val reads only the leading part of the text that forms a number, after blanks and an
    // optional sign. "3.25 s" gives 3.25 and "1,5" gives 1. A text with no digits to start from,
    // such as "abc", "-" or the row named for Arabic digits, gives 0.
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("leading blanks and sign") << "  -7x" << -7.0;
        QTest::newRow("fraction") << "3.25 s" << 3.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An exponent mark with no digits after it is not taken, so the number before it stands.
        QTest::newRow("exponent without digits") << "2e" << 2.0;
        QTest::newRow("comma is not a decimal point") << "1,5" << 1.0;
        QTest::newRow("plus sign") << "+8" << 8.0;
        QTest::newRow("lone sign") << "-" << 0.0;
        // Values outside the double range do not fail: a magnitude too small reads as 0, and one
        // too large as infinity with its sign.
        QTest::newRow("underflow reads as 0") << "1e-400" << 0.0;
        QTest::newRow("overflow reads as infinity") << "-1e400" << -std::numeric_limits<double>::infinity();
        QTest::newRow("arabic digits are not read") << QString::fromUtf8("\u0663") << 0.0;
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(Numbers::Val(text), expected);
    }

    void toInt32_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // Halves round away from zero in both directions: 2.5 gives 3 and -2.5 gives -3. NaN gives
        // 0. Values past either int limit, infinity included, clamp to that limit.
        QTest::newRow("half up") << 2.5 << 3;
        QTest::newRow("half away from zero") << -2.5 << -3;
        QTest::newRow("below half") << 1.4999 << 1;
        QTest::newRow("nan") << std::nan("") << 0;
        QTest::newRow("above max") << 1e12 << std::numeric_limits<int>::max();
        QTest::newRow("below min") << -1e12 << std::numeric_limits<int>::min();
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::max();
        // The product and difference need not come out at exactly 1. Rounding to nearest still
        // gives 1 where truncation could give 0.
        QTest::newRow("1001 ms survives float error") << (1.001 * 1000.0 - 1000.0) << 1;
    }
    void toInt32()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(Numbers::toInt32(value), expected);
    }

    // The digits written in place are the text QString::number gives, at the limits too.
    void ecrireDecimal()
    {
        // The list holds zero, both signs, the 99/100 change of digit count and the int32 and
        // int64 limits. The int64 minimum is the one value whose negation overflows qint64.
        const qint64 values[] = {0, 7, -7, 10, 99, 100, -100, std::numeric_limits<int32_t>::max(),
                                 std::numeric_limits<int32_t>::min(), std::numeric_limits<int64_t>::max(),
                                 std::numeric_limits<int64_t>::min()};
        for (const qint64 value : values) {
            // Twenty units hold the longest text possible, the int64 minimum: a sign and 19
            // digits.
            char16_t out[20];
            const int n = Numbers::ecrireDecimal(out, value);
            QCOMPARE(QStringView(out, n), QString::number(value));
        }
        // Every count of digits, odd and even, and every pair of digits in each place.
        for (qint64 value = -1000; value <= 100000; value += value < 1000 ? 1 : 997) {
            char16_t out[20];
            const int n = Numbers::ecrireDecimal(out, value);
            QCOMPARE(QStringView(out, n), QString::number(value));
        }
        // The values run 1, 19, 199 and so on, so value + 1 carries through every trailing nine
        // (199 gives 200). The bound keeps value * 10 + 9 within int64.
        for (qint64 value = 1; value > 0 && value < std::numeric_limits<int64_t>::max() / 10; value = value * 10 + 9) {
            char16_t out[20];
            QCOMPARE(QStringView(out, Numbers::ecrireDecimal(out, value)), QString::number(value));
            QCOMPARE(QStringView(out, Numbers::ecrireDecimal(out, value + 1)), QString::number(value + 1));
        }
    }

    // The digits counted without writing them, and written as bytes, at every power of ten and
    // one below it: the bytes are those of the UTF-16 text, and nothing is written around them.
    void digitsCountedAndWrittenAsBytes()
    {
        // quint64 max has 20 digits and lies beyond qint64, so it is only counted.
        QList<quint64> values{0, std::numeric_limits<quint64>::max()};
        // The bound stops p at 10^18, so p * 10 - 1 still fits as 10^19 - 1 without overflow.
        for (quint64 p = 1; p <= std::numeric_limits<quint64>::max() / 10; p *= 10)
            values << p - 1 << p << p + 1 << p * 10 - 1;
        for (const quint64 value : values) {
            QCOMPARE(Numbers::nombreDeChiffres(value), QString::number(value).size());
            // ecrireDecimal takes a qint64, so larger values are only counted.
            if (value > quint64(std::numeric_limits<int64_t>::max()))
                continue;
            for (const qint64 signe : {qint64(value), -qint64(value)}) {
                char octets[24];
                // Writing starts one unit in, past a '#' guard, so a stray write just before or
                // just after the n digits changes a guard and fails the check.
                std::fill(std::begin(octets), std::end(octets), '#');
                const int n = Numbers::ecrireDecimal(octets + 1, signe);
                QCOMPARE(QLatin1StringView(octets + 1, n), QString::number(signe));
                QCOMPARE(octets[0], '#');
                QCOMPARE(octets[n + 1], '#');
                char16_t unites[24];
                std::fill(std::begin(unites), std::end(unites), u'#');
                // The char16_t form must return the same count as the byte form.
                QCOMPARE(Numbers::ecrireDecimal(unites + 1, signe), n);
                QCOMPARE(unites[0], u'#');
                QCOMPARE(unites[n + 1], u'#');
            }
        }
    }
};

QUILLET_TEST(TestNumbers)
#include "tst_numbers.moc"
