/*
 * Tests TextEncoding and the Encodings list: lookup by internet name and by index, decoding of
 * fixture files, and encoding that reports the characters the target lacks. It also covers byte
 * order mark detection, counts of replaced bytes, and the lazy decodeBeginning checked against a
 * full decode. Most functions are data driven, and each row names an encoding by its internet name
 * and gives bytes or text with the expected outcome.
 */
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/Encodings.h"

#include <QFile>
#include <QStringEncoder>
#include <QtTest>

class TestEncodings : public QObject
{
    Q_OBJECT

    static QByteArray bytesOf(const QString &name)
    {
        QFile file(TestEnv::dataPath(name));
        // A fixture that cannot be opened yields no bytes, so decode fails on its first check
        // instead of reading garbage.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void listHasInternetNamesAndUtf8()
    {
        QVERIFY(Encodings::count() > 20);
        QVERIFY(Encodings::lastIndexOf(Encodings::utf8()) >= 0);
        QCOMPARE(Encodings::utf8().internetName(), QStringLiteral("UTF-8"));
        QCOMPARE(Encodings::latin1().internetName(), QStringLiteral("ISO-8859-1"));
        QCOMPARE(Encodings::byInternetName(QStringLiteral("UTF-8")), Encodings::utf8());
        // An unknown name gives an invalid encoding rather than a fallback.
        QVERIFY(!Encodings::byInternetName(QStringLiteral("no-such-encoding")).isValid());
        // at() is checked one step outside each end of the list.
        QVERIFY(!Encodings::at(-1).isValid());
        QVERIFY(!Encodings::at(Encodings::count()).isValid());
    }

    void decode_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("expectedLine");
        QTest::newRow("latin-1 read as latin-1") << "encoding_latin1.srt" << "ISO-8859-1"
                                                 << QString::fromUtf8("Café crème à la fenêtre");
        // Each accented Latin-1 byte is not valid UTF-8 and becomes one U+FFFD.
        QTest::newRow("latin-1 read as utf-8") << "encoding_latin1.srt" << "UTF-8"
                                               << QString::fromUtf8("Caf\uFFFD cr\uFFFDme \uFFFD la fen\uFFFDtre");
        QTest::newRow("byte-order mark stripped") << "encoding_bom_utf8.srt" << "UTF-8" << QString::fromUtf8("Café");
    }
    void decode()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, encoding);
        QFETCH(QString, expectedLine);
        const QString text = Encodings::byInternetName(encoding).decode(bytesOf(fixture));
        // The text starts with "1", which shows that a UTF-8 mark is not kept as U+FEFF.
        QVERIFY(text.startsWith(QLatin1String("1\n")));
        // value(2) gives an empty string when there are fewer than three lines, so a short decode
        // fails the comparison instead of indexing out of range.
        QCOMPARE(text.split('\n').value(2), expectedLine);
    }

    void encodeReportsWhatCannotBeHeld_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("unmappable");
        QTest::newRow("latin-1 holds it") << "ISO-8859-1" << QString::fromUtf8("Été") << QByteArray("\xc9t\xe9") << "";
        // Characters the encoding cannot hold are left out of the bytes and listed once each, in
        // order of first appearance: the euro occurs twice but is reported once.
        QTest::newRow("latin-1 lacks euro and CJK")
            << "ISO-8859-1" << QString::fromUtf8("a€b漢€") << QByteArray("ab") << QString::fromUtf8("€漢");
        // The emoji takes two UTF-16 units, yet it is reported as one whole character.
        QTest::newRow("ascii lacks a surrogate pair") << "US-ASCII" << QString::fromUtf8("x😀y") << QByteArray("xy")
                                                      << QString::fromUtf8("😀");
        QTest::newRow("utf-8 holds everything") << "UTF-8" << QString::fromUtf8("é😀") << QByteArray("\xc3\xa9\xf0\x9f\x98\x80")
                                                << "";
    }
    void encodeReportsWhatCannotBeHeld()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, unmappable);
        const TextEncoding::Encoded result = Encodings::byInternetName(encoding).encode(text);
        QCOMPARE(result.bytes, bytes);
        QCOMPARE(result.unmappable, unmappable);
        // ok() holds exactly when nothing was unmappable.
        QCOMPARE(result.ok(), unmappable.isEmpty());
    }

    void byteOrderMarks_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding"); // empty for none
        QTest::addColumn<QString>("text");
        // The emoji lies outside the Basic Multilingual Plane, so UTF-16 needs a surrogate pair
        // and each form of the text differs.
        const QString text = QString::fromUtf8("1\nÉté 😀");
        // Each mark is passed with its length because the UTF-32 marks hold zero bytes, which
        // would end a C string.
        auto with = [&](const char *mark, int length, QStringConverter::Encoding e) {
            return QByteArray(mark, length) + QByteArray(QStringEncoder(e)(text));
        };
        QTest::newRow("UTF-8") << with("\xEF\xBB\xBF", 3, QStringConverter::Utf8) << "UTF-8" << text;
        QTest::newRow("UTF-16LE") << with("\xFF\xFE", 2, QStringConverter::Utf16LE) << "UTF-16LE" << text;
        QTest::newRow("UTF-16BE") << with("\xFE\xFF", 2, QStringConverter::Utf16BE) << "UTF-16BE" << text;
        // This mark begins with the UTF-16LE mark FF FE, so the row passes only if the four-byte
        // mark is preferred over its two-byte prefix.
        QTest::newRow("UTF-32LE") << with("\xFF\xFE\0\0", 4, QStringConverter::Utf32LE) << "UTF-32LE" << text;
        QTest::newRow("UTF-32BE") << with("\0\0\xFE\xFF", 4, QStringConverter::Utf32BE) << "UTF-32BE" << text;
        // UTF-16LE text alone starts with 31 00, which is not a mark.
        QTest::newRow("no mark") << QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text)) << "" << QString();
        QTest::newRow("too short for a mark") << QByteArray("\xFF") << "" << QString();
    }
    // The mark names the encoding, and decoding in it gives the text without the mark.
    void byteOrderMarks()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, text);
        const TextEncoding byMark = TextEncoding::byByteOrderMark(bytes);
        QCOMPARE(byMark.isValid(), !encoding.isEmpty());
        if (encoding.isEmpty())
            return;
        QCOMPARE(byMark, TextEncoding(encoding.toLatin1()));
        // Decoding in the mark's own encoding drops the mark from the text.
        QCOMPARE(byMark.decode(bytes), text);
    }

    void replacedBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("replaced");
        QTest::addColumn<int>("first"); // index in the text
        QTest::newRow("valid") << QByteArray("caf\xC3\xA9") << "UTF-8" << 0 << -1;
        // Worked indices: a0 b1 \n2 c3 a4 f5, then E9 at 6, the space at 7 and E0 at 8. That gives
        // two bad bytes, with the first replacement at 6.
        QTest::newRow("Latin-1 bytes as UTF-8") << QByteArray("ab\ncaf\xE9 \xE0") << "UTF-8" << 2 << 6;
        // The cut sequence E2 82 counts as two bytes, and its replacement starts at index 2.
        QTest::newRow("cut sequence at the end") << QByteArray("ab\xE2\x82") << "UTF-8" << 2 << 2;
        // The mark adds nothing to the text, so x stands at 0 and the replacement for FF at 1.
        QTest::newRow("after a mark") << QByteArray("\xEF\xBB\xBFx\xFF") << "UTF-8" << 1 << 1;
        // 85 40 is a lead-and-trail pair with no assigned character: both bytes count, and the
        // replacement lands at index 1, after 'a'.
        QTest::newRow("unassigned in Shift_JIS") << QByteArray("a\x85\x40") << "Shift_JIS" << 2 << 1;
    }
    // The count of bytes that are not valid, and where the first replacement character stands.
    void replacedBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(int, replaced);
        QFETCH(int, first);
        const TextEncoding e = Encodings::byInternetName(encoding);
        QVERIFY(e.isValid());
        const TextEncoding::Decoded d = e.decodeReporting(bytes);
        // The reporting decode must give the same text as the plain decode.
        QCOMPARE(d.text, e.decode(bytes));
        QCOMPARE(int(d.replacedBytes), replaced);
        QCOMPARE(int(d.firstReplaced), first);
        if (first >= 0)
            QCOMPARE(d.text.at(first), QChar(0xFFFD));
    }

    void beginningAgreesWithTheWhole_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QString text;
        // 400 lines with accents, Japanese and an emoji give well over 1000 characters and several
        // kilobytes, so the cuts land inside every kind of character.
        for (int i = 0; i < 400; ++i)
            text += QString::fromUtf8("%1 Été à la fenêtre, 日本語の字幕 😀\n").arg(i);
        for (const char *name : {"UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "Shift_JIS", "GB18030",
                                 "ISO-2022-JP", "windows-1252"}) {
            const TextEncoding e{QByteArray(name)};
            // windows-1252 holds neither the Japanese nor the emoji, so they are left out of its
            // bytes; the remaining text is shorter but still long.
            QTest::newRow(name) << QString::fromLatin1(name) << e.encode(text).bytes;
        }
        // A mark at the start and the bad bytes FF FE in the middle check that the preview skips
        // and replaces them the same way the full decode does.
        QTest::newRow("UTF-8 with a mark and bad bytes")
            << "UTF-8" << QByteArray("\xEF\xBB\xBF") + text.toUtf8() + "\xFF\xFE" + text.toUtf8();
    }
    // The lazy preview is exactly the beginning of the full decoding, whatever byte it is
    // cut at, even inside a character or an escape sequence.
    void beginningAgreesWithTheWhole()
    {
        QFETCH(QString, encoding);
        QFETCH(QByteArray, bytes);
        const TextEncoding e{encoding.toLatin1()};
        const QString whole = e.decode(bytes);
        QVERIFY(whole.size() > 1000);
        // The limits cover the first bytes (inside a mark or a first character), arbitrary
        // interior points, half the data, one byte short, the exact size and a size past the end.
        for (qsizetype limit : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(777), qsizetype(4097),
                                bytes.size() / 2 + 1, bytes.size() - 1, bytes.size(), bytes.size() + 10}) {
            const QString part = e.decodeBeginning(bytes, limit);
            QVERIFY2(whole.startsWith(part), qPrintable(QString::number(limit)));
            // Only a cut character is held back: no encoding here takes more than four bytes
            // for a UTF-16 unit.
            QVERIFY2(part.size() * 4 + 16 >= qMin(limit, bytes.size()), qPrintable(QString::number(limit)));
        }
        // When the whole data is allowed, nothing is held back.
        QCOMPARE(e.decodeBeginning(bytes, bytes.size()), whole);
    }
};

QUILLET_TEST(TestEncodings)
#include "tst_encodings.moc"
