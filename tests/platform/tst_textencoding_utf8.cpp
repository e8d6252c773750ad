/*
 * Checks that TextEncoding's UTF-8 decode and encode, and Utf8Pieces' piece-by-piece decoding,
 * give what ICU's UTF-8 converter gives. icuDecode runs ICU with a callback that counts the
 * replaced bytes and records where the first substitute went. agrees then compares both decode
 * calls with that result and, on a mismatch, describes the bytes in hex. icuEncode gathers the
 * characters ICU cannot convert. The rows range from named cases to every two-byte input and
 * chosen longer sequences. Each decode row is also fed to Utf8Pieces in pieces of every size.
 */
#include "common/TestRegistry.h"
#include "platform/TextEncoding.h"

#include <QtTest>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

// UTF-8 is decoded and encoded by a faster route than the other encodings; whatever the
// bytes or the text, the result must be what ICU's own UTF-8 converter gives, down to the
// replaced bytes and the characters reported.
class TestTextEncodingUtf8 : public QObject
{
    Q_OBJECT

    struct Reference {
        QString text;
        qsizetype replacedBytes = 0;
        // -1 means nothing was replaced; otherwise it is the UTF-16 index in text of the first
        // substitute.
        qsizetype firstReplaced = -1;
    };

    // start is the base of the output buffer, so the callback can turn ICU's moving target pointer
    // into an index.
    struct Counter {
        const UChar *start = nullptr;
        qsizetype bytes = 0;
        qsizetype first = -1;
    };

    // ICU calls this for each bad sequence, and also with other reasons such as reset or close.
    // Only the fault reasons are counted, then every call is handed on to ICU's substituting
    // callback.
    static void count(const void *context, UConverterToUnicodeArgs *args, const char *units, int32_t length,
                      UConverterCallbackReason reason, UErrorCode *status)
    {
        if (reason == UCNV_UNASSIGNED || reason == UCNV_ILLEGAL || reason == UCNV_IRREGULAR) {
            auto *c = static_cast<Counter *>(const_cast<void *>(context));
            if (c->first < 0)
                c->first = args->target - c->start;
            // length is the number of bytes ICU treats as one bad sequence, so the sum counts
            // every replaced byte.
            c->bytes += length;
        }
        UCNV_TO_U_CALLBACK_SUBSTITUTE(nullptr, args, units, length, reason, status);
    }

    // ICU's UTF-8 converter alone, a leading U+FEFF taken off.
    static Reference icuDecode(const QByteArray &bytes)
    {
        Reference r;
        UErrorCode status = U_ZERO_ERROR;
        UConverter *c = ucnv_open("UTF-8", &status);
        // Each byte gives at most one UTF-16 unit, so twice the byte count plus 16 leaves room to
        // spare.
        std::vector<UChar> out(size_t(bytes.size()) * 2 + 16);
        Counter counter;
        UChar *target = out.data();
        counter.start = target;
        ucnv_setToUCallBack(c, count, &counter, nullptr, nullptr, &status);
        const char *source = bytes.constData();
        // Flushing says the input ends here, so a sequence cut at the end is reported and replaced
        // rather than held back.
        ucnv_toUnicode(c, &target, out.data() + out.size(), &source, source + bytes.size(), nullptr, true, &status);
        ucnv_close(c);
        r.text = QString(reinterpret_cast<const QChar *>(out.data()), target - out.data());
        r.replacedBytes = counter.bytes;
        r.firstReplaced = counter.first;
        // Only one leading mark is removed, so with two marks the second stays as text. With "mark
        // then a bad byte", ICU gives the mark, a substitute and z, and the first replacement
        // moves from 1 to 0. A replacement at index 0 cannot reach this branch.
        if (r.text.startsWith(QChar(0xFEFF))) {
            r.text.remove(0, 1);
            if (r.firstReplaced > 0)
                --r.firstReplaced;
        }
        return r;
    }

