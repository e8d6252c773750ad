/*
 * Checks how the application object turns the table's rows into SubRip text and reads such text
 * back into rows. Each data-driven test fills the table with setRows, then calls unParse,
 * unParseST, parseSRT, RedefEncoding or ConvEncoding on app(), and compares rows() or the text
 * with the expected values. Rows hold their cells in the order number, text, start, end, while a
 * written block gives the number, then the time line, then the text. cleanup closes any table
 * window so that each test starts without one.
 */
#include "common/TestRegistry.h"
#include "platform/Encodings.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "table/TableauTest.h"

#include <QtTest>

using namespace TableauTest;

// The offset column of parseSRT_data holds an optional time, so the type must be registered for
// addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<FTime>)

class TestSubRip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { app(); }

    void unParse_data()
    {
        QTest::addColumn<Rows>("table");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty table") << Rows() << QString();
        // Cells are written without checks: the second row's "bad" start and empty end still give
        // the line "bad --> ", and the text's line break stays inside its block.
        QTest::newRow("cells copied as they stand")
            << Rows{{"3", "A\nB", "00:00:01,000", "00:00:02,500"}, {"XXX", "é", "bad", ""}}
            << QStringLiteral("3\n00:00:01,000 --> 00:00:02,500\nA\nB\n\nXXX\nbad --> \né\n\n");
    }

    void unParse()
    {
        QFETCH(Rows, table);
        QFETCH(QString, text);
        setRows(table);
        QCOMPARE(app()->unParse(), text);
        // unParseST(1) must give only the first block, which is the text up to its first empty
        // line with both line ends kept, here "3\n00:00:01,000 --> 00:00:02,500\nA\nB\n\n". An
        // empty table has no block, so this check is skipped.
        if (!table.isEmpty())
            QCOMPARE(app()->unParseST(1), text.left(text.indexOf(QLatin1String("\n\n")) + 2));
    }

    void parseSRT_data()
    {
        QTest::addColumn<Rows>("present");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<std::optional<FTime>>("offset");
        QTest::addColumn<Rows>("after");

        const QString block = QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHello\nworld");
        const Rows one = {{"1", "Hello\nworld", "00:00:01,000", "00:00:02,000"}};
        const std::optional<FTime> none;
        const Rows present = {{"1", "Present", "00:00:05,000", "00:00:06,000"}};

        QTest::newRow("no final line end") << Rows() << block << true << none << one;
        QTest::newRow("one final line end") << Rows() << block + "\n" << true << none << one;
        QTest::newRow("three final line ends") << Rows() << block + "\n\n\n" << true << none << one;
        QTest::newRow("two blocks, two empty lines between")
            << Rows() << block + "\n\n\n2\n00:00:03,000 --> 00:00:04,000\nSecond\n" << true << none
            << one + Rows{{"2", "Second", "00:00:03,000", "00:00:04,000"}};
        // An unfinished last block, whether a number alone or a number and a time line with no
        // text, is dropped, and the block before it is kept.
        QTest::newRow("lone number line at the end adds nothing")
            << Rows() << block + "\n\n2" << true << none << one;
        QTest::newRow("number and time line at the end: empty text, dropped")
            << Rows() << block + "\n\n2\n00:00:03,000 --> 00:00:04,000" << true << none << one;
        // Read as opening reads a file: a number of 0 is a number, a line that is no time line
        // is text.
        QTest::newRow("block numbered 0, a text line starting with a number")
            << Rows() << QStringLiteral("0\n00:00:09,000 --> 00:00:10,000\n5 ans\n00:00:01,000 x 00:00:02,000\nLu\n")
            << true << none << Rows{{"1", "5 ans\n00:00:01,000 x 00:00:02,000\nLu", "00:00:09,000", "00:00:10,000"}};
        QTest::newRow("arrow without blanks: block dropped")
            << Rows() << QStringLiteral("1\n00:00:01,000-->00:00:02,000\nLost\n") << true << none
            << Rows();
        // Blanks around the arrow are accepted, and the 3 s offset is added to both times, so 1 s
        // becomes 4 s and 2 s becomes 5 s.
        QTest::newRow("two blanks around the arrow")
            << Rows() << QStringLiteral("1\n00:00:01,000  -->  00:00:02,000\nText\n") << true
            << std::optional(FTime(QStringLiteral("00:00:03,000")))
            << Rows{{"1", "Text", "00:00:04,000", "00:00:05,000"}};
        // 0.600 s plus 59.500 s is 60.100 s, which must carry into the minutes as 00:01:00,100.
        QTest::newRow("offset carries upward")
            << Rows() << QStringLiteral("1\n00:00:00,600 --> 00:00:01,700\nX\n") << true
            << std::optional(FTime(QStringLiteral("00:00:59,500")))
            << Rows{{"1", "X", "00:01:00,100", "00:01:01,200"}};
        // The rows that are read join the present ones ordered by start, with the 1 s block before
        // the 5 s row, and the numbers are rewritten, so the present row becomes 2.
        QTest::newRow("without clearing, sorted with the present rows")
            << present << block << false << none
            << Rows{{"1", "Hello\nworld", "00:00:01,000", "00:00:02,000"},
                    {"2", "Present", "00:00:05,000", "00:00:06,000"}};
        QTest::newRow("clearing drops the present rows") << present << block << true << none << one;
        QTest::newRow("frame-based text adds nothing")
            << present << QStringLiteral("{10}{20}Hello|world\n{30}{40}Bye\n") << false << none
            << present;
    }

    void parseSRT()
    {
        QFETCH(Rows, present);
        QFETCH(QString, text);
        QFETCH(bool, clear);
        QFETCH(std::optional<FTime>, offset);
        QFETCH(Rows, after);
        FakeSystemServices services;
        setRows(present);
        // Cleared first, so the check after the call proves that parseSRT sets the flag even when
        // it adds no row.
        app()->parsed = false;
        app()->parseSRT(text, clear, offset);
        QCOMPARE(rows(), after);
        QVERIFY(app()->parsed);
    }

    // Rows written by unParse and read back with clearing must come out the same, with blanks at
    // both ends of a text, two accented lines and hours past 99. Writing them again must give the
    // same text.
    void writtenTextReadsBack()
    {
        FakeSystemServices services;
        const Rows table = {{"1", "Première ligne\nseconde", "00:00:01,000", "00:00:02,500"},
                            {"2", "  blanks  ", "00:00:03,000", "00:00:04,000"},
                            {"3", "Third", "101:00:00,000", "101:00:02,000"}};
        setRows(table);
        const QString text = app()->unParse();
        app()->parseSRT(text, true);
        QCOMPARE(rows(), table);
        QCOMPARE(app()->unParse(), text);
    }

    void readBackInAnotherEncoding_data()
    {
        QTest::addColumn<bool>("declared"); // RedefEncoding, else ConvEncoding
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        // When declared, the text's bytes in "from" are read as "to": the UTF-8 bytes of É, é and
        // € each become one Latin-1 character, and the Latin-9 byte of € reads as ¤. When
        // converted, characters stay if "to" can hold them, and in ASCII É, é and € are lost.
        const QString ete = QString::fromUtf8("Été 5 €");
        QTest::newRow("UTF-8 bytes declared Latin-1") << true << "UTF-8" << "ISO-8859-1" << ete
                                                      << QString::fromUtf8("Ã\u0089tÃ© 5 â\u0082¬");
        QTest::newRow("Latin-9 bytes declared Latin-1") << true << "ISO-8859-15" << "ISO-8859-1" << ete
                                                        << QString::fromUtf8("Été 5 ¤");
        QTest::newRow("UTF-8 converted to Latin-9") << false << "UTF-8" << "ISO-8859-15" << ete << ete;
        QTest::newRow("UTF-8 converted to ASCII loses what it cannot hold")
            << false << "UTF-8" << "US-ASCII" << ete << QStringLiteral("t 5 ");
    }
    // The table's own text is read back: with its bytes in the present encoding declared to
    // be in another, or converted to another; that encoding becomes the subtitles' one.
    void readBackInAnotherEncoding()
    {
        QFETCH(bool, declared);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QFETCH(QString, read);
        FakeSystemServices services;
        const TextEncoding target = Encodings::byInternetName(to);
        app()->setEncodageDesSousTitres(Encodings::byInternetName(from));
        // An unknown encoding name fails here rather than letting the test pass on nothing.
        QVERIFY(target.isValid() && app()->encodageDesSousTitres().isValid());
        setRows({{"1", text, "00:00:01,000", "00:00:02,000"}, {"2", "B", "00:00:03,000", "00:00:04,000"}});
        if (declared)
            app()->RedefEncoding(target);
        else
            app()->ConvEncoding(target);
        QCOMPARE(rows(), (Rows{{"1", read, "00:00:01,000", "00:00:02,000"}, {"2", "B", "00:00:03,000", "00:00:04,000"}}));
        // Either call leaves the target as both the subtitles' encoding and the global master
        // encoding.
        QCOMPARE(app()->encodageDesSousTitres(), target);
        QCOMPARE(Globales::Glo_MasterEncoding, target);
        QVERIFY(app()->parsed);
    }

    void cleanup()
    {
        if (Wtableau *t = Wtableau::existing())
            t->close();
    }
};

QUILLET_TEST(TestSubRip)
#include "tst_subrip.moc"
