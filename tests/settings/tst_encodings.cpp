#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/Encodings.h"

#include <QFile>
#include <QtTest>

class TestEncodings : public QObject
{
    Q_OBJECT

    static QByteArray bytesOf(const QString &name)
    {
        QFile file(TestEnv::dataPath(name));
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
        QVERIFY(!Encodings::byInternetName(QStringLiteral("no-such-encoding")).isValid());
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
        QVERIFY(text.startsWith(QLatin1String("1\n")));
        QCOMPARE(text.split('\n').value(2), expectedLine);
    }

    void encodeReportsWhatCannotBeHeld_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("unmappable");
        QTest::newRow("latin-1 holds it") << "ISO-8859-1" << QString::fromUtf8("Été") << QByteArray("\xc9t\xe9") << "";
        QTest::newRow("latin-1 lacks euro and CJK")
            << "ISO-8859-1" << QString::fromUtf8("a€b漢€") << QByteArray("ab") << QString::fromUtf8("€漢");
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
        QCOMPARE(result.ok(), unmappable.isEmpty());
    }
};

QUILLET_TEST(TestEncodings)
#include "tst_encodings.moc"