    static bool agrees(const QByteArray &bytes, QString *why)
    {
        const TextEncoding utf8("UTF-8");
        const Reference expected = icuDecode(bytes);
        const TextEncoding::Decoded got = utf8.decodeReporting(bytes);
        const QString plain = utf8.decode(bytes);
        // decode() and decodeReporting() must both give ICU's text, and the reporting one must
        // also give ICU's counts.
        if (got.text == expected.text && plain == expected.text && got.replacedBytes == expected.replacedBytes
            && got.firstReplaced == expected.firstReplaced)
            return true;
        *why = QStringLiteral("bytes %1: got %2 replaced %3 first %4, ICU %5 replaced %6 first %7")
                   .arg(QString::fromLatin1(bytes.toHex(' ')), QString::fromLatin1(got.text.toUtf8().toHex(' ')))
                   .arg(got.replacedBytes)
                   .arg(got.firstReplaced)
                   .arg(QString::fromLatin1(expected.text.toUtf8().toHex(' ')))
                   .arg(expected.replacedBytes)
                   .arg(expected.firstReplaced);
        return false;
    }

    // Holds the bytes ICU wrote and each character it could not convert, once each, in the order
    // first met.
    struct Unmappable {
        QByteArray bytes;
        QString unmappable;
    };

    // This is the from-Unicode callback. For a fault it adds the code point and clears the status
    // without writing anything, so ICU skips the character and goes on.
    static void record(const void *context, UConverterFromUnicodeArgs *, const UChar *, int32_t, UChar32 cp,
                       UConverterCallbackReason reason, UErrorCode *status)
    {
        if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
            return;
        auto *found = static_cast<QString *>(const_cast<void *>(context));
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1);
        // A character met twice is recorded once, as the "same lone one twice" row needs.
        if (!found->contains(ch))
            found->append(ch);
        *status = U_ZERO_ERROR;
    }

    static Unmappable icuEncode(const QString &text)
    {
        Unmappable r;
        UErrorCode status = U_ZERO_ERROR;
        UConverter *c = ucnv_open("UTF-8", &status);
        ucnv_setFromUCallBack(c, record, &r.unmappable, nullptr, nullptr, &status);
        // A UTF-16 unit gives at most three bytes and a pair gives four, so four per unit plus 16
        // is always enough.
        std::vector<char> out(size_t(text.size()) * 4 + 16);
        const int32_t n = ucnv_fromUChars(c, out.data(), int32_t(out.size()),
                                          reinterpret_cast<const UChar *>(text.constData()), int32_t(text.size()), &status);
        ucnv_close(c);
        r.bytes = QByteArray(out.data(), n);
        return r;
    }

