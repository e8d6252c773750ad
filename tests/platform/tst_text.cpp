#include "common/TestRegistry.h"
#include "platform/Text.h"

#include <QtTest>

// "a" (1 byte), "é" (2 bytes), "€" (3 bytes), "😀" (a surrogate pair, 4 bytes), "b".
static const QString kMixed = QString::fromUtf8("aé€😀b");

class TestText : public QObject
{
    Q_OBJECT
private slots:
    void lineFeeds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << "a\nb\n";
        QTest::newRow("lone CR") << "a\rb\r" << "a\nb\n";
        QTest::newRow("CR CR LF is one line end") << "a\r\r\nb\r\r\n" << "a\nb\n";
        QTest::newRow("CR then CR CR LF") << "a\r\r\r\nb" << "a\n\nb";
        QTest::newRow("CR CR at the end") << "a\r\r" << "a\n\n";
        QTest::newRow("LF CR is two line ends") << "a\n\rb" << "a\n\nb";
        QTest::newRow("LF unchanged") << "a\n\nb" << "a\n\nb";
    }
    void lineFeeds()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString before = text;
        QCOMPARE(Text::toLineFeeds(text), expected);
        QCOMPARE(text, before); // a text still shared is converted in a copy of its own
        QCOMPARE(Text::toLineFeeds(std::move(text)), expected);
    }

    // Every length around the blocks the count goes by, line feeds at both edges, and a text
    // of nothing but line feeds (where a block's own count would overflow if it grew too big).
    void lineFeedsCounted()
    {
        for (qsizetype size = 0; size <= 130; ++size) {
            QString text(size, u'\u00e9');
            for (qsizetype at : {qsizetype(0), size / 2, size - 1, qsizetype(31), qsizetype(32), qsizetype(64)}) {
                if (at >= 0 && at < size)
                    text[at] = u'\n';
            }
            QCOMPARE(Text::countLineFeeds(text), QStringView(text).count(u'\n'));
            QCOMPARE(Text::countLineFeeds(QStringView(text).mid(size / 3)), QStringView(text).mid(size / 3).count(u'\n'));
        }
        QCOMPARE(Text::countLineFeeds(QString(100001, u'\n')), 100001);
        QCOMPARE(Text::countLineFeeds(QString(100001, QChar(0x010a))), 0); // the same low byte
    }

    // The unit found near the start and far from it, from every place, as the general search
    // finds it.
    void unitFound()
    {
        for (qsizetype size : {0, 1, 31, 32, 33, 40, 100}) {
            for (qsizetype at : {qsizetype(-1), qsizetype(0), qsizetype(31), qsizetype(32), qsizetype(33), size - 1}) {
                QString text(size, u'-');
                if (at >= 0 && at < size)
                    text[at] = u'>';
                for (qsizetype from = 0; from <= size + 4; ++from)
                    QCOMPARE(Text::indexOfUnit(text, u'>', from), QStringView(text).indexOf(u'>', from));
            }
        }
    }

    void characters_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("midTwo");
        QTest::newRow("1") << 1 << 0 << "" << "aé";
        QTest::newRow("2") << 2 << 1 << "a" << "é€";
        QTest::newRow("4, the surrogate pair") << 4 << 3 << "aé€" << "😀b";
        QTest::newRow("5, after the pair") << 5 << 5 << "aé€😀" << "b";
        QTest::newRow("6, one past the end") << 6 << 6 << "aé€😀b" << "";
        QTest::newRow("9, far past the end") << 9 << 6 << "aé€😀b" << "";
    }
    void characters()
    {
        QFETCH(int, position);
        QFETCH(int, index);
        QFETCH(QString, left);
        QFETCH(QString, midTwo);
        QCOMPARE(Text::length(kMixed), 5);
        QCOMPARE(Text::indexFromPosition(kMixed, position), index);
        QCOMPARE(Text::positionFromIndex(kMixed, index), qMin(position, 6));
        QCOMPARE(Text::left(kMixed, position - 1), left);
        QCOMPARE(Text::mid(kMixed, position, 2), midTwo);
        QCOMPARE(Text::mid(kMixed, position), kMixed.mid(index));
    }

    void secondHalfOfPair()
    {
        QCOMPARE(Text::positionFromIndex(kMixed, 4), 4);
        QCOMPARE(Text::bytePositionFromIndex(kMixed, 4), 7);
    }

    void bytes_data()
    {
        QTest::addColumn<int>("bytePosition");
        QTest::addColumn<int>("index");
        QTest::newRow("a") << 1 << 0;
        QTest::newRow("é") << 2 << 1;
        QTest::newRow("inside é") << 3 << 2;
        QTest::newRow("€") << 4 << 2;
        QTest::newRow("inside €") << 5 << 3;
        QTest::newRow("😀") << 7 << 3;
        QTest::newRow("inside 😀") << 8 << 5;
        QTest::newRow("b") << 11 << 5;
        QTest::newRow("past the end") << 12 << 6;
        QTest::newRow("below 1") << 0 << 0;
    }
    void bytes()
    {
        QFETCH(int, bytePosition);
        QFETCH(int, index);
        QCOMPARE(Text::indexFromBytePosition(kMixed, bytePosition), index);
        // The character found begins at or after the byte position, where the UTF-8 form says.
        const qsizetype begins = Text::bytePositionFromIndex(kMixed, index);
        QCOMPARE(begins, kMixed.left(index).toUtf8().size() + 1);
        QVERIFY(begins >= bytePosition);
    }

    // Lines cut at 4 units for the screen; a null text when none is longer.
    void linesCutForTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const QString whole; // null: shown as it is
        QTest::newRow("empty") << "" << whole;
        QTest::newRow("4 units: whole") << "abcd" << whole;
        QTest::newRow("5 units: cut") << "abcde" << "abcd…";
        QTest::newRow("lines of 4 and empty lines: whole") << "abcd\n\nefgh\n" << whole;
        QTest::newRow("only the long line is cut") << "ab\nabcdefgh\n\nxy" << "ab\nabcd…\n\nxy";
        QTest::newRow("several long lines, last one too") << "abcdef\nghijkl" << "abcd…\nghij…";
        QTest::newRow("a line end kept after a cut line") << "abcdef\n" << "abcd…\n";
        QTest::newRow("a pair across the cut stays whole") << "abc😀d" << "abc…";
        QTest::newRow("a pair before the cut is kept") << "ab😀cd" << "ab😀…";
    }
    void linesCutForTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        const QString cut = Text::lignesCoupees(text, 4);
        QCOMPARE(cut.isNull(), shown.isNull());
        QCOMPARE(cut, shown);
    }
};

QUILLET_TEST(TestText)
#include "tst_text.moc"
