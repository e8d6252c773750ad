/*
 * Tests EnsembleSousTitres, the subtitle set, as read from numbered time-coded blocks or from
 * frame-based "{start}{end}text" lines, both whole through its constructors and piece by piece
 * through its Lecteur. describe() turns a set into one comparable line per subtitle, so most slots
 * check a reading with a single string comparison. readInPieces_data first runs read_data, so
 * every whole-text case is also fed in pieces of every size, alongside extra line-end cases. Other
 * slots cover the lines left out, the frame-rate callback, sorting on large input, adding and
 * removing, writing back with formater, extracts and names.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "model/EnsembleSousTitres.h"
#include "platform/Text.h"

#include <QFile>
#include <QStringDecoder>
#include <QtTest>

namespace {

// One line per subtitle: "number start end text", line ends of the text shown as "\n".
QString describe(const EnsembleSousTitres &set)
{
    QStringList rows;
    // get() is 1-based, so n runs from 1 to count().
    for (int n = 1; n <= set.count(); ++n) {
        const SousTitre *st = set.get(n);
        // Line ends in a text are written as "\n", so each subtitle stays on one line of the
        // result.
        rows << QString("%1 %2 %3 %4")
                    .arg(st->getNumero())
                    .arg(st->getDebut().tag(), st->getFin().tag(),
                         QString(st->getTexte()).replace('\n', "\\n"));
    }
    return rows.join('\n');
}

SousTitre subtitle(const QString &debut, const QString &fin, const QString &texte)
{
    // Both times are read from text, as in the table, before the subtitle is built.
    return SousTitre(FTime(debut), FTime(fin), texte);
}

} // namespace

class TestEnsembleSousTitres : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const QString a = "1\n00:00:01,000 --> 00:00:02,000\nA";
        const QString b = "2\n00:00:03,000 --> 00:00:04,000\nB";
        // The reading expected from a and b; many rows differ from a + "\n\n" + b only in the
        // lines around the blocks.
        const QString readAB = "1 00:00:01,000 00:00:02,000 A\n2 00:00:03,000 00:00:04,000 B";
        QTest::newRow("one empty line between") << a + "\n\n" + b << readAB;
        QTest::newRow("two empty lines between") << a + "\n\n\n" + b << readAB;
        QTest::newRow("three empty lines between") << a + "\n\n\n\n" + b << readAB;
        QTest::newRow("one leading empty line") << "\n" + a + "\n\n" + b << readAB;
        QTest::newRow("two leading empty lines") << "\n\n" + a + "\n\n" + b << readAB;
        QTest::newRow("byte-order mark") << QChar(0xFEFF) + a + "\n\n" + b << readAB;
        QTest::newRow("no empty line between") << a + "\n" + b << readAB;
        QTest::newRow("time line after a text line, no number")
            << a + "\n00:00:03,000 --> 00:00:04,000\nB" << readAB;
        // "00:00:03 --> later" is no time line, so "2" and the lines after it stay part of A's
        // text, and no second subtitle is read.
        QTest::newRow("digits then no time line stay text")
            << a + "\n2\n00:00:03 --> later\nB" << "1 00:00:01,000 00:00:02,000 A\\n2\\n00:00:03 --> later\\nB";
        QTest::newRow("lines of blanks and tabs between")
            << a + "\n \t \n" + b << readAB;
        QTest::newRow("line of blanks inside a text")
            << "1\n00:00:01,000 --> 00:00:02,000\nA\n  \nA2\n\n" + b << readAB;
        QTest::newRow("block numbered 0") << "0\n00:00:01,000 --> 00:00:02,000\nA\n\n" + b << readAB;
        QTest::newRow("invisible marks before numbers")
            << QString::fromUtf8("\u200F1\n00:00:01,000 --> 00:00:02,000\nA\n\n\u200B\u200E2\n00:00:03,000 --> 00:00:04,000\nB")
            << readAB;
        QTest::newRow("ends with one line end") << a + "\n" << "1 00:00:01,000 00:00:02,000 A";
        QTest::newRow("ends with blanks") << a + "\n  \n\t" << "1 00:00:01,000 00:00:02,000 A";
        QTest::newRow("ends with two line ends") << a + "\n\n" << "1 00:00:01,000 00:00:02,000 A";
        // The file's numbers are not kept: 7 and 8 come out as 1 and 2.
        QTest::newRow("numbers replaced")
            << "7\n00:00:01,000 --> 00:00:02,000\nA\n\n8\n00:00:03,000 --> 00:00:04,000\nB" << readAB;
        QTest::newRow("sorted by start") << b + "\n\n" + a << readAB;
        QTest::newRow("equal starts keep the file's order")
            << "1\n00:00:01,000 --> 00:00:02,000\nX\n\n2\n00:00:01,000 --> 00:00:03,000\nY\n\n"
               "3\n00:00:01,000 --> 00:00:04,000\nZ"
            << "1 00:00:01,000 00:00:02,000 X\n2 00:00:01,000 00:00:03,000 Y\n"
               "3 00:00:01,000 00:00:04,000 Z";
        // Out of order elsewhere, so the subtitles are sorted: equal starts still keep it.
        QTest::newRow("equal starts keep the file's order when sorted")
            << "1\n00:00:05,000 --> 00:00:06,000\nLast\n\n2\n00:00:01,000 --> 00:00:02,000\nX\n\n"
               "3\n00:00:01,000 --> 00:00:03,000\nY\n\n4\n00:00:00,500 --> 00:00:04,000\nFirst\n\n"
               "5\n00:00:01,000 --> 00:00:04,000\nZ"
            << "1 00:00:00,500 00:00:04,000 First\n2 00:00:01,000 00:00:02,000 X\n"
               "3 00:00:01,000 00:00:03,000 Y\n4 00:00:01,000 00:00:04,000 Z\n"
               "5 00:00:05,000 00:00:06,000 Last";
        // A zero length (5,000 to 5,000) and an end before the start (6,000 to 5,999) are both
        // dropped, and B is renumbered 1.
        QTest::newRow("end not after start dropped")
            << "1\n00:00:05,000 --> 00:00:05,000\nZero\n\n2\n00:00:06,000 --> 00:00:05,999\nBack\n\n" + b
            << "1 00:00:03,000 00:00:04,000 B";
        QTest::newRow("missing number line, hours 01")
            << a + "\n\n01:00:00,000 --> 01:00:01,500\nLate"
            << "1 00:00:01,000 00:00:02,000 A\n2 01:00:00,000 01:00:01,500 Late";
        // A full stop before the milliseconds is read, and written back with a comma.
        QTest::newRow("full stop milliseconds")
            << "1\n00:00:01.250 --> 00:00:02.750\nA" << "1 00:00:01,250 00:00:02,750 A";
        QTest::newRow("nothing readable") << "hello\nworld" << "";
        QTest::newRow("empty") << "" << "";
        // At 25 frames a second, {50}{100} gives 2 to 4 seconds and '|' a line end; the "plain
        // text" line is left out, and {0}{25} sorts first.
        QTest::newRow("frame-based")
            << "{50}{100}Two|lines\n\nplain text\n{0}{25}First"
            << "1 00:00:00,000 00:00:01,000 First\n2 00:00:02,000 00:00:04,000 Two\\nlines";
        // With a frame line first, a later numbered block gives a subtitle with its times but an
        // empty text.
        QTest::newRow("first character decides the kind")
            << "{25}{75}x\n" + a << "1 00:00:01,000 00:00:03,000 x\n2 00:00:01,000 00:00:02,000 ";
    }
    void read()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // 25.0 is the frame rate used for frame-based text.
        QCOMPARE(describe(EnsembleSousTitres(text, 25.0)), expected);
    }

    // Given a piece at a time, at every piece size, a text reads as it reads whole once its
    // line ends are LF: the same subtitles, the same pieces left out at the same lines, the
    // frame rate asked as often, and the text given back is that text.
    void readInPieces_data()
    {
        // The expected column is unused here: each text is compared with a whole reading of its
        // own LF version, so the added rows leave it empty.
        read_data();
        const QString a = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA";
        QTest::newRow("CR LF") << a + "\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n" << QString();
        QTest::newRow("CR CR LF and lone CR")
            << "1\r\r\n00:00:01,000 --> 00:00:02,000\rA\r\r\r\r\n\r2\n00:00:03,000 --> 00:00:04,000\r\rB\r" << QString();
        QTest::newRow("runs of CR") << a + "\r\r\r\r\r\r\n\r\r\n" + a + "\r\r" << QString();
        QTest::newRow("pieces left out, no blank line at the end")
            << "1\nHello\n\n2\n00:00:05,000 --> 00:00:04,000\nX\n\n\n" + a << QString();
        QTest::newRow("two byte-order marks") << QString(2, QChar(0xFEFF)) + a << QString();
        QTest::newRow("byte-order mark then frames") << QChar(0xFEFF) + QString("{10}{20}a\r\n{30}{40}b") << QString();
        QTest::newRow("only a byte-order mark") << QString(QChar(0xFEFF)) << QString();
        QTest::newRow("lines of invisible marks between")
            << QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nA\n\u200B\u200E\n2\n00:00:03,000 --> 00:00:04,000\nB")
            << QString();
    }
    void readInPieces()
    {
        QFETCH(QString, text);
        const QString lf = Text::toLineFeeds(text);
        int askedWhole = 0;
        // The callback counts how often the frame rate is asked for, so the pieced reading can be
        // checked to ask just as often.
        const EnsembleSousTitres whole(lf, 25.0, [&] {
            ++askedWhole;
            return 10.0;
        });
        const std::vector<int32_t> &leftWhole = whole.piecesIgnorees();
        // Sizes run to text.size() + 1, so one piece holds the whole text and one is larger than
        // it; an empty text feeds no piece and only calls finir().
        for (qsizetype size = 1; size <= text.size() + 1; ++size) {
            int asked = 0;
            // The Lecteur gets the frame rate, the callback and the total length ahead of any
            // piece.
            EnsembleSousTitres::Lecteur lecteur(
                25.0,
                [&] {
                    ++asked;
                    return 10.0;
                },
                text.size());
            QString given;
            for (qsizetype at = 0; at < text.size(); at += size) {
                const QStringView piece = QStringView(text).mid(at, size);
                // place(n) gives room for n characters, the piece is copied into it, and ecrit(n)
                // takes them in.
                std::copy(piece.begin(), piece.end(), lecteur.place(piece.size()));
                given += lecteur.ecrit(piece.size());
            }
            // Whatever ecrit returned, plus finir's rest, must equal the LF text, even when a CR
            // and its LF fall in different pieces (size 1).
            given += lecteur.finir();
            const EnsembleSousTitres set = lecteur.ensemble();
            const std::vector<int32_t> &left = set.piecesIgnorees();
            QCOMPARE(given, lf);
            QCOMPARE(describe(set), describe(whole));
            QCOMPARE(QList<int>(left.begin(), left.end()), QList<int>(leftWhole.begin(), leftWhole.end()));
            QCOMPARE(asked, askedWhole);
        }
    }

    void piecesLeftOut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("read");
        QTest::addColumn<QList<int>>("lines");
        const QString a = "1\n00:00:01,000 --> 00:00:02,000\nA";
        // Blank lines, including a line of one space, are not pieces, so nothing is listed.
        QTest::newRow("none") << a + "\n\n \n\n" << 1 << QList<int>();
        QTest::newRow("no time line") << "1\nHello\n\n" + a << 1 << QList<int>{1};
        QTest::newRow("end before start, broken arrow, no number")
            << a + "\n\n2\n00:00:05,000 --> 00:00:04,000\nX\n\n\n3\n00:00:06,000 -> 00:00:07,000\nY\n\nZ"
            << 1 << QList<int>{5, 10, 14};
        // The "Title" line is left out on its own, and the block after it is still read.
        QTest::newRow("text before a block, without an empty line") << "Title\n" + a << 1 << QList<int>{1};
        QTest::newRow("frame-based lines") << "{10}{20}a\nplain\n\n{30}{30}b\n{40}{50}c" << 2 << QList<int>{2, 4};
    }
    // Every piece that gives no subtitle is listed by the line it begins on; blank lines are
    // not pieces.
    void piecesLeftOut()
    {
        QFETCH(QString, text);
        QFETCH(int, read);
        QFETCH(QList<int>, lines);
        const EnsembleSousTitres set(text, 10.0);
        QCOMPARE(set.count(), read);
        const std::vector<int32_t> &left = set.piecesIgnorees();
        QCOMPARE(QList<int>(left.begin(), left.end()), lines);
    }

    // A file large enough that the heap grows at once for its texts: every text whole and in
    // place, the order kept, and the room handed back and taken again by a second read.
    void largeFile()
    {
        constexpr int kCount = 60000;
        QString text;
        for (int i = 1; i <= kCount; ++i) {
            // Out of order every tenth subtitle, so that the set is put in order where it stands.
            const int second = i % 10 == 0 ? i - 5 : i;
            text += QStringLiteral("%1\n%2 --> %3\n").arg(i).arg(FTime(double(second)).tag(), FTime(second + 0.5).tag());
            // The texts vary in length from 1 to 97 x's and carry a non-ASCII sign.
            text += QString::fromUtf8("Réplique numéro %1 \u20AC\n").arg(i) + QString(i % 97 + 1, QChar(u'x')) + QStringLiteral("\n\n");
        }
        // Two bytes per UTF-16 unit, so this checks that the text takes over 8 MiB.
        QVERIFY(text.size() * 2 > 8 << 20);
        // The second pass reads the same text again, after the first set is gone.
        for (int pass = 0; pass < 2; ++pass) {
            const EnsembleSousTitres set(text, 25.0);
            QCOMPARE(set.count(), kCount);
            double before = -1;
            for (int k = 1; k <= kCount; ++k) {
                const SousTitre *st = set.get(k);
                const double start = st->getDebut().toutEnSecondes();
                // Non-decreasing starts prove that the tenth-subtitle shifts were sorted into
                // place.
                QVERIFY(start >= before);
                before = start;
                const QString texte = st->getTexte();
                // Field 2 of "Réplique numéro N" is N, the number the subtitle was written with,
                // so each text is checked against what it was given, wherever sorting put it.
                const int i = texte.section(u' ', 2, 2).toInt();
                QCOMPARE(texte, QString::fromUtf8("Réplique numéro %1 \u20AC\n").arg(i) + QString(i % 97 + 1, QChar(u'x')));
            }
        }
    }

    void realWorldFile()
    {
        // Byte-order mark, CR LF line ends, runs of empty lines, a block without its number.
        QFile file(TestEnv::dataPath("model_bom_crlf.srt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // ConvertInitialBom keeps the byte-order mark as U+FEFF in the string, so the reader sees
        // it, as the next line checks.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString raw = decoder(file.readAll());
        QCOMPARE(raw.front(), QChar(0xFEFF));
        QVERIFY(raw.contains("\r\n"));
        // CR LF line ends become LF before reading, as the whole-text constructor is given them
        // elsewhere.
        const EnsembleSousTitres set(Text::toLineFeeds(raw), 25.0);
        QCOMPARE(describe(set), QString::fromUtf8("1 00:00:01,000 00:00:02,000 First line\\nsecond line\n"
                                                  "2 00:00:03,250 00:00:04,500 Full stops\n"
                                                  "3 00:00:05,000 00:00:06,000 Été à l’ombre\n"
                                                  "4 01:00:00,000 01:00:02,000 No number, hour one"));
    }

    void frameRateQuestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<QString>("expected");
        // The callback's answer of 10 replaces 25: {10}{20} reads as 1 to 2 seconds.
        QTest::newRow("frame-based text asks once")
            << "{10}{20}a\n{30}{40}b" << 10.0 << 1
            << "1 00:00:01,000 00:00:02,000 a\n2 00:00:03,000 00:00:04,000 b";
        // An answer of 0 is asked for once and gives no subtitles.
        QTest::newRow("answer of 0 reads no times") << "{10}{20}a" << 0.0 << 1 << "";
        // With a numbered block first, the frame line {50}{75} is read at 25 as 2 to 3 seconds,
        // and the callback is not called.
        QTest::newRow("SubRip text never asks")
            << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n{50}{75}b" << 10.0 << 0
            << "1 00:00:01,000 00:00:02,000 A\n2 00:00:02,000 00:00:03,000 b";
    }
    void frameRateQuestion()
    {
        QFETCH(QString, text);
        QFETCH(double, answer);
        QFETCH(int, asked);
        QFETCH(QString, expected);
        int calls = 0;
        const EnsembleSousTitres set(text, 25.0, [&] {
            ++calls;
            return answer;
        });
        QCOMPARE(calls, asked);
        QCOMPARE(describe(set), expected);
    }

    void addAndRemove()
    {
        EnsembleSousTitres set("1\n00:00:02,000 --> 00:00:03,000\nB\n\n2\n00:00:04,000 --> 00:00:05,000\nC", 25.0);
        set.add(subtitle("00:00:01,000", "00:00:01,500", "A"));
        // Added subtitles go in by start; C0 shares C's start of 4,000 and lands after it.
        set.add(subtitle("00:00:04,000", "00:00:04,500", "C0"));
        set.add(subtitle("00:00:09,000", "00:00:09,500", "D"));
        QCOMPARE(describe(set), QString("1 00:00:01,000 00:00:01,500 A\n2 00:00:02,000 00:00:03,000 B\n"
                                        "3 00:00:04,000 00:00:05,000 C\n4 00:00:04,000 00:00:04,500 C0\n"
                                        "5 00:00:09,000 00:00:09,500 D"));
        // Numbers close up after each removal, so the second remove(3) takes C0, which was 4
        // before.
        set.remove(1);
        set.remove(3);
        QCOMPARE(describe(set), QString("1 00:00:02,000 00:00:03,000 B\n2 00:00:04,000 00:00:05,000 C\n"
                                        "3 00:00:09,000 00:00:09,500 D"));
        // Numbers outside 1..count(), the int extremes among them, make remove do nothing and get
        // return nullptr.
        for (int outside : {0, -1, 4, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
            set.remove(outside);
            QCOMPARE(set.get(outside), nullptr);
        }
        QCOMPARE(set.count(), 3);
        EnsembleSousTitres empty;
        QCOMPARE(empty.count(), 0);
        QCOMPARE(empty.get(1), nullptr);
        empty.remove(1);
    }

    void formater_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("expected");
        // Type 1 writes numbered blocks, type 2 frame lines at the given 10 a second (3 seconds is
        // {30}, a line end is '|'), and type 0 writes nothing.
        QTest::newRow("SubRip") << 1
                                << "1\n00:00:01,000 --> 00:00:02,000\nA\nA2\n\n2\n00:00:03,000 --> 00:00:04,000\nB";
        QTest::newRow("frames") << 2 << "{10}{20}A|A2\n{30}{40}B";
        QTest::newRow("other type") << 0 << "";
    }
    void formater()
    {
        QFETCH(int, type);
        QFETCH(QString, expected);
        // Numbers 5 and 9, out of order and with two empty lines between them, come out renumbered
        // 1 and 2 and sorted.
        const QString srt = "5\n00:00:03,000 --> 00:00:04,000\nB\n\n\n9\n00:00:01,000 --> 00:00:02,000\nA\nA2";
        const EnsembleSousTitres set(srt, 25.0);
        QCOMPARE(set.formater(type, 10.0), expected);
        // Reading the written blocks back and writing them again gives the same text.
        if (type == 1)
            QCOMPARE(EnsembleSousTitres(set.formater(1, 10.0), 25.0).formater(1, 10.0), expected);
    }

    void extract_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expected");
        // Each line of a text is quoted and followed by two blanks, so "two\nlines" gives two
        // quoted pieces.
        QTest::newRow("whole") << 100 << "'One'  'two'  'lines'  'été'  ";
        // The length counts the dots: the 9 characters "'One'  't" plus "..." make 12.
        QTest::newRow("cut") << 12 << "'One'  't...";
        // "é" counts as one character: 25 characters plus "..." make 28.
        QTest::newRow("cut after a non-ASCII character") << 28 << "'One'  'two'  'lines'  'é...";
    }
    void extract()
    {
        QFETCH(int, length);
        QFETCH(QString, expected);
        EnsembleSousTitres set;
        set.add(subtitle("00:00:01,000", "00:00:02,000", "One"));
        set.add(subtitle("00:00:03,000", "00:00:04,000", "two\nlines"));
        set.add(subtitle("00:00:05,000", "00:00:06,000", QString::fromUtf8("été")));
        QCOMPARE(set.getExtract(length), expected);
    }

    void names()
    {
        // The name comes before the text, and the subtitles are read just as without it.
        const EnsembleSousTitres set("film", "1\n00:00:01,000 --> 00:00:02,000\nA", 25.0);
        QCOMPARE(set.getNom(), QString("film"));
        QCOMPARE(set.count(), 1);
    }
};

QUILLET_TEST(TestEnsembleSousTitres)
#include "tst_ensemblesoustitres.moc"