private slots:
    void decodeAgreesWithIcu_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nHi");
        QTest::newRow("two, three and four bytes") << QByteArray("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80");
        // The length is given so the NUL byte stays in the array instead of ending it.
        QTest::newRow("NUL byte") << QByteArray("a\0b", 3);
        // icuDecode drops only a leading mark, so these rows require TextEncoding to drop that one
        // mark and keep any mark that follows or lies inside.
        QTest::newRow("mark alone") << QByteArray("\xef\xbb\xbf");
        QTest::newRow("mark then text") << QByteArray("\xef\xbb\xbfz\xc3\xa9");
        QTest::newRow("two marks") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfz");
        QTest::newRow("mark inside") << QByteArray("z\xef\xbb\xbfz");
        QTest::newRow("noncharacters") << QByteArray("\xef\xbf\xbe\xef\xbf\xbf\xf4\x8f\xbf\xbf\xef\xb7\x90");
        QTest::newRow("last code point") << QByteArray("\xf4\x8f\xbf\xbf");
        QTest::newRow("beyond the last code point") << QByteArray("a\xf4\x90\x80\x80z");
        QTest::newRow("encoded surrogate") << QByteArray("a\xed\xa0\x80z");
        QTest::newRow("encoded surrogate pair") << QByteArray("\xed\xa0\xbd\xed\xb8\x80");
        QTest::newRow("overlong two") << QByteArray("\xc0\x80\xc1\xbf");
        QTest::newRow("overlong three") << QByteArray("\xe0\x80\x80\xe0\x9f\xbf");
        QTest::newRow("overlong four") << QByteArray("\xf0\x80\x80\x80\xf0\x8f\xbf\xbf");
        QTest::newRow("five and six bytes") << QByteArray("\xf8\x88\x80\x80\x80\xfc\x84\x80\x80\x80\x80");
        QTest::newRow("cut at the end") << QByteArray("ab\xe2\x82");
        QTest::newRow("cut four at the end") << QByteArray("ab\xf0\x9f\x98");
        QTest::newRow("cut inside") << QByteArray("a\xe2\x82z\xf0\x9fy");
        QTest::newRow("lone continuation") << QByteArray("a\x80\xbfz");
        QTest::newRow("fe ff") << QByteArray("\xfe\xff");
        QTest::newRow("latin-1 text") << QByteArray("Caf\xe9 cr\xe8me");
        QTest::newRow("mark then a bad byte") << QByteArray("\xef\xbb\xbf\xffz");
        QTest::newRow("bad byte first") << QByteArray("\xff\xef\xbb\xbfz");
        QTest::newRow("cut mark") << QByteArray("\xef\xbb");
        // 5000 repeats of 7 bytes make 35000 bytes and 25000 UTF-16 units. In the next row the bad
        // byte comes after all of them, so the first replacement sits at index 25000.
        QByteArray longText = QByteArray("Caf\xc3\xa9 ").repeated(5000);
        QTest::newRow("long valid") << longText;
        QTest::newRow("long, one bad byte far in") << longText + QByteArray("\x80") + longText;
    }
    void decodeAgreesWithIcu()
    {
        QFETCH(QByteArray, bytes);
        QString why;
        QVERIFY2(agrees(bytes, &why), qPrintable(why));
    }

    // Every pair of bytes, and every lead of three and four bytes with the bytes after it at
    // the edges of the continuation ranges, alone and between ASCII.
    void decodeAgreesWithIcuOnEveryShortSequence()
    {
        const QList<int> edges{0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xff};
        QString why;
        // All 65536 two-byte inputs are checked.
        for (int a = 0; a < 256; ++a) {
            for (int b = 0; b < 256; ++b) {
                const QByteArray two{char(a), char(b)};
                QVERIFY2(agrees(two, &why), qPrintable(why));
                // Leads below 0xe0 start sequences of at most two bytes, so only longer leads go
                // on, and only with a second byte from the edges list.
                if (a < 0xe0 || !edges.contains(b))
                    continue;
                for (int c : edges) {
                    const QByteArray three = two + char(c);
                    QVERIFY2(agrees(three, &why), qPrintable(why));
                    // Surrounding ASCII checks a fault in mid-text, not only at the end of the
                    // input.
                    QVERIFY2(agrees("x" + three + "y", &why), qPrintable(why));
                    if (a < 0xf0)
                        continue;
                    for (int d : {0x7f, 0x80, 0xbf, 0xc0}) {
                        QVERIFY2(agrees(three + char(d), &why), qPrintable(why));
                        QVERIFY2(agrees("x" + three + char(d) + "y", &why), qPrintable(why));
                    }
                }
            }
        }
    }

    // Given in pieces, wherever they end (inside a character, a mark, a CRLF), the bytes give
    // the text that decoding them at once gives; a fault anywhere, or a character cut at the
    // end, is told.
    void piecesGiveTheWhole_data()
    {
        // Reuses every decode row: a data function adds rows to the table of the test being run.
        decodeAgreesWithIcu_data();
        QTest::newRow("a block with CRLF and accents")
            << QByteArray("\xef\xbb\xbf" "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xc3\x89t\xc3\xa9 \xe2\x82\xac\r\n\r\n");
        QTest::newRow("a fault after a long valid text")
            << QByteArray("2\n00:00:01,000 --> 00:00:02,000\nna\xc3\xafve \xf0\x9f\x98\x80 caf\xc3\xa9\xff and more");
    }
    void piecesGiveTheWhole()
    {
        QFETCH(QByteArray, bytes);
        const TextEncoding utf8("UTF-8");
        const TextEncoding::Decoded whole = utf8.decodeReporting(bytes);
        // Size 1 splits between every byte; the largest size passes the whole input as one piece.
        for (qsizetype size = 1; size <= bytes.size() + 1; ++size) {
            Utf8Pieces pieces;
            QString text;
            bool fault = false;
            for (qsizetype from = 0; from < bytes.size(); from += size) {
                const QByteArrayView piece = QByteArrayView(bytes).sliced(from, std::min(size, bytes.size() - from));
                // The room is filled with '?' and sized by Utf8Pieces::room for this piece; add
                // must not report more units than that.
                QString room(Utf8Pieces::room(piece.size()), QChar(u'?'));
                const qsizetype units = pieces.add(piece, room.data());
                QVERIFY(units <= room.size());
                // A negative count marks a fault; the later pieces are still fed in.
                fault = fault || units < 0;
                if (units >= 0)
                    text += QStringView(room).first(units);
            }
            // The pieces decode only if no piece failed and finish() succeeds. That must happen
            // exactly when decoding the whole input at once replaced nothing.
            const bool decoded = !fault && pieces.finish();
            QVERIFY2(decoded == (whole.replacedBytes == 0), qPrintable(QString::number(size)));
            // The text is compared only when decoding succeeded.
            if (decoded)
                QVERIFY2(text == whole.text, qPrintable(QString::number(size)));
        }
    }

    void encodeAgreesWithIcu_data()
    {
        QTest::addColumn<QString>("text");
        // A null QString: encoding nothing must give ICU's empty result.
        QTest::newRow("empty") << QString();
        QTest::newRow("ascii") << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi");
        QTest::newRow("accents and a pair") << QString::fromUtf8("Été € 😀 漢");
        QTest::newRow("mark first") << QString(QChar(0xFEFF)) + QStringLiteral("a");
        QTest::newRow("noncharacters") << QString(QChar(0xFFFE)) + QChar(0xFFFF);
        // The high unit followed by the low one forms a pair. The rows below set each alone, out
        // of order or repeated.
        const QChar high(0xD83D), low(0xDE00);
        QTest::newRow("high at the end") << QStringLiteral("ab") + high;
        QTest::newRow("high alone inside") << QStringLiteral("a") + high + QStringLiteral("b");
        QTest::newRow("two highs then a low") << QString(high) + high + low;
        QTest::newRow("low alone") << QStringLiteral("a") + low + QStringLiteral("b");
        QTest::newRow("low before high") << QString(low) + high;
        QTest::newRow("same lone one twice") << QString(low) + QStringLiteral("x") + low + high;
        QTest::newRow("pair, then lone low") << QString(high) + low + low;
    }
    void encodeAgreesWithIcu()
    {
        QFETCH(QString, text);
        const Unmappable expected = icuEncode(text);
        const TextEncoding::Encoded got = TextEncoding("UTF-8").encode(text);
        QCOMPARE(got.bytes, expected.bytes);
        QCOMPARE(got.unmappable, expected.unmappable);
        // Lone surrogates are reported in unmappable, never as an error.
        QCOMPARE(got.error, QString());
        // And the bytes read back as the text whenever nothing was left out.
        if (expected.unmappable.isEmpty())
            QCOMPARE(TextEncoding("UTF-8").decode(got.bytes),
                     text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text);
    }
};

QUILLET_TEST(TestTextEncodingUtf8)
#include "tst_textencoding_utf8.moc"
